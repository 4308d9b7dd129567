# Draws the program's pictures into the folder given: python3 paint.py FOLDER.
# 113.png: the About box's banner that opens the title's web page (200 x 40): the
# restaurant's plate on the left, chevrons leading to a globe on the right. Plain Python, no libraries.
import math, struct, sys, zlib

SS = 4  # samples per pixel along each axis

def hexc(s):
    return tuple(int(s[i:i + 2], 16) for i in (0, 2, 4))

def png(path, w, h, pixels):
    raw = b''.join(b'\0' + bytes(c for p in pixels[y * w:(y + 1) * w] for c in p) for y in range(h))
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) +
                chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))

def in_round_rect(x, y, l, t, r, b, rad):
    cx = min(max(x, l + rad), r - rad)
    cy = min(max(y, t + rad), b - rad)
    return (x - cx) ** 2 + (y - cy) ** 2 <= rad * rad and l <= x <= r and t <= y <= b

def on_ring(x, y, cx, cy, r0, r1):
    d = math.hypot(x - cx, y - cy)
    return r0 <= d <= r1

def banner(x, y):
    """Colour (r, g, b, a) at a sample point, or None outside the banner."""
    W, H = 200.0, 40.0
    if not in_round_rect(x, y, 0.5, 0.5, W - 0.5, H - 0.5, 7):
        return None
    top, bottom = hexc('8C2430'), hexc('C4563A')
    t = y / H
    c = tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3))
    cream, dark = hexc('FAF0E1'), hexc('6A1822')
    if not in_round_rect(x, y, 2, 2, W - 2, H - 2, 5.5):
        c = hexc('E8B890')  # a light edge
    # the plate: a cream ring around a cream plate with a red rim
    if on_ring(x, y, 22, 20, 13, 15.5):
        c = cream
    elif math.hypot(x - 22, y - 20) < 10.5:
        c = cream if math.hypot(x - 22, y - 20) < 8.5 else hexc('B4283A')
    # chevrons leading from the plate to the globe
    for cx in (58, 78, 98, 118, 138):
        if abs(y - 20) <= 8 and abs(x - (cx + (8 - abs(y - 20)) * 0.9)) <= 1.8:
            c = hexc('F0C8A0')
    # the globe: outline, equator, two meridians
    gx, gy, gr = 176, 20, 13
    d = math.hypot(x - gx, y - gy)
    if d <= gr + 1.2:
        if gr - 1.2 <= d:
            c = cream
        elif abs(y - gy) < 0.9 or abs(x - gx) < 0.9:
            c = cream
        elif abs(((x - gx) / (gr * 0.5)) ** 2 + ((y - gy) / gr) ** 2 - 1) < 0.12:
            c = cream
        elif abs(abs(y - gy) - gr * 0.5) < 0.8:
            c = cream
        else:
            c = dark
    return c + (255,)

def paint(w, h, colour_at):
    pixels = []
    for py in range(h):
        for px in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    c = colour_at(px + (sx + 0.5) / SS, py + (sy + 0.5) / SS)
                    if c is None:
                        continue
                    a = c[3] / 255.0
                    for i in range(3):
                        acc[i] += c[i] * a
                    acc[3] += a
            n = SS * SS
            alpha = acc[3] / n
            if alpha <= 0:
                pixels.append((0, 0, 0, 0))
            else:
                pixels.append(tuple(int(round(acc[i] / acc[3])) for i in range(3)) + (int(round(alpha * 255)),))
    return pixels

if __name__ == '__main__':
    folder = sys.argv[1]
    png(folder + '/113.png', 200, 40, paint(200, 40, banner))
