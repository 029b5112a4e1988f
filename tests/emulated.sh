#!/bin/sh
# Cross-builds both programs and the tests for each architecture named
# (i686, s390x, aarch64; all three when none is) and runs the tests under
# qemu-user. GoogleTest is built for each target first, from Debian's
# googletest sources, into build/gtest-ARCH. Needs the packages
# g++-i686-linux-gnu, g++-s390x-linux-gnu, g++-aarch64-linux-gnu, qemu-user
# and googletest.
set -eu
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- i686 s390x aarch64
for arch in "$@"; do
  gtest=build/gtest-$arch
  if [ ! -f "$gtest/prefix/lib/libgtest.a" ]; then
    cmake -S /usr/src/googletest -B "$gtest/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/$arch.cmake" -DBUILD_GMOCK=OFF \
      -DCMAKE_INSTALL_PREFIX="$PWD/$gtest/prefix" -DCMAKE_INSTALL_LIBDIR=lib >/dev/null
    cmake --build "$gtest/build" >/dev/null
    cmake --install "$gtest/build" >/dev/null
  fi
  echo "== tests on $arch, under qemu-user"
  cmake --workflow --preset "cross-$arch"
done
