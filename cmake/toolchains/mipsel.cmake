# 32-bit little-endian MIPS: strict alignment.
set(treetools_triple mipsel-linux-gnu)
set(treetools_processor mipsel)
set(treetools_qemu qemu-mipsel)
set(treetools_debian_arch mipsel)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
