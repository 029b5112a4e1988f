# Cross-compiles for another Linux architecture with Debian's cross
# toolchain for `treetools_triple` (its g++ and the libraries under
# /usr/<triple>), and runs target programs under `treetools_qemu`, the
# qemu-user emulator of that architecture; the Debian package is marked
# with the architecture `treetools_debian_arch`. Libraries and packages
# built for the target (GoogleTest among them) are looked for under the
# roots in CMAKE_FIND_ROOT_PATH and /usr/<triple>, never among the host's.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${treetools_processor})
set(CMAKE_CXX_COMPILER ${treetools_triple}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${treetools_triple})
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${treetools_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${treetools_qemu} -L /usr/${treetools_triple})
