#!/usr/bin/python3
"""Renders every bitmap and icon of the program from skin.py.

    /usr/bin/python3 scripts/artwork/render.py [--out DIR]

Writes <id>_<name>.bmp / .ico and artwork.rc into DIR (default
resources/artwork/ of this repository), overwriting. The output depends only
on skin.py, this file, Pillow and the fonts named in skin.py: no clock, no
randomness, the basic text layout (no HarfBuzz), so two runs give the same
bytes.

Rules the pictures keep:
- bitmaps are 24-bit, uncompressed, bottom-up, at exactly their sizes;
- a pixel is either exactly magenta (cut out / transparent) or a solid
  colour: shapes next to magenta are decided per pixel, never blended; soft
  edges (text, glyphs, circles) exist only over solid colours;
- text is drawn at its final size with the font's hinting, never scaled.
"""
import argparse
import math
import os
import struct
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFont

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import skin  # noqa: E402

SS = 8  # supersampling factor for glyphs and round shapes

# --------------------------------------------------------------------------
# Colours


def mix(a, b, t):
    """a moved towards b by t (0..1), rounded per channel."""
    return tuple(int(x + (y - x) * t + 0.5) for x, y in zip(a, b))


def lighter(c, steps=1):
    return mix(c, skin.WHITE, skin.STEP * steps)


def darker(c, steps=1):
    return mix(c, skin.BLACK, skin.STEP * steps)


def panel_colour(kind):
    return skin.PANEL_MAIN if kind == "main" else skin.PANEL


# --------------------------------------------------------------------------
# Fonts and text

_fonts = {}


def font(name, size):
    key = (name, size)
    if key not in _fonts:
        path = skin.FONTS[name]
        if not os.path.isfile(path):
            sys.exit(f"render.py: font {path} is missing "
                     f"(install it with: bash scripts/setup.sh)")
        _fonts[key] = ImageFont.truetype(
            path, size, layout_engine=ImageFont.Layout.BASIC)
    return _fonts[key]


def cap_height(f):
    # Top of "H" above the baseline; the hinted height at this size.
    return -f.getbbox("H", anchor="ls")[1]


def draw_text(img, style, x, cy, text, panel):
    """One line of text with its capitals centred on cy, left edge at x."""
    fname, size, strength, embolden = skin.TEXT_STYLES[style]
    f = font(fname, size)
    colour = mix(panel, skin.WHITE, strength)
    baseline = int(cy + cap_height(f) / 2 + 0.5)
    d = ImageDraw.Draw(img)
    for dx in ((0, 1) if embolden else (0,)):
        d.text((x + dx, baseline), text, font=f, fill=colour, anchor="ls")


# --------------------------------------------------------------------------
# Masks ("L" images, 255 = inside)


def rounded_mask(w, h, r, corners=(True, True, True, True)):
    """Pixel-exact rounded rectangle: a pixel is inside when its centre is.

    corners: top-left, top-right, bottom-right, bottom-left.
    """
    m = Image.new("L", (w, h), 255)
    px = m.load()
    centres = [(r, r), (w - r, r), (w - r, h - r), (r, h - r)]
    for (cx, cy), on in zip(centres, corners):
        if not on:
            continue
        xs = range(0, r) if cx == r else range(w - r, w)
        ys = range(0, r) if cy == r else range(h - r, h)
        for y in ys:
            for x in xs:
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 > r * r:
                    px[x, y] = 0
    return m


def boundary(mask):
    """Pixels of mask that touch an outside pixel (4-neighbourhood) or the edge."""
    w, h = mask.size
    src = mask.load()
    out = Image.new("L", (w, h), 0)
    dst = out.load()
    for y in range(h):
        for x in range(w):
            if not src[x, y]:
                continue
            for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
                if nx < 0 or ny < 0 or nx >= w or ny >= h or not src[nx, ny]:
                    dst[x, y] = 255
                    break
    return out


