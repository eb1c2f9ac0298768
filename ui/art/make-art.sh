#!/bin/bash
# Redraws the program's pictures into this folder:
#   key.svg, key.png (32 px) and key-16/24/48/64/128.png  the program icon
#   product.png (140 x 170)                               the main window's picture
#   about.png (100 x 79, 256-colour palette)              the About box's picture
#   product@2x.png, about@2x.png                          the same at twice the pixels,
#                                                         for high-density screens
# Needs only ImageMagick (convert or magick) and awk. The build does not run
# this; the pictures are committed. KEEP_TMP=1 keeps the working files.
set -euo pipefail

OUT=$(cd "$(dirname "$0")" && pwd)
if command -v convert >/dev/null 2>&1; then IM=convert; else IM=magick; fi
TMP=$(mktemp -d)
trap '[ -n "${KEEP_TMP:-}" ] || rm -rf "$TMP"' EXIT

# Written files carry no time stamps or profiles, so a redraw is byte-stable.
FINAL=(-strip -define "png:exclude-chunks=date,time")

# --- Palette ----------------------------------------------------------------
GOLD_LIGHT='#ffdc70'
GOLD_DARK='#e09a28'
GOLD_EDGE='#4f320c'
GOLD_SHINE='#fff6d0'
GOLD_SHADE='#8a5510'

