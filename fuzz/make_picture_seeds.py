#!/usr/bin/env python3
"""Writes a small seed corpus for fuzz_picture_reader_fuzz: Windows and enhanced metafiles
with the records the players handle (pens, brushes, fonts, text, polylines, polypolygons,
regions, bitmaps, paths, transforms), BMPs (24-bit, palette, run-length), an icon and,
when ImageMagick's convert is installed, baseline and progressive JPEGs.

    fuzz/make_picture_seeds.py corpus/
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile


def u16(*v):
    return struct.pack("<%dH" % len(v), *[x & 0xFFFF for x in v])


def i16(*v):
    return struct.pack("<%dh" % len(v), *v)


def u32(*v):
    return struct.pack("<%dI" % len(v), *[x & 0xFFFFFFFF for x in v])


def i32(*v):
    return struct.pack("<%di" % len(v), *v)


# ---- BMP ----

def dib_24(w, h):
    row = bytearray()
    rows = bytearray()
    for y in range(h):
        row = bytearray()
        for x in range(w):
            row += bytes(((x * 40) & 255, (y * 60) & 255, 128))
        while len(row) % 4:
            row.append(0)
        rows += row
    header = u32(40) + i32(w, h) + u16(1, 24) + u32(0, len(rows), 2835, 2835, 0, 0)
    return header, bytes(rows)


def bmp(header, palette, bits):
    off = 14 + len(header) + len(palette)
    return b"BM" + u32(off + len(bits), 0, off) + header + palette + bits


def bmp_seeds():
    h, bits = dib_24(5, 3)
    yield "plain24.bmp", bmp(h, b"", bits)
    pal = b"".join(bytes((i * 60, 255 - i * 60, i * 30, 0)) for i in range(4))
    rows = b"".join(bytes((0, 1, 2, 3)) for _ in range(4))
    yield "pal8.bmp", bmp(u32(40) + i32(4, -4) + u16(1, 8) + u32(0, len(rows), 0, 0, 4, 0), pal, rows)
    rle = bytes((3, 1, 0, 3, 1, 2, 3, 0, 0, 2, 2, 1, 0, 0, 0, 1))
    yield "rle8.bmp", bmp(u32(40) + i32(4, 3) + u16(1, 8) + u32(1, len(rle), 0, 0, 4, 0), pal, rle)
    rle4 = bytes((4, 0x12, 0, 0, 0, 3, 0x34, 0x50, 0, 2, 1, 0, 0, 0, 2, 0x77, 0, 1))
    yield "rle4.bmp", bmp(u32(40) + i32(5, 3) + u16(1, 4) + u32(2, len(rle4), 0, 0, 4, 0), pal, rle4)
    mono = b"".join(bytes((0b10100000, 0, 0, 0)) for _ in range(3))
    yield "mono.bmp", bmp(u32(40) + i32(3, 3) + u16(1, 1) + u32(0, len(mono), 0, 0, 2, 0),
                          bytes((0, 0, 0, 0, 255, 255, 255, 0)), mono)
    # An icon: one 4 x 4 32-bit image with its AND mask.
    w = 4
    xor = b"".join(bytes((x * 60, y * 60, 200, 255 if x != y else 0)) for y in range(w) for x in range(w))
    mask = bytes(4 * w)
    dib = u32(40) + i32(w, 2 * w) + u16(1, 32) + u32(0, len(xor) + len(mask), 0, 0, 0, 0) + xor + mask
    yield "icon.ico", u16(0, 1, 1) + bytes((w, w, 0, 0)) + u16(1, 32) + u32(len(dib), 22) + dib


# ---- WMF ----

def wmr(func, params=b""):
    if len(params) % 2:
        params += b"\0"
    return u32(3 + len(params) // 2) + u16(func) + params


def wmf(records, placeable=True):
    body = b"".join(records) + wmr(0x0000)
    words = (18 + len(body)) // 2
    maxrec = max(len(r) // 2 for r in records) if records else 3
    header = u16(1, 9, 0x0300) + u32(words) + u16(8) + u32(maxrec) + u16(0)
    out = header + body
    if placeable:
        p = u32(0x9AC6CDD7) + u16(0) + i16(0, 0, 200, 150) + u16(144) + u32(0)
        checksum = 0
        for k in range(0, 20, 2):
            checksum ^= struct.unpack_from("<H", p, k)[0]
        out = p + u16(checksum) + out
    return out


def wmf_logfont(height, face):
    name = face.encode("cp1250")[:31] + b"\0"
    name += b"\0" * (32 - len(name))
    return i16(height, 0, 0, 0, 400) + bytes((0, 0, 0, 0, 0, 0, 0, 0)) + name


def wmf_seeds():
    setup = [
        wmr(0x0103, i16(8)),                          # SETMAPMODE anisotropic
        wmr(0x020B, i16(0, 0)),                       # SETWINDOWORG
        wmr(0x020C, i16(150, 200)),                   # SETWINDOWEXT
        wmr(0x020D, i16(0, 0)),                       # SETVIEWPORTORG
        wmr(0x020E, i16(300, 400)),                   # SETVIEWPORTEXT
    ]
    objects = [
        wmr(0x02FA, u16(0) + i16(3, 0) + u32(0x0000FF)),        # CREATEPENINDIRECT
        wmr(0x02FC, u16(0) + u32(0x00FF00) + u16(0)),           # CREATEBRUSHINDIRECT
        wmr(0x02FB, wmf_logfont(-14, "Arial")),                  # CREATEFONTINDIRECT
        wmr(0x012D, u16(0)), wmr(0x012D, u16(1)), wmr(0x012D, u16(2)),   # SELECTOBJECT
    ]
    shapes = [
        wmr(0x041B, i16(60, 80, 10, 10)),                       # RECTANGLE
        wmr(0x0418, i16(140, 190, 90, 120)),                    # ELLIPSE
        wmr(0x0325, i16(4, 10, 10, 50, 90, 120, 20, 190, 140)),  # POLYLINE
        wmr(0x0324, i16(3, 20, 100, 60, 140, 10, 140)),         # POLYGON
        wmr(0x0538, i16(2, 3, 3, 0, 0, 20, 0, 0, 20, 30, 30, 50, 30, 30, 50)),   # POLYPOLYGON
        wmr(0x0817, i16(10, 10, 50, 50, 10, 150, 100, 140, 90, 180)),          # ARC
        wmr(0x061C, i16(8, 8, 130, 40, 170, 60)),               # ROUNDRECT
        wmr(0x0214, i16(5, 5)), wmr(0x0213, i16(100, 120)),     # MOVETO, LINETO
        wmr(0x0106, i16(1)), wmr(0x0102, i16(2)),               # SETPOLYFILLMODE, SETBKMODE
        wmr(0x0209, u32(0x202020)), wmr(0x0201, u32(0xFFFFFF)),  # SETTEXTCOLOR, SETBKCOLOR
        wmr(0x012E, u16(24)),                                   # SETTEXTALIGN
    ]
    text = b"Obw\xf3d 12"
    texts = [
        wmr(0x0521, i16(len(text)) + text + i16(40, 20)),                       # TEXTOUT
        wmr(0x0A32, i16(60, 30, len(text), 4) + i16(25, 55, 75, 165) + text
            + i16(*([8] * len(text)))),                                         # EXTTEXTOUT, clipped
    ]
    header, bits = dib_24(3, 2)
    dib = header + bits
    bitmaps = [
        wmr(0x0F43, u32(0x00CC0020) + u16(0) + i16(2, 3, 0, 0, 40, 60, 100, 100) + dib),   # STRETCHDIB
        wmr(0x0B41, u32(0x00CC0020) + i16(2, 3, 0, 0, 20, 30, 120, 120) + dib),           # DIBSTRETCHBLT
        wmr(0x0142, u16(0) + dib),                                                         # DIBCREATEPATTERNBRUSH
    ]
    clips = [
        wmr(0x001E),                                    # SAVEDC
        wmr(0x0416, i16(140, 180, 20, 20)),             # INTERSECTCLIPRECT
        wmr(0x0415, i16(60, 60, 40, 40)),               # EXCLUDECLIPRECT
        wmr(0x041B, i16(150, 200, 0, 0)),
        wmr(0x0127, i16(-1)),                           # RESTOREDC
        wmr(0x01F0, u16(0)),                            # DELETEOBJECT
    ]
    yield "shapes.wmf", wmf(setup + objects + shapes)
    yield "text.wmf", wmf(setup + objects + shapes[-5:] + texts)
    yield "bitmaps.wmf", wmf(setup + bitmaps + [wmr(0x012D, u16(0)), wmr(0x041B, i16(100, 100, 0, 0))])
    yield "clips.wmf", wmf(setup + objects + clips)
    yield "all_standard.wmf", wmf(setup + objects + shapes + texts + bitmaps + clips, placeable=False)


# ---- EMF ----

def emr(kind, body=b""):
    while len(body) % 4:
        body += b"\0"
    return u32(kind, 8 + len(body)) + body


def emf(records):
    body = b"".join(records) + emr(14, u32(0, 0, 20))   # EOF
    desc = "Tarvok\0seed\0\0\0".encode("utf-16-le")   # a whole number of 32-bit words
    n = len(records) + 2
    header_size = 108 + len(desc)
    size = header_size + len(body)
    head = (u32(1, header_size) + i32(0, 0, 199, 149) + i32(0, 0, 5291, 3969)
            + u32(0x464D4520, 0x10000, size, n) + u16(8, 0) + u32(len(desc) // 2, 108, 0)
            + i32(1024, 768, 320, 240) + u32(0, 0, 0) + i32(320000, 240000))
    return head + desc + body


def points32(*p):
    return i32(*p)


def emf_seeds():
    setup = [
        emr(17, u32(8)),                                # SETMAPMODE anisotropic
        emr(9, i32(200, 150)),                          # SETWINDOWEXTEX
        emr(10, i32(0, 0)),                             # SETWINDOWORGEX
        emr(11, i32(400, 300)),                         # SETVIEWPORTEXTEX
        emr(12, i32(0, 0)),                             # SETVIEWPORTORGEX
    ]
    objects = [
        emr(38, u32(1) + u32(0) + i32(3, 0) + u32(0xFF0000)),          # CREATEPEN
        emr(39, u32(2) + u32(0, 0x00FFFF, 0)),                        # CREATEBRUSHINDIRECT
        emr(37, u32(1)), emr(37, u32(2)),                             # SELECTOBJECT
        emr(95, u32(3) + u32(0, 0, 0, 0, 0) + u32(0x2100, 5, 0x808000, 0, 0)),   # EXTCREATEPEN
        emr(37, u32(3)),
    ]
    face = "Arial".encode("utf-16-le") + b"\0" * (64 - 10)
    font = emr(82, u32(4) + i32(-16, 0, 450, 0, 700) + bytes((1, 0, 0, 0, 0, 0, 0, 0)) + face)
    text = "Wąż 12".encode("utf-16-le")
    n = len(text) // 2
    # EXTTEXTOUTW: bounds, mode, scales, then the text object with its offsets.
    off_text = 8 + 16 + 4 + 8 + 40
    off_dx = off_text + len(text) + (len(text) % 4)
    textout = emr(84, i32(0, 0, 0, 0) + u32(1) + struct.pack("<ff", 1.0, 1.0)
                  + i32(30, 40) + u32(n, off_text, 0) + i32(0, 0, 0, 0) + u32(off_dx)
                  + text + b"\0" * (len(text) % 4) + i32(*([9] * n)))
    shapes = [
        emr(43, i32(10, 10, 60, 80)),                                  # RECTANGLE
        emr(42, i32(90, 10, 190, 60)),                                 # ELLIPSE
        emr(87, i32(0, 0, 0, 0) + u32(4) + i16(10, 100, 60, 140, 90, 100, 190, 140)),   # POLYLINE16
        emr(86, i32(0, 0, 0, 0) + u32(3) + i16(20, 110, 60, 145, 10, 145)),            # POLYGON16
        emr(91, i32(0, 0, 0, 0) + u32(2, 6, 3, 3) + i16(0, 0, 20, 0, 0, 20, 30, 30, 50, 30, 30, 50)),   # POLYPOLYGON16
        emr(88, i32(0, 0, 0, 0) + u32(4) + i16(10, 10, 50, 90, 100, 0, 150, 80)),       # POLYBEZIER16
        emr(45, i32(10, 10, 150, 140, 150, 10, 10, 140)),              # ARC
        emr(47, i32(20, 20, 120, 120, 120, 70, 20, 70)),               # PIE
        emr(44, i32(5, 5, 130, 60, 20, 20)),                           # ROUNDRECT
        emr(27, i32(5, 5)), emr(54, i32(100, 120)),                   # MOVETOEX, LINETO
        emr(19, u32(2)), emr(18, u32(1)),                             # SETPOLYFILLMODE, SETBKMODE
        emr(24, u32(0x202020)), emr(25, u32(0xFFFFFF)),               # SETTEXTCOLOR, SETBKCOLOR
        emr(22, u32(24)),                                             # SETTEXTALIGN
    ]
    path = [
        emr(59),                                                       # BEGINPATH
        emr(27, i32(10, 10)),
        emr(89, i32(0, 0, 0, 0) + u32(3) + i16(100, 10, 100, 100, 10, 100)),   # POLYLINETO16
        emr(61),                                                       # CLOSEFIGURE
        emr(60),                                                       # ENDPATH
        emr(63, i32(0, 0, 0, 0)),                                      # STROKEANDFILLPATH
        emr(59), emr(42, i32(20, 20, 80, 80)), emr(60),
        emr(67, u32(1)),                                               # SELECTCLIPPATH
        emr(43, i32(0, 0, 200, 150)),
    ]
    transforms = [
        emr(33),                                                       # SAVEDC
        emr(35, struct.pack("<6f", 0.8, 0.6, -0.6, 0.8, 50.0, 10.0)),  # SETWORLDTRANSFORM
        emr(43, i32(10, 10, 60, 40)),
        emr(36, struct.pack("<6f", 1.0, 0.0, 0.0, 1.5, 0.0, 0.0) + u32(2)),   # MODIFYWORLDTRANSFORM
        emr(42, i32(10, 10, 60, 40)),
        emr(34, i32(-1)),                                              # RESTOREDC
        emr(30, i32(20, 20, 120, 100)),                                # INTERSECTCLIPRECT
        emr(29, i32(40, 40, 60, 60)),                                  # EXCLUDECLIPRECT
        emr(43, i32(0, 0, 200, 150)),
        emr(40, u32(2)),                                               # DELETEOBJECT
    ]
    header, bits = dib_24(3, 2)
    off_bmi = 80
    stretch = emr(81, i32(0, 0, 0, 0) + i32(10, 10, 0, 0, 3, 2)
                  + u32(off_bmi, len(header), off_bmi + len(header), len(bits), 0, 0x00CC0020)
                  + i32(90, 60) + header + bits)                        # STRETCHDIBITS
    region_data = u32(32, 1, 1, 16) + i32(10, 10, 60, 60) + i32(10, 10, 60, 60)
    fillrgn = emr(71, i32(10, 10, 60, 60) + u32(len(region_data), 2) + region_data)   # FILLRGN
    yield "shapes.emf", emf(setup + objects + shapes)
    yield "text.emf", emf(setup + [font, emr(37, u32(4))] + shapes[-5:] + [textout])
    yield "path.emf", emf(setup + objects + path)
    yield "transforms.emf", emf(setup + objects + transforms)
    yield "bitmap.emf", emf(setup + [stretch, emr(39, u32(2) + u32(0, 0x00FFFF, 0)), fillrgn])


def jpeg_seeds(out):
    convert = shutil.which("convert")
    if not convert:
        return
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "src.ppm")
        w, h = 24, 16
        pixels = bytes(v for y in range(h) for x in range(w) for v in (x * 10, y * 15, 120))
        with open(src, "wb") as f:
            f.write(b"P6 %d %d 255\n" % (w, h) + pixels)
        for name, args in (("baseline.jpg", []), ("progressive.jpg", ["-interlace", "Plane"]),
                           ("grey.jpg", ["-colorspace", "Gray"])):
            subprocess.run([convert, src, "-quality", "80"] + args + [os.path.join(out, name)], check=True)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "corpus"
    os.makedirs(out, exist_ok=True)
    for seeds in (bmp_seeds(), wmf_seeds(), emf_seeds()):
        for name, data in seeds:
            with open(os.path.join(out, name), "wb") as f:
                f.write(data)
    jpeg_seeds(out)


if __name__ == "__main__":
    main()
