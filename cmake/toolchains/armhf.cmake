# 32-bit ARM with hardware floating point (ARMv7).
set(treetools_triple arm-linux-gnueabihf)
set(treetools_processor armv7l)
set(treetools_qemu qemu-arm)
set(treetools_debian_arch armhf)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
