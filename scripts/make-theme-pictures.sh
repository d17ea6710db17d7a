#!/bin/bash
# Draws the pictures of the resource libraries and of the shipped themes with
# ImageMagick, from simple shapes (nothing is copied from elsewhere), and writes
# the resource scripts that name them:
#   <out>/ThemeDefault.rc     computer_icon, defArrowIcon, program_box, uac (PNG), resOEMBackground (JPEG)
#   <out>/ThemeUtilsImgs.rc   BIG_<section> for the eight sections (345x230) and _Empty
#   <out>/TweaksImgs.rc       the tweak pictures: the previews wmp12_0..6 and imgDesktopIconsViewType_0..4,
#                             and one picture for a few groups, named after the control that shows it
#   <out>/themes/Dusk/left.png  the tile of the Dusk theme's left strip
# Usage: make-theme-pictures.sh <out folder>. Run by the Windows build.
set -euo pipefail
out=${1:?usage: make-theme-pictures.sh <out folder>}
mkdir -p "$out/png" "$out/themes/Dusk"
png="$out/png"
font=DejaVu-Sans-Bold

save() {  # file, then convert options; deterministic 32-bit PNG
    local file=$1
    shift
    convert "$@" -define png:exclude-chunks=date,time -strip "PNG32:$file"
}
# A 345x230 section picture: a soft card in the section's colour and a symbol drawn on a 230x230 field.
big() {
    local name=$1 c1=$2 c2=$3
    shift 3
    convert -size 345x230 xc:none -fill "$c1" -stroke "$c2" -strokewidth 3 -draw 'roundrectangle 8,8 336,221 24,24' \
        \( -size 310x190 gradient:"$c1"-"$c2" -alpha set -channel A -evaluate set 35% +channel \) -geometry +18+20 -composite \
        -stroke none "$@" -define png:exclude-chunks=date,time -strip "PNG32:$png/$name.png"
}

# ---- ThemeUtilsImgs: one large picture per section ----
big BIG_Hardware '#e8eef8' '#5878a8' -fill '#3a4f70' -draw 'roundrectangle 112,55 232,175 10,10' \
    -fill '#8aa4c8' -draw 'roundrectangle 132,75 212,155 6,6' \
    -fill '#3a4f70' -draw 'rectangle 122,40 128,55 rectangle 142,40 148,55 rectangle 162,40 168,55 rectangle 182,40 188,55 rectangle 202,40 208,55 rectangle 216,40 222,55' \
    -draw 'rectangle 122,175 128,190 rectangle 142,175 148,190 rectangle 162,175 168,190 rectangle 182,175 188,190 rectangle 202,175 208,190 rectangle 216,175 222,190' \
    -draw 'rectangle 97,70 112,76 rectangle 97,90 112,96 rectangle 97,110 112,116 rectangle 97,130 112,136 rectangle 97,150 112,156' \
    -draw 'rectangle 232,70 247,76 rectangle 232,90 247,96 rectangle 232,110 247,116 rectangle 232,130 247,136 rectangle 232,150 247,156'
big BIG_Security '#e6f4e8' '#3f8f4f' -fill '#3f8f4f' -draw 'path "M 172,38 L 236,62 C 236,130 214,168 172,192 C 130,168 108,130 108,62 Z"' \
    -fill '#e6f4e8' -draw 'path "M 172,52 L 224,71 C 224,126 206,158 172,178 Z"' \
    -fill none -stroke '#ffffff' -strokewidth 12 -draw 'polyline 140,112 164,136 206,90'
big BIG_Internet '#e4f0fa' '#2f7fc0' -fill '#2f7fc0' -draw 'circle 172,115 172,40' \
    -fill none -stroke '#e4f0fa' -strokewidth 5 -draw 'ellipse 172,115 32,75 0,360' -draw 'line 172,40 172,190' \
    -draw 'line 97,115 247,115' -draw 'arc 107,60 237,100 0,180' -draw 'arc 107,130 237,170 180,360'