def subtract(a, b):
    w, h = a.size
    pa, pb = a.load(), b.load()
    out = Image.new("L", (w, h), 0)
    po = out.load()
    for y in range(h):
        for x in range(w):
            if pa[x, y] and not pb[x, y]:
                po[x, y] = 255
    return out


def rows(mask, keep):
    """mask restricted to the rows y for which keep(y) is true."""
    out = mask.copy()
    d = ImageDraw.Draw(out)
    for y in range(mask.size[1]):
        if not keep(y):
            d.line([(0, y), (mask.size[0], y)], fill=0)
    return out


def supersampled(size, paint):
    """Coverage mask of size (w, h) from paint(draw, u), drawn SS times larger.

    u(v) maps design units (24 per glyph side) to supersampled pixels.
    """
    w, h = (size, size) if isinstance(size, int) else size
    big = Image.new("L", (w * SS, h * SS), 0)
    scale = min(w, h) * SS / 24.0

    def u(v):
        return v * scale

    paint(ImageDraw.Draw(big), u)
    return big.reduce(SS)


def threshold(mask):
    return mask.point(lambda v: 255 if v >= 128 else 0)


def paint(img, fill, mask, at=(0, 0)):
    """Lay fill (a colour or an image) over img through mask."""
    if isinstance(fill, tuple):
        fill = Image.new("RGB", mask.size, fill)
    img.paste(fill, at, mask)


def cut(img, shape):
    """Everything outside shape becomes exactly magenta."""
    key = Image.new("RGB", img.size, skin.MAGENTA)
    return Image.composite(img, key, shape)


# --------------------------------------------------------------------------
# Glyphs: each returns a list of layers (colour key or colour, mask)


def _stroke_line(d, u, pts, width):
    d.line([(u(x), u(y)) for x, y in pts], fill=255, width=max(1, round(u(width))),
           joint="curve")
    r = u(width) / 2
    for x, y in (pts[0], pts[-1]):
        d.ellipse([u(x) - r, u(y) - r, u(x) + r, u(y) + r], fill=255)


def _ring(d, u, cx, cy, r, width):
    d.ellipse([u(cx - r), u(cy - r), u(cx + r), u(cy + r)], fill=255)
    ri = r - width
    d.ellipse([u(cx - ri), u(cy - ri), u(cx + ri), u(cy + ri)], fill=0)


def _disc(d, u, cx, cy, r, fill=255):
    d.ellipse([u(cx - r), u(cy - r), u(cx + r), u(cy + r)], fill=fill)


def glyph_house(size):
    def p(d, u):
        _stroke_line(d, u, [(3.5, 12.5), (12, 4.5), (20.5, 12.5)], 2.2)
        _stroke_line(d, u, [(6.5, 11), (6.5, 19.5), (17.5, 19.5), (17.5, 11)], 2.2)
        d.rectangle([u(10.4), u(13.6), u(13.6), u(19.5)], fill=255)
    return [("glyph", supersampled(size, p))]


def glyph_info(size):
    def p(d, u):
        _ring(d, u, 12, 12, 9.6, 2.0)
        _disc(d, u, 12, 7.4, 1.5)
        d.rectangle([u(10.9), u(10.2), u(13.1), u(17.2)], fill=255)
    return [("glyph", supersampled(size, p))]


def glyph_gear(size):
    def p(d, u):
        cx = cy = 12
        for k in range(8):
            a = k * math.pi / 4
            ca, sa = math.cos(a), math.sin(a)
            hw, r0, r1 = 2.0, 5.0, 10.4
            pts = []
            for r, s in ((r0, -hw), (r1, -hw), (r1, hw), (r0, hw)):
                pts.append((u(cx + r * ca - s * sa), u(cy + r * sa + s * ca)))
            d.polygon(pts, fill=255)
        _disc(d, u, cx, cy, 7.6)
        _disc(d, u, cx, cy, 3.2, fill=0)
    return [("glyph", supersampled(size, p))]


