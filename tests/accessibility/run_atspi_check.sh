#!/usr/bin/env bash
# The accessibility check of the panel: a private X server (Xvfb) and, inside
# it, a private session bus with the accessibility bus, then atspi_panel.py.
#   run_atspi_check.sh PANEL SITE_SIMULATOR
# Exits 77 (skipped) when the tools it needs are missing.
set -u
here=$(cd "$(dirname "$0")" && pwd)
for tool in xvfb-run dbus-run-session xwininfo xprop; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null \
  || { echo "SKIP: python3-gi with Atspi 2.0 is missing"; exit 77; }
exec xvfb-run -a -s "-screen 0 1600x1000x24" dbus-run-session -- \
  /usr/bin/python3 "$here/atspi_panel.py" --panel "$1" --simulator "$2" --scenario "$here/panel.scenario"