big BIG_Desktop '#eef0f6' '#4a5a80' -fill '#4a5a80' -draw 'roundrectangle 92,45 252,155 8,8' \
    -fill '#7fb0e8' -draw 'rectangle 102,55 242,145' -fill '#4a5a80' -draw 'rectangle 160,155 184,178' -draw 'roundrectangle 130,176 214,188 5,5' \
    -fill '#ffffff' -draw 'rectangle 112,64 128,78 rectangle 112,88 128,102 rectangle 112,112 128,126'
big BIG_StartMenu '#eef2f8' '#30507a' -fill '#30507a' -draw 'rectangle 52,168 292,192' \
    -fill '#4caf50' -draw 'circle 68,180 68,170' -fill '#dfe7f2' -stroke '#30507a' -strokewidth 2 -draw 'rectangle 56,58 176,166' \
    -stroke none -fill '#30507a' -draw 'rectangle 66,70 96,80 rectangle 104,70 166,80 rectangle 66,92 96,102 rectangle 104,92 150,102 rectangle 66,114 96,124 rectangle 104,114 160,124 rectangle 66,136 96,146 rectangle 104,136 140,146'
big BIG_Explorer '#fbf3df' '#b08020' -fill '#c8961e' -draw 'path "M 92,62 L 150,62 L 164,78 L 252,78 L 252,182 L 92,182 Z"' \
    -fill '#f4c84a' -draw 'path "M 92,96 L 252,96 L 252,182 L 92,182 Z"' -fill '#fff6d8' -draw 'rectangle 120,86 224,96'
big BIG_Window '#eef0f8' '#5060a0' -fill '#ffffff' -stroke '#5060a0' -strokewidth 4 -draw 'roundrectangle 82,48 262,182 6,6' \
    -stroke none -fill '#5060a0' -draw 'rectangle 84,50 260,72' -fill '#e04848' -draw 'rectangle 236,54 254,68' \
    -fill '#b8c0e0' -draw 'rectangle 96,84 164,170' -fill '#d8dcec' -draw 'rectangle 174,84 248,104 rectangle 174,112 248,132 rectangle 174,140 248,170'
big BIG_LoadingConfiguration '#f0ecf8' '#6a4fa0' -fill '#6a4fa0' -draw 'circle 172,80 172,48' \
    -draw 'path "M 112,190 C 112,140 136,118 172,118 C 208,118 232,140 232,190 Z"' \
    -fill '#f0ecf8' -draw 'roundrectangle 206,128 254,178 6,6' -fill '#6a4fa0' -draw 'roundrectangle 212,148 248,174 4,4' \
    -fill none -stroke '#6a4fa0' -strokewidth 5 -draw 'arc 216,126 244,158 180,360'
save "$png/_Empty.png" -size 345x230 xc:none

# ---- ThemeDefault: the built-in pictures of the window and the default logon background ----
save "$png/computer_icon.png" -size 128x128 xc:none -fill '#3a4f70' -draw 'roundrectangle 8,14 120,92 8,8' \
    -fill '#7fb0e8' -draw 'rectangle 18,24 110,82' -fill '#3a4f70' -draw 'rectangle 54,92 74,106' -draw 'roundrectangle 30,104 98,116 5,5' -resize 32x32
save "$png/defArrowIcon.png" -size 64x64 xc:none -fill '#ffffff' -stroke '#202020' -strokewidth 3 -draw 'rectangle 2,30 32,62' \
    -fill '#1f6fd0' -stroke none -draw 'polygon 8,56 22,42 14,42 14,36 26,48 26,40 8,56' \
    -fill none -stroke '#1f6fd0' -strokewidth 6 -draw 'line 8,56 24,40' -fill '#1f6fd0' -stroke none -draw 'polygon 28,34 28,48 14,34' -resize 16x16
save "$png/program_box.png" -size 128x128 xc:none -fill '#c89a50' -stroke '#7a5a20' -strokewidth 4 \
    -draw 'polygon 64,20 116,42 64,64 12,42' -fill '#e8c080' -draw 'polygon 12,42 64,64 64,118 12,96' \
    -fill '#b08040' -draw 'polygon 116,42 64,64 64,118 116,96' -resize 32x32
