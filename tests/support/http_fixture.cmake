# The ctest fixture "http": an HTTP and an HTTPS server on loopback
# (http_server.py) for the download tests. The server writes its ports to
# ports in the state folder; test executables that link
# quillmar_http_fixture find that folder in QUILLMAR_HTTP_STATE_DIR.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(QUILLMAR_HTTP_STATE_DIR ${CMAKE_BINARY_DIR}/tests/http-server)

add_library(quillmar_http_fixture INTERFACE)
target_compile_definitions(quillmar_http_fixture INTERFACE
  QUILLMAR_HTTP_STATE_DIR="${QUILLMAR_HTTP_STATE_DIR}")

add_test(NAME http_server_start
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/http_server.py start
          --state-dir ${QUILLMAR_HTTP_STATE_DIR})
set_tests_properties(http_server_start PROPERTIES FIXTURES_SETUP http LABELS integration)

add_test(NAME http_server_stop
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/http_server.py stop
          --state-dir ${QUILLMAR_HTTP_STATE_DIR})
set_tests_properties(http_server_stop PROPERTIES FIXTURES_CLEANUP http LABELS integration)
