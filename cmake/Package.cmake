# The Debian package of both programs, built with `cpack -G DEB`.
set(CPACK_PACKAGE_NAME treetools)
set(CPACK_PACKAGE_VENDOR "The labeltree and counttree development team")
set(CPACK_PACKAGE_CONTACT "The labeltree and counttree development team <team@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "read a binary tree in pre-order and list it")
set(CPACK_PACKAGE_DESCRIPTION
    "labeltree reads a tree of labelled nodes, reverses labels by a parity rule \
and lists flags in pre-order and labels in in-order position; counttree reads \
a tree of counted integer nodes and lists it in order. Both handle trees of any \
depth in constant memory beyond the nodes.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.34), libstdc++6 (>= 12), libgcc-s1 (>= 3.0)")
include(CPack)