# --- The key ----------------------------------------------------------------
# key_geom VARIANT OUTLINE BEVEL SCALE
# Prints "layer<TAB>path" lines for the key lying along +x with its bow centred
# on the origin, in units of the 32 px icon, multiplied by SCALE; then one
# "centre<TAB>dx dy width height" line: the shift that centres the key once it
# is turned by 45 degrees, and its size. VARIANT "small" is a chunkier key with
# an open hole for 16 px. OUTLINE is the edge width, BEVEL the width of the
# lit and shaded rims (0: none).
key_geom() {
    awk -v variant="$1" -v o="$2" -v s="$3" -v k="$4" '
    function f(v) { return sprintf("%.3f", v * k) }
    function pt(x, y) { return f(x) "," f(y) }
    function arc(rr, large, sweep, x, y) {
        return " A " f(rr) "," f(rr) " 0 " large "," sweep " " pt(x, y) }
    function circ(cx, cy, rr) {
        return "M " pt(cx - rr, cy) arc(rr, 1, 0, cx + rr, cy) arc(rr, 1, 0, cx - rr, cy) " Z" }
    function box(x1, y1, x2, y2) {
        return "M " pt(x1, y1) " H " f(x2) " V " f(y2) " H " f(x1) " Z" }
    # a rectangle grown by g, with round corners
    function grown(x1, y1, x2, y2, g) {
        return "M " pt(x1, y1 - g) " H " f(x2) arc(g, 0, 1, x2 + g, y1) " V " f(y2) \
               arc(g, 0, 1, x2, y2 + g) " H " f(x1) arc(g, 0, 1, x1 - g, y2) " V " f(y1) \
               arc(g, 0, 1, x1, y1 - g) " Z" }
    function emit(layer, d) { printf "%s\t%s\n", layer, d }
    BEGIN {
        if (variant == "small") {
            R = 7.8; r = 3.6; w = 2.5; x0 = 6.5; xe = 26; ring = 0
            t1a = 16.6; t1b = 20.2; t1y = 6.8; t2a = 22.4; t2b = 26; t2y = 6.8
        } else {
            R = 7.4; r = 2.9; w = 2.1; x0 = 5; xe = 26; ring = 1
            t1a = 17.8; t1b = 20.8; t1y = 6.4; t2a = 22.6; t2b = 25.6; t2y = 5.0
        }
        # The edge is the key grown by o; at 16 px an edged hole would close up.
        emit("edge", circ(0, 0, R + o) " " circ(0, 0, ring ? r - o : r))
        emit("edge", grown(x0, -w, xe, w, o))
        emit("edge", grown(t1a, 0, t1b, t1y, o))
        emit("edge", grown(t2a, 0, t2b, t2y, o))
        emit("body", circ(0, 0, R) " " circ(0, 0, r))
        emit("body", box(x0, -w, xe, w))
        emit("body", box(t1a, 0, t1b, t1y))
        emit("body", box(t2a, 0, t2b, t2y))
        if (s > 0) {
            # Light falls along the key from the bow: rims facing the bow are
            # lit, rims facing the tip are shaded. The crescents are where the
            # bow and hole circles, moved by s, leave the key.
            h = sqrt(R * R - s * s / 4); hr = sqrt(r * r - s * s / 4)
            xo = sqrt(R * R - w * w); xi = xo - s
            emit("shine", "M " pt(s / 2, -h) arc(R, 1, 0, s / 2, h) arc(R, 0, 1, s / 2, -h) " Z")
            emit("shine", "M " pt(s / 2, -hr) arc(r, 1, 1, s / 2, hr) arc(r, 0, 0, s / 2, -hr) " Z")
            emit("shine", box(t1a, w, t1a + s, t1y))
            emit("shine", box(t2a, w, t2a + s, t2y))
            emit("shade", "M " pt(-s / 2, -h) arc(R, 0, 1, xo, -w) " L " pt(xi, -w) arc(R, 0, 0, -s / 2, -h) " Z")
            emit("shade", "M " pt(xo, w) arc(R, 0, 1, -s / 2, h) arc(R, 0, 0, xi, w) " Z")
            emit("shade", "M " pt(-s / 2, -hr) arc(r, 1, 0, -s / 2, hr) arc(r, 0, 1, -s / 2, -hr) " Z")
            emit("shade", box(xe - s, -w, xe, w))
            emit("shade", box(t1b - s, w, t1b, t1y))
            emit("shade", box(t2b - s, w, t2b, t2y))
        }
        n = 0
        X[++n] = x0; Y[n] = -w; X[++n] = xe; Y[n] = -w; X[++n] = xe; Y[n] = w
        X[++n] = t1a; Y[n] = t1y; X[++n] = t1b; Y[n] = t1y
        X[++n] = t2a; Y[n] = t2y; X[++n] = t2b; Y[n] = t2y
        c = sqrt(0.5); lo = -(R + o); minx = lo; maxx = -lo; miny = lo; maxy = -lo
        for (i = 1; i <= n; i++) {
            px = (X[i] - Y[i]) * c; py = (X[i] + Y[i]) * c
            if (px - o < minx) minx = px - o
            if (px + o > maxx) maxx = px + o
            if (py - o < miny) miny = py - o
            if (py + o > maxy) maxy = py + o
        }
        printf "centre\t%.4f %.4f %.4f %.4f\n", -(minx + maxx) / 2 * k, -(miny + maxy) / 2 * k,
               (maxx - minx) * k, (maxy - miny) * k
    }'
}