def _badge(size, char):
    def disc(d, u):
        _disc(d, u, 12, 12, 11.5)

    f = font("sans-bold", round(size * 0.72) * SS)

    def mark(d, u):
        d.text((u(12), u(12.6)), char, font=f, fill=255, anchor="mm")
    return [(skin.ACCENT, supersampled((size, size), disc)),
            (skin.BOX_COLOURS["mark"], supersampled((size, size), mark))]


def glyph_question(size):
    return _badge(size, "?")


def glyph_info_badge(size):
    return _badge(size, "i")


def glyph_add_program(size):
    def window(d, u):
        d.rounded_rectangle([u(1.5), u(3), u(19.5), u(18.5)], radius=u(1.5), fill=255)
        d.rectangle([u(3), u(7.5), u(18), u(17)], fill=0)

    def badge(d, u):
        _disc(d, u, 17.5, 17.5, 6.2)

    def plus(d, u):
        d.rectangle([u(16.6), u(14), u(18.4), u(21)], fill=255)
        d.rectangle([u(14), u(16.6), u(21), u(18.4)], fill=255)

    def gap(d, u):
        _disc(d, u, 17.5, 17.5, 7.6)

    s = (size, size)
    # the window outline stops short of the badge, leaving a ring of panel
    win = ImageChops.subtract(supersampled(s, window), supersampled(s, gap))
    return [(skin.GLYPH_LIGHT, win), (skin.ACCENT, supersampled(s, badge)),
            (skin.BOX_COLOURS["mark"], supersampled(s, plus))]


def _logo_mark(stroke):
    """The closed eye: a lowered lid with three lashes."""
    def p(d, u):
        # the lid: lower half of an ellipse; lashes along its outward normals
        cx, cy, rx, ry = 12, 9.2, 7.6, 5.0
        pts = [(cx + rx * math.cos(t), cy + ry * math.sin(t))
               for t in [math.pi * i / 24 for i in range(25)]]
        _stroke_line(d, u, pts, stroke)
        for t in (math.pi * 0.25, math.pi * 0.5, math.pi * 0.75):
            x0, y0 = cx + rx * math.cos(t), cy + ry * math.sin(t)
            nx, ny = math.cos(t) * ry, math.sin(t) * rx  # outward normal
            n = math.hypot(nx, ny)
            length = 3.6
            _stroke_line(d, u, [(x0, y0), (x0 + nx / n * length, y0 + ny / n * length)],
                         stroke)
    return p


def pixel_mask(art):
    """Mask from a picture in text: "#" full, "+" half, anything else empty."""
    lines = art.strip("\n").split("\n")
    m = Image.new("L", (len(lines[0]), len(lines)), 0)
    for y, line in enumerate(lines):
        for x, ch in enumerate(line):
            m.putpixel((x, y), {"#": 255, "+": 128}.get(ch, 0))
    return m


def _logo(size, stroke):
    c = skin.LOGO_COLOURS
    s = (size, size)

    def tile(d, u):
        d.rounded_rectangle([0, 0, u(24) - 1, u(24) - 1], radius=u(5), fill=255)

    grad = Image.new("RGB", s)
    gd = ImageDraw.Draw(grad)
    for y in range(size):
        gd.line([(0, y), (size, y)], fill=mix(c["top"], c["bottom"], y / max(1, size - 1)))
    if size == 16:
        mark = pixel_mask(skin.LOGO_16)
    else:
        mark = supersampled(s, _logo_mark(stroke))
    return [(grad, supersampled(s, tile)), (c["mark"], mark)]


def glyph_logo(size):
    return _logo(size, 2.2)


def glyph_logo_bold(size):
    return _logo(size, 2.8)


def glyph_close(size):
    def p(d, u):
        _stroke_line(d, u, [(6.5, 6.5), (17.5, 17.5)], 2.4)
        _stroke_line(d, u, [(17.5, 6.5), (6.5, 17.5)], 2.4)
    return [("glyph", supersampled(size, p))]


