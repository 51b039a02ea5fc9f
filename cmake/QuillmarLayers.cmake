# A library sees the headers of its own folder and of the libraries it
# links, nothing else: its include directory holds a link to its folder
# alone. An include against the layer order then fails to compile instead
# of waiting for the link, which static libraries do not always give.
function(quillmar_layer_includes target folder)
  set(root ${CMAKE_BINARY_DIR}/layers/${folder})
  set(link ${root}/${folder})
  set(failed "")
  if(NOT IS_SYMLINK ${link})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${link} SYMBOLIC RESULT failed)
  endif()
  if(failed)
    # No right to make links (some Windows accounts): every folder is
    # visible, and the layer check test still names a wrong include.
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
