#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds everything and runs every test: the main build's
# tests (the end-to-end test and the Debian package's checks included), the core and the
# windows again under AddressSanitizer and UndefinedBehaviorSanitizer, and each fuzzer for
# a short, bounded time (FUZZ_SECONDS, default 20).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh

jobs=$(nproc)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

echo "== main build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" | tee "$logs/main.txt"

echo "== under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDUZADIZ_BENCH=OFF \
      -DDUZADIZ_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
# The core with leak checking; the windows without it, since Qt's font and X libraries
# keep caches until the process ends.
ctest --test-dir build-asan --output-on-failure -j "$jobs" -E '^(ui_|schemes|e2e|install|package)' |
    tee "$logs/asan.txt"
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan --output-on-failure -j "$jobs" \
      -R '^(ui_|schemes)' | tee "$logs/asan-ui.txt"

echo "== fuzzers"
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DDUZADIZ_WITH_UI=OFF -DDUZADIZ_TESTS=OFF -DDUZADIZ_BENCH=OFF -DDUZADIZ_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$jobs"
fuzzers=0
for f in build-fuzz/fuzz/fuzz_*; do
    [ -x "$f" ] || continue
    name=$(basename "$f")
    corpus="build-fuzz/corpus/$name"
    mkdir -p "$corpus"
    seeds="fuzz/seeds/$name"
    [ -d "$seeds" ] || seeds=""
    echo "-- $name for ${FUZZ_SECONDS:-20} s"
    "$f" -max_total_time="${FUZZ_SECONDS:-20}" -print_final_stats=0 "$corpus" $seeds 2>"$logs/$name.txt" ||
        { tail -n 40 "$logs/$name.txt"; exit 1; }
    fuzzers=$((fuzzers + 1))
done

count() { sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\2 \1/p' "$1"; }
passed=$fuzzers
failed=0
for log in main asan asan-ui; do
    read -r total bad < <(count "$logs/$log.txt")
    passed=$((passed + total - bad))
    failed=$((failed + bad))
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
