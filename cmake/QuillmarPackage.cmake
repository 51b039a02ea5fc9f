# `cpack -G DEB` in the build folder makes a Debian package of the program;
# its library dependencies are read off the binary by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME "quillmar")
set(CPACK_PACKAGE_VENDOR "Karsett")
set(CPACK_PACKAGE_CONTACT "Quillmar developers <quillmar@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "database")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(QUILLMAR_GUI)
  # Plugins Qt loads at run time, which dpkg-shlibdeps cannot see: the SVG
  # icon engine draws the window icon.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
endif()
set(CPACK_STRIP_FILES ON)
include(CPack)
