# What the sample game's picture painters share: supersampled painting of a picture from
# a function of the position, and writing it as an RGBA PNG. Plain Python, no libraries.
import struct, zlib

def render(paint, w, h, ss):
    """Rows of RGBA bytes; paint(x, y) gives an (r, g, b) colour or None (transparent),
    sampled ss x ss times a pixel."""
    rows = []
    for py in range(h):
        row = bytearray()
        for px in range(w):
            r = g = b = a = 0
            for sy in range(ss):
                for sx in range(ss):
                    c = paint(px + (sx + 0.5) / ss, py + (sy + 0.5) / ss)
                    if c: r += c[0]; g += c[1]; b += c[2]; a += 1
            row += bytes((r // a, g // a, b // a, 255 * a // (ss * ss))) if a else b'\0\0\0\0'
        rows.append(bytes(row))
    return rows

def write_png(path, rows, w, h):
    raw = b''.join(b'\0' + r for r in rows)
    def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    png = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) +
           chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))
    open(path, 'wb').write(png)
