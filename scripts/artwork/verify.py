#!/usr/bin/python3
"""Checks a folder of rendered artwork against the rules the program relies on.

    /usr/bin/python3 scripts/artwork/verify.py [DIR]

- every resource id the program loads is there, at its exact size;
- bitmaps are 24-bit BI_RGB, bottom-up (what LoadBitmap expects);
- magenta is exact: no pixel is a near-magenta blend, so the window shape
  and the transparent drawing cut exactly where the artwork says;
- backgrounds are cut only at their rounded corners (a stray magenta pixel
  inside would punch a hole in the window), boxes drawn opaque carry none;
- icons hold 16, 32 and 48 px images of 32 bits;
- artwork.rc names exactly the files that are there.

The sizes below are the program's, written out again on purpose: a change in
skin.py that breaks one of them fails here.
"""
import os
import re
import struct
import sys

from PIL import Image

MAGENTA = (255, 0, 255)

# id: (size, kind); kinds: bg (rounded window), button (magenta corners),
# frame (transparent frame button), opaque (no magenta at all)
BITMAPS = {
    129: ((276, 169), "bg"), 130: ((394, 214), "bg"), 137: ((276, 169), "bg"),
    139: ((341, 245), "bg"), 140: ((394, 521), "bg"), 141: ((276, 169), "bg"),
    142: ((276, 168), "bg"), 143: ((394, 328), "bg"), 181: ((734, 403), "bg"),
    **{i: ((21, 17), "frame") for i in (131, 132, 133, 134, 135, 136)},
    **{i: ((69, 23), "button") for i in (147, 148, 149)},
    **{i: ((67, 25), "button") for i in (144, 145, 146)},
    **{i: ((65, 23), "button") for i in (150, 151, 169)},
    **{i: ((31, 31), "button") for i in (182, 183, 184)},
    **{i: ((45, 38), "button") for i in range(156, 165)},
    165: ((15, 14), "opaque"), 167: ((15, 14), "opaque"),
    166: ((12, 12), "opaque"), 168: ((12, 12), "opaque"),
    138: ((149, 18), "opaque"),
}
ICONS = (128, 170)
ICON_SIZES = {16, 32, 48}
CORNER = 8  # window corner radius


def near_magenta(p):
    r, g, b = p
    return p != MAGENTA and r > 200 and b > 200 and g < 60


def check_bmp(path, size, kind, errors):
    name = os.path.basename(path)
    with open(path, "rb") as fh:
        head = fh.read(54)
    if head[:2] != b"BM":
        errors.append(f"{name}: not a BMP")
        return
    hsize, w, h, planes, bpp, comp = struct.unpack("<IiiHHI", head[14:34])
    if hsize != 40 or bpp != 24 or comp != 0 or planes != 1:
        errors.append(f"{name}: header {hsize}, {bpp} bpp, compression {comp}; "
                      f"want 40, 24 bpp, BI_RGB")
    if h <= 0:
        errors.append(f"{name}: top-down rows; LoadBitmap wants bottom-up")
    if (w, abs(h)) != size:
        errors.append(f"{name}: {w} x {abs(h)}, want {size[0]} x {size[1]}")
        return

    im = Image.open(path).convert("RGB")
    px = im.load()
    w, h = im.size
    magenta = [(x, y) for y in range(h) for x in range(w) if px[x, y] == MAGENTA]
    blends = [(x, y) for y in range(h) for x in range(w) if near_magenta(px[x, y])]
    if blends:
        errors.append(f"{name}: near-magenta pixels, first at {blends[0]}")

    if kind == "opaque" and magenta:
        errors.append(f"{name}: drawn opaque, yet magenta at {magenta[0]}")
    if kind in ("bg", "button"):
        for c in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
            if px[c] != MAGENTA:
                errors.append(f"{name}: corner {c} is not cut out")
    if kind == "bg":
        def in_corner(x, y):
            return min(x, w - 1 - x) < CORNER and min(y, h - 1 - y) < CORNER
        stray = [p for p in magenta if not in_corner(*p)]
        if stray:
            errors.append(f"{name}: magenta inside the window at {stray[0]}")
    if kind == "frame" and len(magenta) == w * h:
        errors.append(f"{name}: entirely transparent")


