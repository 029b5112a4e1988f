# 32-bit x86 as Debian's i386 baseline has it: 32-bit pointers, no SSE2.
set(treetools_triple i686-linux-gnu)
set(treetools_processor i686)
set(treetools_qemu qemu-i386)
set(treetools_debian_arch i386)
set(CMAKE_CXX_FLAGS_INIT "-mno-sse2")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
