#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the PNG icons of the package from kq-suite.svg with ImageMagick: the program icon in
# the usual hicolor sizes, and an icon for each file type of the suite (a page with the
# suite's grid and the type's letter). The PNGs are committed; run this again after changing
# the SVG:   packaging/icons/make_icons.sh
set -euo pipefail
cd "$(dirname "$0")"
svg=kq-suite.svg
rm -rf hicolor
for size in 16 22 24 32 48 64 128 256; do
  dir=hicolor/${size}x${size}
  mkdir -p "$dir/apps" "$dir/mimetypes"
  convert -background none -density 384 "$svg" -resize "${size}x${size}" \
          -strip -define png:exclude-chunks=date,time "PNG32:$dir/apps/kq-suite.png"
done
# File types: template, model, walk, parameters, dictionary.
grid=$(mktemp --suffix=.png)
trap 'rm -f "$grid"' EXIT
convert -background none -density 384 "$svg" -resize 128x128 "PNG32:$grid"
for entry in template:S model:M walk:W parameters:P dictionary:D; do
  type=${entry%%:*} letter=${entry##*:}
  for size in 16 22 24 32 48 64 128 256; do
    dir=hicolor/${size}x${size}/mimetypes
    s=256
    # A white page with a folded corner, the grid in the middle, the letter below it.
    convert -size ${s}x${s} xc:none \
      -fill white -stroke '#404040' -strokewidth 6 \
      -draw "polygon 40,8 176,8 224,56 224,248 40,248" \
      -fill '#d0d0d0' -draw "polygon 176,8 176,56 224,56" \
      "$grid" -geometry +68+40 -composite \
      -stroke none -fill '#000080' -font DejaVu-Sans-Bold -pointsize 72 \
      -gravity south -annotate +0+14 "$letter" \
      -resize "${size}x${size}" -strip -define png:exclude-chunks=date,time \
      "PNG32:$dir/application-x-kq-$type.png"
  done
done
echo "icons made in $(pwd)/hicolor"
