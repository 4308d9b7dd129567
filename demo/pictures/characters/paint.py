# Draws the sample game's character pictures (300 x 500, alpha at the edges) into the
# folder given: python3 paint.py demo/pictures/characters. Plain Python, no libraries.
import math, os, sys

sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
import painting

W, H = 300, 500
SS = 2

def ell(x, y, cx, cy, rx, ry):
    return ((x-cx)/rx)**2 + ((y-cy)/ry)**2 <= 1.0
def trap(x, y, y0, y1, l0, r0, l1, r1):
    if y < y0 or y > y1: return False
    t = (y-y0)/(y1-y0)
    return l0 + (l1-l0)*t <= x <= r0 + (r1-r0)*t
def rect(x, y, l, t, r, b):
    return l <= x <= r and t <= y <= b
def ring(x, y, cx, cy, r0, r1):
    d = math.hypot(x-cx, y-cy)
    return r0 <= d <= r1

def hexc(s):
    return tuple(int(s[i:i+2], 16) for i in (0, 2, 4))

SKIN = hexc('FCE3D0'); BLUSH = hexc('F4A8A8'); EYE = hexc('3A2418'); WHITE = hexc('FFFFFF'); MOUTH = hexc('B04848')

def figure(char, costume, face):
    hair = hexc('8A5232') if char == 'mina' else hexc('2A2430')
    if costume == 'uniform':
        top, skirt, ribbon = hexc('F4F4F8'), hexc('2A3560'), hexc('C03040') if char == 'mina' else hexc('3050C0')
    elif costume == 'casual':
        top, skirt, ribbon = hexc('E8D2A8'), hexc('8A5A3C'), hexc('E8D2A8')
    else:  # apron
        top, skirt, ribbon = hexc('F4F4F8'), hexc('2A3560'), hexc('3050C0')
    def paint(x, y):
        c = None
        # hair behind the head
        if char == 'mina':
            if ell(x, y, 150, 125, 78, 92) or trap(x, y, 125, 300, 74, 226, 84, 216): c = hair
        else:
            if ell(x, y, 150, 118, 70, 78) or ell(x, y, 226, 150, 26, 80): c = hair
        # arms, neck, body, skirt
        if ell(x, y, 78, 300, 20, 80) or ell(x, y, 222, 300, 20, 80): c = top
        if ell(x, y, 76, 386, 14, 14) or ell(x, y, 224, 386, 14, 14): c = SKIN
        if rect(x, y, 136, 178, 164, 232): c = SKIN
        if trap(x, y, 222, 380, 82, 218, 100, 200) or ell(x, y, 150, 236, 70, 24): c = top
        if trap(x, y, 370, 500, 96, 204, 62, 238): c = skirt
        if costume == 'apron' and (trap(x, y, 262, 470, 112, 188, 92, 208)):
            c = WHITE
            if not trap(x, y, 266, 466, 116, 184, 96, 204): c = hexc('F08CA8')
        # collar ribbon
        if trap(x, y, 226, 252, 136, 164, 128, 172) and costume != 'casual': c = ribbon
        # head
        if ell(x, y, 150, 122, 56, 64): c = SKIN
        # bangs
        if ell(x, y, 150, 86, 62, 40) and y < 104 + 6*math.sin(x/9.0): c = hair
        # face
        if face == 'normal':
            if ell(x, y, 128, 124, 7, 10) or ell(x, y, 172, 124, 7, 10): c = EYE
            if ell(x, y, 126, 120, 2.5, 3) or ell(x, y, 170, 120, 2.5, 3): c = WHITE
            if rect(x, y, 143, 158, 157, 161): c = MOUTH
        else:
            if (ring(x, y, 128, 130, 6, 9) or ring(x, y, 172, 130, 6, 9)) and y < 129: c = EYE
            if ell(x, y, 116, 146, 10, 5) or ell(x, y, 184, 146, 10, 5):
                c = tuple((a + b) // 2 for a, b in zip(SKIN, BLUSH))
            if ring(x, y, 150, 148, 9, 12.5) and y > 152: c = MOUTH
        return c
    return painting.render(paint, W, H, SS)

for char, costume in [('mina', 'uniform'), ('mina', 'casual'), ('saki', 'uniform'), ('saki', 'apron')]:
    for face in ['normal', 'smile']:
        painting.write_png(sys.argv[1] + '/%s-%s-%s.png' % (char, costume, face), figure(char, costume, face), W, H)
