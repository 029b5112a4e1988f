# 64-bit little-endian MIPS: strict alignment.
set(treetools_triple mips64el-linux-gnuabi64)
set(treetools_processor mips64el)
set(treetools_qemu qemu-mips64el)
set(treetools_debian_arch mips64el)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
