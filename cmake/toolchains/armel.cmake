# 32-bit ARM with software floating point (ARMv5TE): strict alignment.
set(treetools_triple arm-linux-gnueabi)
set(treetools_processor armv5tel)
set(treetools_qemu qemu-arm)
set(treetools_debian_arch armel)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
