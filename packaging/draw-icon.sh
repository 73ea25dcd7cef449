#!/usr/bin/env bash
# Redraws the PNG icons from the same shapes as zorvik.svg (ImageMagick; the build only
# installs the files this writes, it never runs this script).
set -euo pipefail
cd "$(dirname "$0")"
convert -size 256x256 xc:none \
  -fill '#800000' -draw 'roundrectangle 8,8 247,247 36,36' \
  -fill none -stroke '#f0f0f0' -strokewidth 10 \
  -draw 'line 128,30 128,62' \
  -draw 'polyline 60,120 40,120 40,200' \
  -draw 'polyline 196,120 216,120 216,200' \
  -draw 'polyline 28,186 40,204 52,186' \
  -draw 'polyline 204,186 216,204 228,186' \
  -fill '#008000' -strokewidth 8 -draw 'polygon 128,62 196,120 128,178 60,120' \
  -stroke none -fill '#f0f0f0' -font DejaVu-Sans-Bold -pointsize 52 -gravity center \
  -annotate +0-8 '?' \
  -depth 8 -strip zorvik-256.png
for size in 16 32 48 64 128; do
  convert zorvik-256.png -filter Lanczos -resize "${size}x${size}" -depth 8 -strip "zorvik-${size}.png"
done
