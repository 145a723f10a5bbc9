#!/usr/bin/env bash
# Builds everything with the sanitizers, runs every test, then builds and runs the benchmarks once.
set -euo pipefail
cd "$(dirname "$0")/.."
# Cached objects are keyed by paths relative to the checkout, and debug builds leave the build folder out
# of the key, so another clone reuses them.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
tools/setup-deps.sh
jobs=$(nproc)

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQOR_SANITIZE=ON
cmake --build build/test -j "$jobs"
(cd build/test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQOR_BUILD_TESTS=OFF -DQOR_BUILD_BENCHMARKS=ON
if cmake --build build/bench --target help | grep -q '^benchmarks:'; then
    cmake --build build/bench -j "$jobs" --target benchmarks
    for benchmark in build/bench/bin/*_benchmark; do
        echo "== ${benchmark##*/}"
        QT_QPA_PLATFORM=offscreen "$benchmark"
    done
fi
