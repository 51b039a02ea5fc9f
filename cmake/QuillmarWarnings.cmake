option(QUILLMAR_WERROR "Treat compiler warnings as errors (on in CI)" OFF)

# Every project target gets the same warning set; third-party headers are
# included as system headers so they do not trip it.
function(quillmar_set_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wcast-align -Wnull-dereference -Wimplicit-fallthrough)
  if(QUILLMAR_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
