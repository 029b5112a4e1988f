# 64-bit little-endian POWER.
set(treetools_triple powerpc64le-linux-gnu)
set(treetools_processor ppc64le)
set(treetools_qemu qemu-ppc64le)
set(treetools_debian_arch ppc64el)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
