#!/usr/bin/env python3
# One picture through aalib's renderer, as text: aalib_render.py PICTURE COLUMNS ROWS.
# aalib draws light characters on a dark screen, so it is given the picture's negative: its
# brightest characters then carry the most ink, as on paper.
import sys

import aalib
from PIL import Image, ImageOps

path, columns, rows = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
screen = aalib.AsciiScreen(width=columns, height=rows)
picture = Image.open(path)
if picture.mode in ("RGBA", "LA", "P"):
    picture = picture.convert("RGBA")
    white = Image.new("RGBA", picture.size, (255, 255, 255, 255))
    picture = Image.alpha_composite(white, picture)
picture = ImageOps.invert(picture.convert("L")).resize(screen.virtual_size)
screen.put_image((0, 0), picture)
sys.stdout.write(screen.render())
sys.stdout.write("\n")
