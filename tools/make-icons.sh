#!/usr/bin/env bash
# Renders the program icon's PNG sizes from its SVG with rsvg-convert (Debian librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../resources/icons"
id=io.github.varnock.Varnock
for size in 16 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" "$id.svg" -o "$id-$size.png"
done
