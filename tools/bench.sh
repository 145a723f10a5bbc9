#!/usr/bin/env bash
# Builds the benchmarks optimised, without the tests, and runs each once.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
tools/setup-deps.sh

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQOR_BUILD_TESTS=OFF -DQOR_BUILD_BENCHMARKS=ON
cmake --build build/bench -j "$(nproc)" --target benchmarks
tools/run-benchmarks.sh build/bench
