#!/usr/bin/env bash
# Renders the panel's icon, packaging/icons/controle-vemor.svg, to the PNG sizes
# of the hicolor theme in packaging/icons/hicolor/. The PNGs are committed, so
# that building the package needs no SVG renderer; run this after changing the
# SVG and commit what it writes.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh librsvg2-bin

svg=packaging/icons/controle-vemor.svg
for size in 16 22 24 32 48 64 128 256; do
  folder=packaging/icons/hicolor/${size}x${size}/apps
  mkdir -p "$folder"
  rsvg-convert --width "$size" --height "$size" --format png "$svg" --output "$folder/controle-vemor.png"
done
echo "render-icons: $(ls packaging/icons/hicolor | wc -l) sizes written from $svg"
