#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target duzadiz
exec ./build/ui/duzadiz "$@"