save "$png/uac.png" -size 128x128 xc:none \
    -fill '#2f6fc0' -draw 'path "M 64,8 L 116,28 C 116,80 96,108 64,122 Z"' \
    -fill '#f2c21a' -draw 'path "M 64,8 L 12,28 C 12,80 32,108 64,122 Z"' \
    -fill '#2f6fc0' -draw 'path "M 64,64 L 14,64 C 20,92 38,110 64,122 Z"' \
    -fill '#f2c21a' -draw 'path "M 64,64 L 114,64 C 108,92 90,110 64,122 Z"' -resize 32x32
convert -size 1024x768 gradient:'#1d4f8a'-'#0b1f3a' -fill '#ffffff' -draw 'fill-opacity 0.08 circle 780,160 780,-120' \
    -draw 'fill-opacity 0.06 circle 180,700 180,420' -strip -quality 88 "$png/resOEMBackground.jpg"

# ---- the tweak pictures (one library per edition and language) ----
# Media player library background: 0 no picture, 1..5 pictures, 6 the stock one. A library window with its background.
wmp() {
    local i=$1
    shift
    convert -size 180x100 xc:none -fill '#f4f6fa' -stroke '#506080' -strokewidth 2 -draw 'rectangle 1,1 178,98' \
        -stroke none "$@" -fill '#506080' -draw 'rectangle 2,2 177,14' -fill '#ffffff' -draw 'fill-opacity 0.85 rectangle 10,22 60,90' \
        -fill '#506080' -draw 'rectangle 14,28 54,32 rectangle 14,40 50,44 rectangle 14,52 54,56 rectangle 14,64 46,68' \
        -define png:exclude-chunks=date,time -strip "PNG32:$png/wmp12_$i.png"
}
wmp 0
wmp 1 \( -size 176x84 gradient:'#9fd0ff'-'#ffffff' \) -geometry +2+15 -composite
wmp 2 \( -size 176x84 gradient:'#ffd59a'-'#ff8a50' \) -geometry +2+15 -composite
wmp 3 \( -size 176x84 gradient:'#c8f0c0'-'#3fa050' \) -geometry +2+15 -composite
wmp 4 \( -size 176x84 gradient:'#e0d0ff'-'#6a4fa0' \) -geometry +2+15 -composite
wmp 5 \( -size 176x84 radial-gradient:'#ffffff'-'#40a0c0' \) -geometry +2+15 -composite
wmp 6 \( -size 176x84 gradient:'#2a3a6a'-'#6a8ac0' \) -geometry +2+15 -composite \
    -fill '#ffffff' -draw 'fill-opacity 0.5 polygon 120,30 160,60 120,90'
# Desktop icon views: 0 icons with text below, 1 details, 2 list, 3 small icons (dragging on), 4 tiles.
desk() {
    local i=$1
    shift
    convert -size 160x100 xc:none -fill '#3f78b8' -stroke '#264a70' -strokewidth 2 -draw 'rectangle 1,1 158,98' -stroke none "$@" \
        -define png:exclude-chunks=date,time -strip "PNG32:$png/imgDesktopIconsViewType_$i.png"
}
icon='#f4c84a'
desk 0 -fill "$icon" -draw 'rectangle 14,10 34,28 rectangle 14,50 34,68 rectangle 62,10 82,28' \
    -fill '#ffffff' -draw 'rectangle 8,32 40,36 rectangle 8,72 40,76 rectangle 56,32 88,36'
desk 1 -fill '#ffffff' -draw 'rectangle 8,10 150,16' -fill "$icon" -draw 'rectangle 8,24 16,32 rectangle 8,40 16,48 rectangle 8,56 16,64' \
    -fill '#dfe8f4' -draw 'rectangle 22,26 70,30 rectangle 80,26 100,30 rectangle 110,26 150,30 rectangle 22,42 70,46 rectangle 80,42 100,46 rectangle 110,42 150,46 rectangle 22,58 70,62 rectangle 80,58 100,62 rectangle 110,58 150,62'