def glyph_minimize(size):
    def p(d, u):
        d.rectangle([u(6), u(14.5), u(18), u(17)], fill=255)
    return [("glyph", supersampled(size, p))]


GLYPHS = {
    "house": glyph_house, "info": glyph_info, "gear": glyph_gear,
    "question": glyph_question, "info_badge": glyph_info_badge,
    "add_program": glyph_add_program, "logo": glyph_logo,
    "logo_bold": glyph_logo_bold, "close": glyph_close,
    "minimize": glyph_minimize,
}


def draw_glyph(img, name, x, y, size, colours=None, crisp=False):
    """Composite a glyph's layers onto img at (x, y).

    crisp: decide every pixel (for glyphs laid over magenta).
    """
    layers = GLYPHS[name](size)
    for fill, mask in layers:
        if isinstance(fill, str):
            fill = colours[fill]
        if crisp:
            mask = threshold(mask)
        paint(img, fill, mask, (x, y))


# --------------------------------------------------------------------------
# Backgrounds


def frame(w, h, panel):
    """The window: title band, frame, panel body, corners cut in magenta."""
    f = skin.FRAME
    r, band, bw = f["radius"], f["band"], f["border"]
    frame_c = lighter(panel)
    img = Image.new("RGB", (w, h), frame_c)
    d = ImageDraw.Draw(img)

    # body: the panel inside the frame, its bottom corners following the
    # outer ones
    body = rounded_mask(w - 2 * bw, h - band - bw, r - bw,
                        corners=(False, False, True, True))
    paint(img, panel, body, (bw, band))

    # the band's shadow, one step below the panel
    d.line([(1, band - 1), (w - 2, band - 1)], fill=darker(panel, 2))

    shape = rounded_mask(w, h, r)
    outline = boundary(shape)
    inner = boundary(subtract(shape, outline))
    # highlight along the top (and up the top corners), shade along the bottom
    paint(img, lighter(panel, 4), rows(inner, lambda y: y < r // 2 + 1))
    paint(img, darker(panel, 1), rows(inner, lambda y: y > h - r // 2 - 2))
    paint(img, darker(panel, 6), outline)
    return cut(img, shape)


def draw_field(img, x, y, w, h):
    """White field for an edit or list box at (x, y, w, h), ring outside it."""
    d = ImageDraw.Draw(img)
    d.rectangle([x - 1, y - 1, x + w, y + h], outline=skin.FIELD_RING)
    d.rectangle([x, y, x + w - 1, y + h - 1], fill=skin.EDIT)


def render_background(bg):
    w, h = bg["size"]
    panel = panel_colour(bg["panel"])
    img = frame(w, h, panel)
    band_c = lighter(panel)
    f = skin.FRAME

    style, title = bg["title"]
    draw_text(img, style, bg.get("title_x", f["title_x"]), f["title_cy"], title, band_c)
    if "logo" in bg:
        lx, ly = bg["logo"]
        draw_glyph(img, "logo", lx, ly, 16)

    d = ImageDraw.Draw(img)
    rule_c = lighter(panel, 3)
    for item in bg["items"]:
        kind = item[0]
        if kind == "text":
            _, style, x, cy, text = item
            draw_text(img, style, x, cy, text, panel)
        elif kind == "lines":
            _, style, x, cy, lines = item
            top = cy - skin.LINE_PITCH * (len(lines) - 1) / 2
            for i, line in enumerate(lines):
                draw_text(img, style, x, top + i * skin.LINE_PITCH, line, panel)
        elif kind == "heading":
            _, style, x, cy, text, x_end = item
            draw_text(img, style, x, cy, text, panel)
            d.line([(x, cy + 10), (x_end - 1, cy + 10)], fill=rule_c)
        elif kind == "field":
            draw_field(img, *item[1:])
        elif kind == "rule":
            _, x0, x1, y = item
            d.line([(x0, y), (x1 - 1, y)], fill=rule_c)
        elif kind == "glyph":
            _, name, x, y, size = item
            draw_glyph(img, name, x, y, size)
        else:
            raise ValueError(f"unknown item {item!r} in {bg['name']}")
    return img


# --------------------------------------------------------------------------
# Buttons and boxes


def render_button(size, state, scheme, glyph):
    w, h = size
    c = skin.BUTTON_SCHEMES[scheme][state]
    shape = rounded_mask(w, h, skin.BUTTON_RADIUS)
    img = Image.new("RGB", (w, h), c["face"])
    inner = boundary(subtract(shape, boundary(shape)))
    # a lit top edge; pressed faces are shaded at the top instead (sunk in)
    paint(img, c["top"], rows(inner, lambda y: y <= 1))
    paint(img, c["border"], boundary(shape))
    if glyph:
        g = 24
        dx = 1 if state == "pressed" else 0
        draw_glyph(img, glyph, (w - g) // 2 + dx, (h - g) // 2 + dx, g,
                   colours={"glyph": c["glyph"]})
    return cut(img, shape)


def render_frame_button(glyph, state):
    w, h = skin.FRAME_BUTTON_SIZE
    c = skin.FRAME_BUTTON_COLOURS[state]
    g = skin.FRAME_GLYPH_SIZE
    at = ((w - g) // 2, (h - g) // 2)
    if c["fill"] is None:
        # bare glyph over magenta: no soft edges
        img = Image.new("RGB", (w, h), skin.MAGENTA)
        draw_glyph(img, glyph, *at, g, colours={"glyph": c["glyph"]}, crisp=True)
        return img
    shape = rounded_mask(w, h, skin.BUTTON_RADIUS, corners=(False, False, True, True))
    img = Image.new("RGB", (w, h), c["fill"])
    draw_glyph(img, glyph, *at, g, colours={"glyph": c["glyph"]})
    return cut(img, shape)


def render_check(on):
    w, h = skin.CHECK_SIZE
    c = skin.BOX_COLOURS
    img = Image.new("RGB", (w, h), skin.PANEL)
    d = ImageDraw.Draw(img)
    box = [0, 0, w - 1, h - 1]
    if on:
        d.rounded_rectangle(box, radius=2, fill=c["on"])

        def mark(dd, u):
            _stroke_line(dd, u, [(5, 12.5), (10, 17.5), (19, 6.5)], 3.4)
        paint(img, c["mark"], supersampled((w, h), mark))
    else:
        d.rounded_rectangle(box, radius=2, fill=c["well"], outline=c["ring"])
    return img


def render_radio(on):
    w, h = skin.RADIO_SIZE
    c = skin.BOX_COLOURS
    img = Image.new("RGB", (w, h), skin.PANEL)
    # circle of diameter 13 centred in the 15 x 14 box (x 1..14, y 0.5..13.5)
    cx, cy, r = 7.5, 7.0, 6.5

    def disc(rad):
        def p(d, u):
            s = SS
            d.ellipse([(cx - rad) * s, (cy - rad) * s, (cx + rad) * s, (cy + rad) * s],
                      fill=255)
        return p

    ring_c = c["on"] if on else c["ring"]
    paint(img, ring_c, supersampled((w, h), disc(r)))
    paint(img, c["well"], supersampled((w, h), disc(r - 1.2)))
    if on:
        paint(img, c["on"], supersampled((w, h), disc(3.2)))
    return img


def render_edit_border():
    e = skin.EDIT_BORDER
    w, h = e["size"]
    img = Image.new("RGB", (w, h), e["inner"])
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, w - 1, h - 1], outline=e["ring"])
    for p in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
        img.putpixel(p, e["corner"])
    return img


# --------------------------------------------------------------------------
# Icons


def render_icon_image(glyph, size):
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    for fill, mask in GLYPHS[glyph](size):
        layer = Image.new("RGBA", (size, size), (0, 0, 0, 0))
        if isinstance(fill, tuple):
            fill = Image.new("RGB", (size, size), fill)
        layer.paste(fill.convert("RGBA"), (0, 0))
        layer.putalpha(mask)
        img = Image.alpha_composite(img, layer)
    return img


def ico_bytes(images):
    """An .ico of 32-bit DIB images (alpha plus an AND mask for old systems)."""
    header = struct.pack("<HHH", 0, 1, len(images))
    entries, blobs = b"", b""
    offset = 6 + 16 * len(images)
    for im in images:
        w, h = im.size
        px = im.load()
        xor = bytearray()
        for y in range(h - 1, -1, -1):
            for x in range(w):
                r, g, b, a = px[x, y]
                xor += bytes((b, g, r, a) if a else (0, 0, 0, 0))
        stride = ((w + 31) // 32) * 4
        andm = bytearray()
        for y in range(h - 1, -1, -1):
            row = bytearray(stride)
            for x in range(w):
                if px[x, y][3] < 128:
                    row[x // 8] |= 0x80 >> (x % 8)
            andm += row
        bih = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0,
                          len(xor) + len(andm), 0, 0, 0, 0)
        blob = bih + bytes(xor) + bytes(andm)
        entries += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32,
                               len(blob), offset)
        offset += len(blob)
        blobs += blob
    return header + entries + blobs


# --------------------------------------------------------------------------
# The whole set


def artwork():
    """(id, file name, kind, image or bytes) for everything, in id order."""
    out = []
    for bg in skin.BACKGROUNDS:
        out.append((bg["id"], f"{bg['id']}_{bg['name']}.bmp", "BITMAP",
                    render_background(bg)))
    for rid, name, glyph, state in skin.FRAME_BUTTONS:
        out.append((rid, f"{rid}_{name}.bmp", "BITMAP", render_frame_button(glyph, state)))
    for ids, name, size, scheme, glyph in skin.BUTTON_SETS:
        for rid, state in zip(ids, ("normal", "hover", "pressed")):
            out.append((rid, f"{rid}_{name}_{state}.bmp", "BITMAP",
                        render_button(size, state, scheme, glyph)))
    for rid, name, on in skin.CHECK_BOXES:
        out.append((rid, f"{rid}_{name}.bmp", "BITMAP", render_check(on)))
    for rid, name, on in skin.RADIO_BOXES:
        out.append((rid, f"{rid}_{name}.bmp", "BITMAP", render_radio(on)))
    e = skin.EDIT_BORDER
    out.append((e["id"], f"{e['id']}_{e['name']}.bmp", "BITMAP", render_edit_border()))
    for rid, name, glyph in skin.ICONS:
        imgs = [render_icon_image(glyph, s) for s in skin.ICON_SIZES]
        out.append((rid, f"{rid}_{name}.ico", "ICON", ico_bytes(imgs)))
    out.sort(key=lambda t: t[0])
    ids = [t[0] for t in out]
    dup = {i for i in ids if ids.count(i) > 1}
    if dup:
        sys.exit(f"render.py: resource ids used twice: {sorted(dup)}")
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.normpath(os.path.join(here, "..", "..", "resources", "artwork"))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", default=default_out, help="output folder")
    args = ap.parse_args()

    for name, path in skin.FONTS.items():
        if not os.path.isfile(path):
            sys.exit(f"render.py: font {path} ({name}) is missing "
                     f"(install it with: bash scripts/setup.sh)")

    os.makedirs(args.out, exist_ok=True)
    rc = ["// Generated by scripts/artwork/render.py from scripts/artwork/skin.py;",
          "// edit those and run `make artwork`, not this file."]
    for rid, fname, kind, data in artwork():
        path = os.path.join(args.out, fname)
        if kind == "ICON":
            with open(path, "wb") as fh:
                fh.write(data)
        else:
            assert data.mode == "RGB"
            data.save(path, "BMP")
        rc.append(f'{rid} {kind} "artwork/{fname}"')
    with open(os.path.join(args.out, "artwork.rc"), "w", newline="\n") as fh:
        fh.write("\n".join(rc) + "\n")


if __name__ == "__main__":
    main()
