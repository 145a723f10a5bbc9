#!/usr/bin/env bash
# Runs each benchmark of the build tree given (build/test or build/bench) once.
set -euo pipefail
for benchmark in "$1"/bin/*_benchmark; do
    [[ -x $benchmark ]] || continue
    echo "== ${benchmark##*/}"
    QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 "$benchmark"
done
