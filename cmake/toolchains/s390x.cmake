# 64-bit IBM Z: big-endian.
set(treetools_triple s390x-linux-gnu)
set(treetools_processor s390x)
set(treetools_qemu qemu-s390x)
set(treetools_debian_arch s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
