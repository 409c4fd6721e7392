#!/usr/bin/env bash
# The local stand-ins of the suite's remote services (the ZYV Corvix server, the account service and the
# assistant service) on 127.0.0.1, for trying the suite on one computer. Builds what they need (as run.sh
# does) and runs zyvlocalservices:
#   tools/local-services.sh start            starts them afresh, makes the first user, points the editor at them
#   tools/local-services.sh stop | status | token
#   tools/local-services.sh add-user LOGIN   adds a user; the password is read from standard input
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh >/dev/null

source tools/build-env.sh
cmake -S . -B "$ZYV_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$ZYV_BUILD_DIR" -j "$ZYV_JOBS" \
  --target zyvlocalservices zyvcorvix zyvaccountservice zyvassistantservice zyvauthhandler >/dev/null
exec "$ZYV_BUILD_DIR/bin/zyvlocalservices" "$@"
