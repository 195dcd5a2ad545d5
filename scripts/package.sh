#!/usr/bin/env bash
# Builds the Debian package of the panel and its simulators (Release, Debian's
# hardening flags, build/package), then checks it as a user would meet it:
# lintian, the desktop entry and the AppStream metainfo, the manual pages,
# installation with apt, a start of the installed panel that must save its
# settings on SIGTERM, the installed simulators, and a removal that leaves no
# file behind. Exits non-zero on the first failure.
#
# VEMOR_JOBS sets the build's parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

as_root=()
if ((EUID != 0)); then
  as_root=(sudo)
fi

fail() {
  echo "package: FAILED: $*" >&2
  exit 1
}
step() {
  echo "== package: $*"
}

scripts/install-deps.sh
scripts/install-deps.sh dpkg-dev file lintian desktop-file-utils appstream man-db

# --- Build --------------------------------------------------------------------
step "build (Release) in build/package"
build=build/package
# Debian's hardening (fortify, stack protector, relro, bindnow, PIE). Without
# -g and the path-mapping flags: the binaries are stripped anyway, and a flag
# that names the checkout's path would keep ccache from reusing the objects of
# a clone in another folder.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all reproducible=-fixfilepath,-fixdebugpath"
export DEB_CXXFLAGS_MAINT_STRIP="-g"
export CCACHE_BASEDIR=$repo
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEMOR_BUILD_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr \
  "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" -j "${VEMOR_JOBS:-$(nproc)}"

