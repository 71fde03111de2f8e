#!/usr/bin/env bash
# Sets up the machine, builds the programs for release in build-package/ and makes the Debian
# package build-package/rqm47_<version>_<arch>.deb, then checks what it holds.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DRQM47_BUILD_TESTS=OFF -DRQM47_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-package -j "$(nproc)"
rm -f build-package/rqm47_*.deb
(cd build-package && cpack -G DEB >/dev/null)
package=$(echo build-package/rqm47_*.deb)
./scripts/check_package.sh "$package"
echo "$package"
