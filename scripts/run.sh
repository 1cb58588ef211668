#!/usr/bin/env bash
# Sets up what is missing, builds the program and starts it, with any arguments given here.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/setup.sh"
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DSOFFIORA_TESTS=OFF -DSOFFIORA_BENCH=OFF >/dev/null
# Build messages go to the error stream, so that a command-line estimate can be piped.
cmake --build "$here/build" --target soffiora soffiora_data >&2
exec "$here/build/soffiora" "$@"