desk 2 -fill "$icon" -draw 'rectangle 8,10 16,18 rectangle 8,26 16,34 rectangle 8,42 16,50 rectangle 80,10 88,18 rectangle 80,26 88,34' \
    -fill '#ffffff' -draw 'rectangle 22,12 60,16 rectangle 22,28 60,32 rectangle 22,44 60,48 rectangle 94,12 132,16 rectangle 94,28 132,32'
desk 3 -fill "$icon" -draw 'rectangle 8,10 16,18 rectangle 8,26 16,34 rectangle 60,60 68,68' \
    -fill '#ffffff' -draw 'rectangle 22,12 60,16 rectangle 22,28 60,32 rectangle 74,62 112,66' \
    -fill none -stroke '#ffffff' -strokewidth 2 -draw 'line 30,40 56,58' -fill '#ffffff' -stroke none -draw 'polygon 58,60 50,58 56,52'
desk 4 -fill "$icon" -draw 'rectangle 8,10 30,32 rectangle 8,50 30,72 rectangle 84,10 106,32' \
    -fill '#ffffff' -draw 'rectangle 36,12 76,16 rectangle 36,52 76,56 rectangle 112,12 150,16' \
    -fill '#c8d8ec' -draw 'rectangle 36,20 66,23 rectangle 36,26 70,29 rectangle 36,60 66,63 rectangle 112,20 142,23'
# A few tweaks where a picture says more than words (345x230, shown in the picture panel).
panel() {
    local name=$1
    shift
    big "$name" '#f2f4f8' '#6070a0' "$@"
}
panel qvTweakShortcutArrow -fill '#ffffff' -stroke '#30405a' -strokewidth 4 -draw 'roundrectangle 112,45 232,165 10,10' \
    -stroke none -fill '#7fb0e8' -draw 'rectangle 128,61 216,149' -fill '#ffffff' -stroke '#202020' -strokewidth 3 -draw 'rectangle 112,125 152,165' \
    -fill none -stroke '#1f6fd0' -strokewidth 7 -draw 'line 120,157 142,135' -fill '#1f6fd0' -stroke none -draw 'polygon 147,128 147,146 129,128' \
    -stroke '#d02020' -strokewidth 8 -draw 'line 100,185 170,115'
panel qvTweakHideClock -fill '#30507a' -draw 'rectangle 40,150 305,182' -fill '#dfe7f2' -draw 'rectangle 232,154 300,178' \
    -fill '#30507a' -draw 'rectangle 244,162 288,170' -fill none -stroke '#d02020' -strokewidth 6 -draw 'line 228,148 304,184' -draw 'line 304,148 228,184'
panel qvTweakNoRun -fill '#dfe7f2' -stroke '#30507a' -strokewidth 3 -draw 'rectangle 72,60 272,150' -stroke none -fill '#30507a' -draw 'rectangle 72,60 272,78' \
    -fill '#ffffff' -stroke '#30507a' -strokewidth 2 -draw 'rectangle 90,98 254,116' -fill none -stroke '#d02020' -strokewidth 7 -draw 'circle 172,107 172,52' -draw 'line 133,68 211,146'
# The Dusk theme's left strip: a dark blue tile with a faint diagonal line.
save "$out/themes/Dusk/left.png" -size 64x64 gradient:'#2a3a66'-'#1c2748' -stroke '#34487c' -strokewidth 2 -draw 'line 0,64 64,0'

# ---- resource scripts ----
rc() {  # rc file, then names (each name.png or name.jpg in $png)
    local file=$1
    shift
    : >"$file"
    for n in "$@"; do
        local f="$png/$n.png"
        [ -e "$f" ] || f="$png/$n.jpg"
        printf '%s RCDATA "%s"\n' "$n" "$f" >>"$file"
    done
}
rc "$out/ThemeDefault.rc" computer_icon defArrowIcon program_box uac resOEMBackground
rc "$out/ThemeUtilsImgs.rc" BIG_Hardware BIG_Security BIG_Internet BIG_Desktop BIG_StartMenu BIG_Explorer BIG_Window \
    BIG_LoadingConfiguration _Empty
rc "$out/TweaksImgs.rc" wmp12_{0..6} imgDesktopIconsViewType_{0..4} qvTweakShortcutArrow qvTweakHideClock qvTweakNoRun
