#!/usr/bin/env bash
# Sets up the machine, builds the program and starts it. Arguments are passed on to it.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

if [ -x build/ui/main/rqm47 ]; then
    exec build/ui/main/rqm47 "$@"
fi
exec build/cli/rqm47-cli "${@:---help}"
