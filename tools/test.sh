#!/usr/bin/env bash
# Builds everything with the sanitizers, the benchmarks included, runs every test, then the benchmarks once.
set -euo pipefail
cd "$(dirname "$0")/.."
# Cached objects are keyed by paths relative to the checkout, and debug builds leave the build folder out
# of the key, so another clone reuses them.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
tools/setup-deps.sh
jobs=$(nproc)

# The benchmarks are built in the tests' tree, on the objects the tests already need, instead of in a
# second, optimised tree that would compile their libraries again; under the sanitizers it is each
# benchmark's ratio to its raw baseline that tells, not its time (tools/bench.sh gives optimised times).
# Line tables are all the sanitizers' reports and the tests' failures need: full debug information would
# make every compile step a tenth slower for a debugger nobody attaches here.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
    -DQOR_SANITIZE=ON -DQOR_BUILD_BENCHMARKS=ON
cmake --build build/test -j "$jobs"
(cd build/test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")

tools/run-benchmarks.sh build/test
