#!/usr/bin/env bash
# Builds the package and starts the main program.
set -euo pipefail
cd "$(dirname "$0")/.."
# Cached objects are keyed by paths relative to the checkout, and debug builds leave the build folder out
# of the key, so another clone reuses them.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
tools/setup-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQOR_BUILD_TESTS=OFF
cmake --build build/release
if [[ -x build/release/bin/qor ]]; then
    exec build/release/bin/qor "$@"
fi
echo "Built everything; the main program qor is not part of the build yet."