def check_ico(path, errors):
    name = os.path.basename(path)
    data = open(path, "rb").read()
    reserved, typ, count = struct.unpack_from("<HHH", data, 0)
    if (reserved, typ) != (0, 1):
        errors.append(f"{name}: not an icon file")
        return
    sizes = set()
    for i in range(count):
        w, h, _, _, planes, bpp, length, offset = struct.unpack_from(
            "<BBBBHHII", data, 6 + 16 * i)
        w, h = w or 256, h or 256
        hsize, dw, dh, _, dbpp = struct.unpack_from("<IiiHH", data, offset)
        stride = ((w + 31) // 32) * 4
        want = 40 + w * h * 4 + stride * h
        if bpp != 32 or dbpp != 32 or hsize != 40 or (dw, dh) != (w, 2 * h) \
                or length != want or offset + length > len(data):
            errors.append(f"{name}: image {w} x {h} malformed "
                          f"({bpp}/{dbpp} bpp, {dw} x {dh}, {length} bytes)")
            continue
        alphas = data[offset + 40 + 3:offset + 40 + w * h * 4:4]
        if 0 not in alphas or 255 not in alphas:
            errors.append(f"{name}: image {w} x {h} has no real transparency")
        sizes.add(w)
    if sizes != ICON_SIZES:
        errors.append(f"{name}: sizes {sorted(sizes)}, want {sorted(ICON_SIZES)}")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        here, "..", "..", "resources", "artwork")
    errors = []
    files = sorted(f for f in os.listdir(folder) if f != "artwork.rc")
    by_id = {}
    for f in files:
        m = re.fullmatch(r"(\d+)_[a-z0-9_]+\.(bmp|ico)", f)
        if not m:
            errors.append(f"{f}: not named <id>_<role>.bmp/.ico")
            continue
        by_id.setdefault(int(m.group(1)), []).append(f)

    for rid, (size, kind) in sorted(BITMAPS.items()):
        found = [f for f in by_id.get(rid, []) if f.endswith(".bmp")]
        if len(found) != 1:
            errors.append(f"bitmap {rid}: {len(found)} files")
            continue
        check_bmp(os.path.join(folder, found[0]), size, kind, errors)
    for rid in ICONS:
        found = [f for f in by_id.get(rid, []) if f.endswith(".ico")]
        if len(found) != 1:
            errors.append(f"icon {rid}: {len(found)} files")
            continue
        check_ico(os.path.join(folder, found[0]), errors)
    extra = set(by_id) - set(BITMAPS) - set(ICONS)
    if extra:
        errors.append(f"ids nobody loads: {sorted(extra)}")

    rc_path = os.path.join(folder, "artwork.rc")
    listed = {}
    for line in open(rc_path, encoding="utf-8"):
        m = re.fullmatch(r'(\d+) (BITMAP|ICON) "artwork/([^"]+)"\n', line)
        if m:
            rid, kind, f = int(m.group(1)), m.group(2), m.group(3)
            if rid in listed:
                errors.append(f"artwork.rc: id {rid} twice")
            listed[rid] = f
            if kind != ("ICON" if f.endswith(".ico") else "BITMAP"):
                errors.append(f"artwork.rc: {f} declared as {kind}")
        elif not line.startswith("//"):
            errors.append(f"artwork.rc: unexpected line {line!r}")
    unlisted = sorted(set(files) - set(listed.values()))
    missing = sorted(set(listed.values()) - set(files))
    if unlisted or missing:
        errors.append(f"artwork.rc: files not listed {unlisted}, listed but absent {missing}")

    for e in errors:
        print(f"verify: {e}", file=sys.stderr)
    if errors:
        sys.exit(1)
    print(f"verify: {len(files)} files fine")


if __name__ == "__main__":
    main()
