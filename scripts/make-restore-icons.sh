#!/bin/bash
# Draws the ten 16x16 icons of the restore window's lists from simple shapes
# (ImageMagick): drawn at 64x64, scaled down, written as 32-bit PNGs into
# data/icons/restore/. The PNGs are committed; run this only to change them.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/data/icons/restore"
mkdir -p "$out"
draw() {  # name, then convert drawing options for a 64x64 canvas
    local name=$1
    shift
    convert -size 64x64 xc:none "$@" -resize 16x16 -define png:exclude-chunks=date,time -strip "PNG32:$out/$name.png"
}
arrowhead='fill #1f6fd0 stroke none'
# 0 two blue circling arrows
draw 0-circling-arrows -fill none -stroke '#1f6fd0' -strokewidth 7 \
    -draw 'arc 10,10 54,54 200,330' -draw 'arc 10,10 54,54 20,150' \
    -draw "$arrowhead polygon 46,4 60,22 40,24" -draw "$arrowhead polygon 18,60 4,42 24,40"
# 1 a gear
draw 1-gear -fill '#7a7f87' -stroke '#4a4f57' -strokewidth 2 \
    -draw 'push graphic-context translate 32,32 rectangle -5,-29 5,29 rotate 45 rectangle -5,-29 5,29 rotate 45 rectangle -5,-29 5,29 rotate 45 rectangle -5,-29 5,29 pop graphic-context' \
    -draw 'circle 32,32 32,10' -fill '#ffffff' -draw 'circle 32,32 32,23'
# 2 a green tick
draw 2-tick -fill none -stroke '#2e9e2e' -strokewidth 11 -draw 'polyline 10,34 26,50 56,14'
# 3 an orange cross
draw 3-cross -fill none -stroke '#f07818' -strokewidth 11 -draw 'line 12,12 52,52' -draw 'line 52,12 12,52'
# 4 a green turning arrow
draw 4-turning-arrow -fill none -stroke '#2e9e2e' -strokewidth 8 -draw 'arc 10,12 54,56 -60,200' \
    -draw 'fill #2e9e2e stroke none polygon 38,2 60,16 38,30'
# 5 a yellow warning triangle
draw 5-warning -fill '#f7cf1d' -stroke '#a07a00' -strokewidth 3 -draw 'polygon 32,4 61,58 3,58' \
    -fill '#202020' -stroke none -draw 'rectangle 28,20 36,42' -draw 'circle 32,50 32,46'
# 6 a stopwatch
draw 6-stopwatch -fill '#505860' -stroke none -draw 'rectangle 26,2 38,10' -draw 'rectangle 30,8 34,14' \
    -fill '#ffffff' -stroke '#505860' -strokewidth 5 -draw 'circle 32,37 32,13' \
    -stroke '#d02020' -strokewidth 4 -draw 'line 32,37 32,21' -stroke '#202020' -draw 'line 32,37 43,42'
# 7 a text-cursor box
draw 7-text-box -fill '#ffffff' -stroke '#6080a8' -strokewidth 4 -draw 'rectangle 4,14 60,50' \
    -stroke '#202020' -strokewidth 4 -draw 'line 32,20 32,44' -draw 'line 24,20 40,20' -draw 'line 24,44 40,44'
# 8 a box showing 1 2 3
draw 8-digits-box -fill '#ffffff' -stroke '#6080a8' -strokewidth 4 -draw 'rectangle 2,12 62,52' \
    -stroke none -fill '#202020' -font DejaVu-Sans-Bold -pointsize 30 -gravity center -annotate +0+1 '123'
# 9 a blue arrow pointing right
draw 9-arrow-right -fill '#1f6fd0' -stroke '#144a8c' -strokewidth 2 -draw 'polygon 6,24 34,24 34,8 60,32 34,56 34,40 6,40'
ls -l "$out"