rm -f "$build"/controle-vemor_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/controle-vemor_*.deb)
[[ -f "${debs[0]}" && ${#debs[@]} -eq 1 ]] || fail "cpack made no single controle-vemor_*.deb"
deb=$repo/${debs[0]}
echo "package: $deb ($(stat -c %s "$deb") bytes, installed size $(dpkg-deb -f "$deb" Installed-Size) KiB)"
dpkg-deb -f "$deb" Package Version Architecture Depends Recommends

# --- What the package holds ---------------------------------------------------
step "contents"
contents=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
expected=(
  /usr/bin/controle-vemor /usr/bin/site-simulator /usr/bin/audio-simulator
  /usr/share/applications/org.valbrune.ControleVemor.desktop
  /usr/share/metainfo/org.valbrune.ControleVemor.metainfo.xml
  /usr/share/icons/hicolor/scalable/apps/controle-vemor.svg
  /usr/share/man/man1/controle-vemor.1.gz /usr/share/man/man1/site-simulator.1.gz
  /usr/share/man/man1/audio-simulator.1.gz
  /usr/share/doc/controle-vemor/copyright /usr/share/doc/controle-vemor/changelog.gz
  /usr/share/doc/controle-vemor/examples/demo.scenario
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/controle-vemor.png")
done
for path in "${expected[@]}"; do
  grep -qxF "$path" <<<"$contents" || fail "$path is not in the package"
done
# The window renderer and the test programs are for developers only.
if grep -E '^/usr/bin/.' <<<"$contents" | grep -vxE '/usr/bin/(controle-vemor|site-simulator|audio-simulator)'; then
  fail "the package holds programs other than the panel and its simulators"
fi
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6multimedia6 libqt6charts6 libqt6sql6-sqlite libc6 qt6-qpa-plugins; do
  grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

# --- Static checks --------------------------------------------------------------
step "lintian"
lintian --display-info --pedantic --fail-on error,warning "$deb" \
  || fail "lintian found errors or warnings"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"

step "desktop-file-validate"
desktop_report=$(desktop-file-validate "$unpacked/usr/share/applications/org.valbrune.ControleVemor.desktop" 2>&1) \
  || fail "desktop-file-validate: $desktop_report"
[[ -z "$desktop_report" ]] || fail "desktop-file-validate: $desktop_report"

step "appstreamcli validate"
appstreamcli validate --no-net --explain "$unpacked/usr/share/metainfo/org.valbrune.ControleVemor.metainfo.xml" \
  || fail "appstreamcli found errors or warnings"

step "manual pages"
for page in "$unpacked"/usr/share/man/man1/*.1.gz; do
  warnings=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [[ -z "$warnings" ]] || fail "man warns about $(basename "$page"): $warnings"
done

# --- Installation -----------------------------------------------------------------
step "install"
if dpkg-query -W -f='${Status}' controle-vemor 2>/dev/null | grep -q 'ok installed'; then
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq controle-vemor >/dev/null
fi
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null \
  || fail "apt-get cannot install $deb"
installed_files=$(dpkg -L controle-vemor)

# A home, a runtime folder and a settings folder of their own: the user's
# settings stay untouched, and a panel that already runs for this user does
# not turn the started one into a second copy that ends at once.
session=$(mktemp -d)
trap 'rm -rf "$unpacked" "$session"; kill $(jobs -p) 2>/dev/null || true' EXIT
mkdir -m 700 "$session/run"
# Started as "${as_user[@]}" PROGRAM &: env execs the program, so $! is its pid.
as_user=(env -u XDG_CONFIG_HOME HOME="$session" XDG_RUNTIME_DIR="$session/run" QT_QPA_PLATFORM=offscreen)

# Waits until `file` holds `text`, at most `seconds`.
wait_for_text() {
  local file=$1 text=$2 seconds=$3
  for ((i = 0; i < seconds * 10; ++i)); do
    grep -qF -- "$text" "$file" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

step "the installed simulators start"
"${as_user[@]}" /usr/bin/site-simulator --listen 127.0.0.1 --port 51201 --rate 5 --seed 1 --verbose \
  >"$session/site.out" 2>"$session/site.err" &
site_pid=$!
"${as_user[@]}" /usr/bin/audio-simulator --listen 127.0.0.1 --port 0 --tone 440 >"$session/audio.out" 2>&1 &
audio_pid=$!
wait_for_text "$session/audio.out" "audio-simulator: listening on 127.0.0.1:" 30 \
  || fail "the installed audio simulator did not start: $(cat "$session/audio.out")"
site_listening=yes
if ! wait_for_text "$session/site.out" "site-simulator: listening on 127.0.0.1:51201" 15; then
  # Port 51201 is the panel's fixed port; when something else holds it the
  # panel still starts, only its connection is not checked.
  kill -0 "$site_pid" 2>/dev/null && fail "the installed site simulator did not say it listens"
  echo "package: note: port 51201 is taken here, the panel's connection is not checked"
  site_listening=no
fi

step "the installed panel starts, connects and saves its settings on SIGTERM"
"${as_user[@]}" /usr/bin/controle-vemor >"$session/panel.out" 2>&1 &
panel_pid=$!
if [[ $site_listening == yes ]]; then
  # The panel's first attempt comes with its reconnect tick, two seconds in.
  wait_for_text "$session/site.err" "panel connected from" 30 \
    || fail "the installed panel did not connect to the simulator: $(tail -5 "$session/site.err")"
else
  sleep 3
fi
kill -0 "$panel_pid" 2>/dev/null || fail "the installed panel ended by itself: $(cat "$session/panel.out")"
kill -TERM "$panel_pid"
for ((i = 0; i < 200; ++i)); do
  kill -0 "$panel_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$panel_pid" 2>/dev/null && fail "the installed panel did not end within 20 s of SIGTERM"
panel_status=0
wait "$panel_pid" || panel_status=$?
((panel_status == 0)) || fail "the installed panel ended with status $panel_status: $(cat "$session/panel.out")"
settings=$session/.config/ControleVemor.ini
[[ -f "$settings" ]] || fail "no settings file at $settings after SIGTERM"
settings_text=$(iconv -f WINDOWS-1252 -t UTF-8 "$settings")
for key in "[Général]" "Indicatif=" "Locator=" "Email=" "Localite=" "Prenom=" "[Système]" \
  "Adresse Ip Relais=" "Adresse Serveur Video=" "Adresse Serveur Audio=" "Adresse Ip ftp=" \
  "Raffraichissement=" "Bip=" "Entrée Audio="; do
  grep -qF -- "$key" <<<"$settings_text" || fail "the saved settings lack $key"
done
kill -TERM "$site_pid" "$audio_pid" 2>/dev/null || true
wait "$site_pid" "$audio_pid" 2>/dev/null || true

# --- Removal ----------------------------------------------------------------------
step "purge"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq controle-vemor >/dev/null \
  || fail "apt-get cannot remove controle-vemor"
if dpkg-query -W -f='${Status}' controle-vemor 2>/dev/null | grep -qE 'ok installed|config-files'; then
  fail "controle-vemor is still known to dpkg after the purge"
fi
left=()
while IFS= read -r path; do
  [[ -n "$path" && "$path" != "/." ]] || continue
  if [[ -d "$path" && ! -L "$path" ]]; then
    # A shared folder (/usr/bin, the icon theme's) stays, and so does one that
    # holds files of other packages; an empty one that no package owns is ours.
    if [[ -z "$(ls -A "$path")" ]] && ! dpkg-query -S "$path" >/dev/null 2>&1; then
      left+=("$path")
    fi
  elif [[ -e "$path" || -L "$path" ]]; then
    left+=("$path")
  fi
done <<<"$installed_files"
((${#left[@]} == 0)) || fail "left after the purge: ${left[*]}"

echo "package: $(basename "$deb") built, checked, installed, started and removed cleanly"
