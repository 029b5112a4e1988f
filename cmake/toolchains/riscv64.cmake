# 64-bit RISC-V.
set(treetools_triple riscv64-linux-gnu)
set(treetools_processor riscv64)
set(treetools_qemu qemu-riscv64)
set(treetools_debian_arch riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
