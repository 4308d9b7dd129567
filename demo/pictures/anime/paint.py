# Draws the sample game's logo (400 x 120, alpha at the edges) into the folder given:
# python3 paint.py <folder>. Plain Python, no libraries.
import math, os, sys

sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
import painting

W, H = 400, 120
SS = 3

# Letters on a 5 x 7 grid.
FONT = {
    'C': ['.###.', '#...#', '#....', '#....', '#....', '#...#', '.###.'],
    'O': ['.###.', '#...#', '#...#', '#...#', '#...#', '#...#', '.###.'],
    'R': ['####.', '#...#', '#...#', '####.', '#.#..', '#..#.', '#...#'],
    'V': ['#...#', '#...#', '#...#', '#...#', '#...#', '.#.#.', '..#..'],
    'A': ['.###.', '#...#', '#...#', '#####', '#...#', '#...#', '#...#'],
    'N': ['#...#', '##..#', '#.#.#', '#..##', '#...#', '#...#', '#...#'],
    'E': ['#####', '#....', '#....', '####.', '#....', '#....', '#####'],
    'L': ['#....', '#....', '#....', '#....', '#....', '#....', '#####'],
}
WORD = 'CORVANEL'
CELL = 6           # one grid square of a letter
LETTER = 6 * CELL  # a letter and its gap
TEXT_X, TEXT_Y = 108, 39

GOLD = (0xE0, 0xB0, 0x50)
CREAM = (0xF4, 0xE6, 0xC8)
NIGHT = (0x20, 0x28, 0x48)

def emblem(x, y):
    d = math.hypot(x - 55, y - 60)
    if 44 <= d <= 52: return GOLD
    if d < 40:
        # A crescent moon over the night sky of the emblem.
        if math.hypot(x - 48, y - 56) < 24 and math.hypot(x - 58, y - 50) >= 20: return GOLD
        return NIGHT
    return None

def letters(x, y):
    i = int((x - TEXT_X) // LETTER)
    if x < TEXT_X or i >= len(WORD): return None
    col = int((x - TEXT_X - i * LETTER) // CELL)
    row = int((y - TEXT_Y) // CELL)
    if y < TEXT_Y or row >= 7 or col >= 5: return None
    return CREAM if FONT[WORD[i]][row][col] == '#' else None

def paint(x, y):
    return emblem(x, y) or letters(x, y)

painting.write_png(sys.argv[1] + '/logo.png', painting.render(paint, W, H, SS), W, H)
