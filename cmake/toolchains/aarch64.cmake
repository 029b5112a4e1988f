# 64-bit ARM.
set(treetools_triple aarch64-linux-gnu)
set(treetools_processor aarch64)
set(treetools_qemu qemu-aarch64)
set(treetools_debian_arch arm64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
