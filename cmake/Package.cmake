# The Debian package of both programs, built with `cpack -G DEB`.
set(CPACK_PACKAGE_NAME treetools)
set(CPACK_PACKAGE_VENDOR "The labeltree and counttree development team")
set(CPACK_PACKAGE_CONTACT "The labeltree and counttree development team <team@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "read a binary tree in pre-order and list it")
set(CPACK_PACKAGE_DESCRIPTION
    "Two small filters that read a binary tree written in pre-order on standard
input, build it in memory and write an author banner and a listing of the
tree on standard output.
.
labeltree reads nodes with two child flags and a text label, reverses the
label of every node with two children of which one has an even number of
children, and lists each node's flags in pre-order and its label in in-order
position. counttree reads nodes with a number of children and an integer
value and lists them in order.
.
Both handle trees of any depth in constant memory beyond the nodes.")
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Dependencies as dpkg-shlibdeps finds them for the programs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Named for and marked with the machine the programs are built for.
if(DEFINED treetools_debian_arch)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${treetools_debian_arch})
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/PackageTime.cmake.in
  ${PROJECT_BINARY_DIR}/PackageTime.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/PackageTime.cmake)

# The package's changelog and copyright notice.
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${changelog}
  COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/package/changelog > ${changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/package/changelog
  VERBATIM)
add_custom_target(changelog ALL DEPENDS ${changelog})
install(FILES ${changelog} ${PROJECT_SOURCE_DIR}/package/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(CPack)
