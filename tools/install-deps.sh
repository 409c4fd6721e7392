#!/usr/bin/env bash
# Installs the Debian packages the suite builds and runs with. Idempotent: installs only what is missing,
# and refreshes the package lists once, only when something has to be installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-svg-dev qt6-5compat-dev qt6-tools-dev libgl-dev
  liblucene++-dev libboost-dev libboost-regex-dev libboost-thread-dev libboost-filesystem-dev
  libfmt-dev libxerces-c-dev libsqlite3-dev sqlite3 libargon2-dev libssl-dev libzip-dev
  graphviz xvfb xauth
  desktop-file-utils shared-mime-info
  libgeos-dev libproj-dev proj-data libqt6sql6-sqlite
  libpq-dev postgresql
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
