#!/usr/bin/env bash
# Installs what building and testing Peakwright needs on a Debian machine. Safe to run again.
set -euo pipefail
# shellcheck source=scripts/lib/packages.sh
source "$(dirname "$0")/lib/packages.sh"
packages=(
  g++ cmake ninja-build pkg-config git
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
)
install_missing_packages "${packages[@]}"