# key_layers VARIANT OUTLINE BEVEL SCALE SIZE CX CY OUT
# Paints the key, turned by 45 degrees with its centre at CX,CY, onto a
# transparent SIZE x SIZE canvas (pixels; geometry already multiplied by SCALE).
key_layers() {
    local variant=$1 outline=$2 bevel=$3 scale=$4 size=$5 cx=$6 cy=$7 out=$8
    local geom
    geom=$(key_geom "$variant" "$outline" "$bevel" "$scale")
    local tx ty
    read -r tx ty < <(printf '%s\n' "$geom" |
        awk -F'\t' -v cx="$cx" -v cy="$cy" '$1 == "centre" { split($2, c, " "); print cx + c[1], cy + c[2] }')
    # mask LAYER: white where the layer paints, on black
    mask() {
        local mvg
        mvg=$(printf '%s\n' "$geom" | awk -F'\t' -v l="$1" '$1 == l { printf "path '\''%s'\''\n", $2 }')
        $IM -size "${size}x${size}" xc:black -draw "push graphic-context
translate $tx,$ty
rotate 45
fill white stroke none fill-rule evenodd
$mvg
pop graphic-context" "$TMP/mask-$1.png"
    }
    # paint LAYER COLOUR OPACITY: the layer in one colour, as its own RGBA image
    paint() {
        mask "$1"
        $IM "$TMP/mask-$1.png" -evaluate multiply "$3" \
            \( +clone -fill "$2" -colorize 100 \) +swap -alpha off \
            -compose CopyOpacity -composite "$TMP/layer-$1.png"
    }
    paint edge "$GOLD_EDGE" 1
    mask body
    # the gold runs along the icon's diagonal, light at the bow
    $IM -size "${size}x${size}" xc: \
        -sparse-color Barycentric "0,0 $GOLD_LIGHT $size,$size $GOLD_DARK" \
        "$TMP/mask-body.png" -alpha off -compose CopyOpacity -composite "$TMP/layer-body.png"
    local layers=("$TMP/layer-edge.png" "$TMP/layer-body.png")
    if [ "$bevel" != 0 ]; then
        paint shine "$GOLD_SHINE" 0.55
        paint shade "$GOLD_SHADE" 0.35
        layers+=("$TMP/layer-shine.png" "$TMP/layer-shade.png")
    fi
    $IM "${layers[@]}" -background none -compose Over -flatten "$out"
}

# key_fit PX OUTLINE_PX MARGIN_PX: prints the variant, bevel, units-to-pixels
# scale and outline (in units) of the icon at PX, sized to leave MARGIN_PX free
# on its longer side.
key_fit() {
    local px=$1 outline_px=$2 margin_px=$3 variant=big bevel=1.27 bare
    if [ "$px" -le 16 ]; then variant=small bevel=0; fi
    bare=$(key_geom "$variant" 0 0 1 | awk -F'\t' '$1 == "centre" {
        split($2, c, " "); print (c[3] > c[4] ? c[3] : c[4]) }')
    awk -v p="$px" -v o="$outline_px" -v m="$margin_px" -v e="$bare" -v v="$variant" -v b="$bevel" '
        BEGIN { u = (p - 2 * m - 2 * o) / e; printf "%s %s %.6f %.6f\n", v, b, u, o / u }'
}

# render_key PX OUTLINE_PX MARGIN_PX OUT: one icon size, drawn 8x larger and
# averaged down so every edge pixel gets its exact coverage.
render_key() {
    local px=$1 out=$4 ss=8 variant bevel unit outline
    read -r variant bevel unit outline < <(key_fit "$1" "$2" "$3")
    local big=$((px * ss)) half=$((px * ss / 2)) scale
    scale=$(awk -v u="$unit" -v ss="$ss" 'BEGIN { printf "%.6f", u * ss }')
    key_layers "$variant" "$outline" "$bevel" "$scale" "$big" "$half" "$half" "$TMP/key-big.png"
    $IM "$TMP/key-big.png" -filter Box -resize "${px}x${px}" \
        -define png:color-type=6 -depth 8 "${FINAL[@]}" "$out"
}

# svg_key PX OUTLINE_PX MARGIN_PX OUT: the same icon as a scalable drawing.
svg_key() {
    local px=$1 out=$4 variant bevel unit outline geom
    read -r variant bevel unit outline < <(key_fit "$1" "$2" "$3")
    geom=$(key_geom "$variant" "$outline" "$bevel" "$unit")
    printf '%s\n' "$geom" | awk -F'\t' -v px="$px" \
        -v light="$GOLD_LIGHT" -v dark="$GOLD_DARK" -v edge="$GOLD_EDGE" \
        -v shine="$GOLD_SHINE" -v shade="$GOLD_SHADE" '
        $1 == "centre" { split($2, c, " "); next }
        { n[$1]++; d[$1, n[$1]] = $2 }
        function group(layer, attrs,  i) {
            if (!n[layer]) return
            printf "    <g %s>\n", attrs
            for (i = 1; i <= n[layer]; i++) printf "      <path d=\"%s\"/>\n", d[layer, i]
            printf "    </g>\n"
        }
        END {
            tx = px / 2 + c[1]; ty = px / 2 + c[2]; q = sqrt(0.5)
            # the gold runs along the diagonal of the picture, as in the PNGs:
            # its ends, (0,0) and (px,px), carried into the turned frame
            x1 = (-tx - ty) * q; y1 = (tx - ty) * q
            x2 = (px - tx + px - ty) * q; y2 = (-(px - tx) + (px - ty)) * q
            printf "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">\n", px, px, px, px
            printf "  <title>Duzadiz</title>\n"
            printf "  <defs>\n"
            printf "    <linearGradient id=\"gold\" gradientUnits=\"userSpaceOnUse\" x1=\"%.3f\" y1=\"%.3f\" x2=\"%.3f\" y2=\"%.3f\">\n", x1, y1, x2, y2
            printf "      <stop offset=\"0\" stop-color=\"%s\"/>\n", light
            printf "      <stop offset=\"1\" stop-color=\"%s\"/>\n", dark
            printf "    </linearGradient>\n"
            printf "  </defs>\n"
            printf "  <g transform=\"translate(%.4f %.4f) rotate(45)\" fill-rule=\"evenodd\">\n", tx, ty
            group("edge", "fill=\"" edge "\"")
            group("body", "fill=\"url(#gold)\"")
            group("shine", "fill=\"" shine "\" fill-opacity=\"0.55\"")
            group("shade", "fill=\"" shade "\" fill-opacity=\"0.35\"")
            printf "  </g>\n</svg>\n"
        }' >"$out"
}

# --- The pictures -----------------------------------------------------------
VIOLET_TOP='#a28ad3'
VIOLET_BOTTOM='#55398a'
INK='#5b3f94'

# browser_mvg SCALE X Y W H: a stylised browser window with a globe, a few
# lines of page text and a password field full of asterisks, as MVG in pixels
# x SCALE.
browser_mvg() {
    awk -v k="$1" -v X="$2" -v Y="$3" -v W="$4" -v H="$5" -v ink="$INK" '
    function f(v) { return sprintf("%.2f", v * k) }
    function rrect(x1, y1, x2, y2, r) {
        printf "roundrectangle %s,%s %s,%s %s,%s\n", f(x1), f(y1), f(x2), f(y2), f(r), f(r) }
    function rect(x1, y1, x2, y2) { printf "rectangle %s,%s %s,%s\n", f(x1), f(y1), f(x2), f(y2) }
    function dot(cx, cy, r) { printf "circle %s,%s %s,%s\n", f(cx), f(cy), f(cx + r), f(cy) }
    function line(x1, y1, x2, y2) { printf "line %s,%s %s,%s\n", f(x1), f(y1), f(x2), f(y2) }
    function ellipse(cx, cy, rx, ry) {
        printf "ellipse %s,%s %s,%s 0,360\n", f(cx), f(cy), f(rx), f(ry) }
    function style(fill, stroke, width) {
        printf "fill %s stroke %s stroke-width %s\n", fill, stroke, f(width) }
    function asterisk(cx, cy, r,  a, i) {
        for (i = 0; i < 3; i++) {
            a = 3.14159265 / 2 + i * 3.14159265 / 3
            line(cx - r * cos(a), cy - r * sin(a), cx + r * cos(a), cy + r * sin(a))
        }
    }
    BEGIN {
        u = H / 82; R = X + W; B = Y + H; tb = Y + 13 * u
        print "stroke-linecap round stroke-linejoin round"
        style("\"#f7f4fc\"", "none", 0)
        rrect(X, Y, R, B, 5 * u)
        # title bar: round top corners only
        style("\"#dcd2ee\"", "none", 0)
        rrect(X, Y, R, tb, 5 * u); rect(X, tb - 5 * u, R, tb)
        style("\"#c9bce3\"", "none", 0); rect(X, tb, R, tb + 0.8 * u)
        style("\"#ec8e8e\"", "none", 0); dot(X + 7 * u, Y + 6.5 * u, 2.1 * u)
        style("\"#f0c46a\"", "none", 0); dot(X + 13 * u, Y + 6.5 * u, 2.1 * u)
        style("\"#8fcb88\"", "none", 0); dot(X + 19 * u, Y + 6.5 * u, 2.1 * u)
        style("white", "none", 0); rrect(X + 26 * u, Y + 3 * u, R - 5 * u, Y + 10 * u, 3.5 * u)
        style("\"#c5bbd9\"", "none", 0); rrect(X + 30 * u, Y + 5.8 * u, X + 62 * u, Y + 7.2 * u, 0.7 * u)
        # the globe: a site of the wide web
        gx = X + 19 * u; gy = Y + 32 * u; gr = 9 * u
        style("\"#e6ddf6\"", "\"" ink "\"", 1.3 * u); dot(gx, gy, gr)
        style("none", "\"" ink "\"", 1.1 * u)
        ellipse(gx, gy, 4 * u, gr); line(gx, gy - gr, gx, gy + gr); line(gx - gr, gy, gx + gr, gy)
        line(gx - gr * 0.87, gy - gr / 2, gx + gr * 0.87, gy - gr / 2)
        line(gx - gr * 0.87, gy + gr / 2, gx + gr * 0.87, gy + gr / 2)
        # page text
        style("\"#cfc5e2\"", "none", 0)
        rrect(X + 34 * u, Y + 25 * u, R - 12 * u, Y + 28 * u, 1.5 * u)
        rrect(X + 34 * u, Y + 32 * u, R - 30 * u, Y + 35 * u, 1.5 * u)
        rrect(X + 34 * u, Y + 39 * u, R - 22 * u, Y + 42 * u, 1.5 * u)
        # the password field
        fy = Y + 52 * u
        style("white", "\"" ink "\"", 1.1 * u)
        rrect(X + 9 * u, fy, R - 9 * u, fy + 14 * u, 3 * u)
        style("none", "\"" ink "\"", 1.5 * u)
        for (i = 0; i < 6; i++) asterisk(X + 17 * u + i * 10 * u, fy + 7 * u, 3 * u)
        # and its button
        style("\"#8b6fc6\"", "none", 0)
        rrect(X + 9 * u, fy + 19 * u, X + 40 * u, fy + 26 * u, 3.5 * u)
    }'
}

# sparkles_mvg SCALE "X,Y,R ...": four-pointed glints, as MVG in pixels x SCALE.
sparkles_mvg() {
    awk -v k="$1" -v list="$2" '
    function pt(x, y) { return sprintf("%.2f,%.2f", x * k, y * k) }
    BEGIN {
        n = split(list, g, " ")
        for (i = 1; i <= n; i++) {
            split(g[i], v, ","); x = v[1]; y = v[2]; r = v[3]
            printf "path '\''M %s Q %s %s Q %s %s Q %s %s Q %s %s Z'\''\n", pt(x, y - r), pt(x, y),
                pt(x + r, y), pt(x, y), pt(x, y + r), pt(x, y), pt(x - r, y), pt(x, y), pt(x, y - r)
        }
    }'
}

# picture W H KEY_PX KEY_X KEY_Y WIN_X WIN_Y WIN_W WIN_H SPARKLES OUT OUT2X: the
# window on a violet ground with the gold key in front and a few glints, drawn
# 4x larger and averaged down to W x H (OUT) and to twice that (OUT2X).
picture() {
    local w=$1 h=$2 kpx=$3 kx=$4 ky=$5 glints=${10} out=${11} out2x=${12} ss=4
    local W=$((w * ss)) H=$((h * ss))
    # ground: violet, lit softly from the top left
    $IM -size "${W}x${H}" xc: \
        -sparse-color Barycentric "0,0 $VIOLET_TOP $((W / 3)),$H $VIOLET_BOTTOM $W,$((H / 5)) #8a70c2" \
        \( -size "${W}x${H}" xc:black -fill white \
           -draw "circle $((W * 3 / 10)),$((H / 4)) $((W * 3 / 10 + W * 11 / 20)),$((H / 4))" \
           -blur 0x$((W / 6)) -evaluate multiply 0.22 \
           \( +clone -fill white -colorize 100 \) +swap -alpha off -compose CopyOpacity -composite \) \
        -compose Over -composite \
        -fill '#f3eaff' -stroke none -draw "fill-opacity 0.75 $(sparkles_mvg "$ss" "$glints")" \
        "$TMP/ground.png"
    # the window and the key, each over its own soft shadow
    $IM -size "${W}x${H}" xc:none -draw "$(browser_mvg "$ss" "$6" "$7" "$8" "$9")" "$TMP/window.png"
    local variant bevel unit outline kbig scale kgeo
    read -r variant bevel unit outline < <(key_fit "$kpx" "$(awk -v p="$kpx" 'BEGIN { print p / 40 }')" 0)
    kbig=$((kpx * ss))
    scale=$(awk -v u="$unit" -v ss="$ss" 'BEGIN { printf "%.6f", u * ss }')
    key_layers "$variant" "$outline" "$bevel" "$scale" "$kbig" $((kbig / 2)) $((kbig / 2)) "$TMP/pkey.png"
    kgeo=$(awk -v x="$kx" -v y="$ky" -v p="$kpx" -v ss="$ss" \
        'BEGIN { printf "%+d%+d", (x - p / 2) * ss, (y - p / 2) * ss }')
    $IM "$TMP/ground.png" \
        \( "$TMP/window.png" -background '#1c1030' -shadow "50x$((3 * ss))+0+$((2 * ss))" \) \
        "$TMP/window.png" \
        \( "$TMP/pkey.png" -repage "$kgeo" \) \
        \( +clone -background '#1c1030' -shadow "60x$((2 * ss))+$((2 * ss))+$((3 * ss))" \) +swap \
        -background none -flatten "$TMP/big.miff"
    # MIFF keeps the full depth, so the 1x picture is what one pass would give.
    $IM "$TMP/big.miff" -filter Box -resize "${w}x${h}!" -alpha off "$out"
    $IM "$TMP/big.miff" -filter Box -resize "$((w * 2))x$((h * 2))!" -alpha off "$out2x"
}

svg_key 32 1 0.5 "$OUT/key.svg"
render_key 16 1 0 "$OUT/key-16.png"
render_key 24 1 0.5 "$OUT/key-24.png"
render_key 32 1 0.5 "$OUT/key.png"
render_key 48 1.5 1.5 "$OUT/key-48.png"
render_key 64 2 2 "$OUT/key-64.png"
render_key 128 3 4 "$OUT/key-128.png"

picture 140 170 74 95 122 12 18 116 88 "24,138,6 40,124,3.5 34,154,3" "$TMP/product.png" "$TMP/product@2x.png"
for name in product product@2x; do
    $IM "$TMP/$name.png" -define png:color-type=2 -depth 8 "${FINAL[@]}" "$OUT/$name.png"
done

picture 100 79 46 75 51 7 9 66 50 "14,66,4 25,72,2.5" "$TMP/about.png" "$TMP/about@2x.png"
for name in about about@2x; do
    $IM "$TMP/$name.png" -alpha off -dither None -colors 256 "${FINAL[@]}" PNG8:"$OUT/$name.png"
done
