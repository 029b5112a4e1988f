#!/bin/sh
# Cross-builds both programs and the tests for each architecture named (all
# of the ones below when none is) and runs the tests under qemu-user, every
# architecture at once, each into its log build/emulated-ARCH.log, which is
# shown when it ends. GoogleTest is built for each target first, from
# Debian's googletest sources, into build/gtest-ARCH. Needs g++-TRIPLE for
# each target's triple (see cmake/toolchains/ARCH.cmake), qemu-user and
# googletest.
set -eu
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- i686 s390x aarch64 armhf armel mipsel mips64el ppc64el riscv64
mkdir -p build

# Builds GoogleTest for `$1`, unless it is there.
googletest() {
  gtest=build/gtest-$1
  [ ! -f "$gtest/prefix/lib/libgtest.a" ] || return 0
  cmake -S /usr/src/googletest -B "$gtest/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/$1.cmake" -DBUILD_GMOCK=OFF \
    -DCMAKE_INSTALL_PREFIX="$PWD/$gtest/prefix" -DCMAKE_INSTALL_LIBDIR=lib >/dev/null &&
    cmake --build "$gtest/build" >/dev/null &&
    cmake --install "$gtest/build" >/dev/null
}

# The architectures build at once: each gets its share of the processors,
# so that their compilers together fit in memory.
if [ -z "${CMAKE_BUILD_PARALLEL_LEVEL:-}" ]; then
  share=$(($(nproc) / $#))
  CMAKE_BUILD_PARALLEL_LEVEL=$((share > 0 ? share : 1))
  export CMAKE_BUILD_PARALLEL_LEVEL
fi

for arch in "$@"; do
  { googletest "$arch" && cmake --workflow --preset "cross-$arch"; } \
    >"build/emulated-$arch.log" 2>&1 &
  eval "pid_$arch=\$!"
done
status=0
for arch in "$@"; do
  echo "== tests on $arch, under qemu-user"
  if eval "wait \$pid_$arch"; then
    sed -n '/tests passed/,$p' "build/emulated-$arch.log"
  else
    cat "build/emulated-$arch.log"
    echo "== tests on $arch failed"
    status=1
  fi
done
exit $status
