#!/usr/bin/env bash
# Start to the first paint and peak memory at a busy studio's data, beside the bare sqlite3
# process, a bare Qt Widgets process showing an empty main window, and an empty data directory.
# Needs Xvfb, hyperfine and sqlite3 (Debian packages).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target lumora lumora_testdaten lumora_qt_leer >/dev/null
daten="$(mktemp -d)/studio"; leer="$(mktemp -d)/leer"
build/lumora_testdaten "$daten"
mkdir -p "$leer"
Xvfb :79 -screen 0 1366x768x24 >/dev/null 2>&1 & xvfb=$!
trap 'kill $xvfb' EXIT
sleep 1
export DISPLAY=:79
hyperfine -N -w 2 -r 15 "build/lumora_qt_leer" "build/lumora --erstes-bild $leer" "build/lumora --erstes-bild $daten" \
  "sqlite3 $daten/lumora.crm 'select count(*) from tblKunde'"
for d in "$leer" "$daten"; do /usr/bin/time -f "$d: %M KiB" build/lumora --alle-listen "$d"; done
