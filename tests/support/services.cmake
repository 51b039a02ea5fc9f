# Services the integration tests talk to. Each starts from its script in
# scripts/services/ as a ctest fixture, so `ctest` alone brings it up before
# the tests that require it and takes it down afterwards. The scripts write
# their settings into QUILLMAR_SERVICES_DIR, where ServiceEnv reads them
# (and PostgresTestServer, for the PostgreSQL server).
set(QUILLMAR_SERVICES_DIR ${CMAKE_BINARY_DIR}/test-services)
target_sources(quillmar_test_support PRIVATE ServiceEnv.h ServiceEnv.cpp PostgresTestServer.h PostgresTestServer.cpp)
target_compile_definitions(quillmar_test_support PUBLIC
  QUILLMAR_SERVICES_DIR="${QUILLMAR_SERVICES_DIR}"
  QUILLMAR_SERVICE_SCRIPTS_DIR="${PROJECT_SOURCE_DIR}/scripts/services")

# quillmar_add_service(<name>): fixture <name> from scripts/services/<name>.sh.
function(quillmar_add_service name)
  set(script ${PROJECT_SOURCE_DIR}/scripts/services/${name}.sh)
  add_test(NAME service.${name}.start COMMAND sh ${script} start ${QUILLMAR_SERVICES_DIR})
  set_tests_properties(service.${name}.start PROPERTIES FIXTURES_SETUP ${name} LABELS integration)
  add_test(NAME service.${name}.stop COMMAND sh ${script} stop ${QUILLMAR_SERVICES_DIR})
  set_tests_properties(service.${name}.stop PROPERTIES FIXTURES_CLEANUP ${name} LABELS integration)
endfunction()

quillmar_add_service(postgres)
quillmar_add_service(cron)
quillmar_add_service(sshd)
