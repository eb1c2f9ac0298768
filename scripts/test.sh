#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds everything and runs every test: the main build's
# tests, the core under AddressSanitizer and UndefinedBehaviorSanitizer, and each fuzzer
# for a short, bounded time (FUZZ_SECONDS, default 20).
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

echo "== core under sanitizers"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDUZADIZ_WITH_UI=OFF \
      -DDUZADIZ_BENCH=OFF -DDUZADIZ_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs" | tee "$logs/asan.txt"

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
read -r main_total main_failed < <(count "$logs/main.txt")
read -r asan_total asan_failed < <(count "$logs/asan.txt")
failed=$((main_failed + asan_failed))
passed=$((main_total + asan_total - failed + fuzzers))
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
