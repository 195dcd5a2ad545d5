#!/usr/bin/env bash
# Runs a test program on a session bus of its own, which knows no activatable
# service: nothing the program does reaches the desktop's bus, and the only
# notification service is the one the test registers.
#   run_on_private_bus.sh PROGRAM [ARGS...]
# Exits 77 (skipped) when dbus-run-session is missing.
set -u
here=$(cd "$(dirname "$0")" && pwd)
command -v dbus-run-session >/dev/null || { echo "SKIP: dbus-run-session is missing"; exit 77; }
export VEMOR_PRIVATE_SESSION_BUS=1
exec dbus-run-session --config-file="$here/private_session_bus.conf" -- "$@"
