#!/usr/bin/env python3
"""Draws the program icon (a clipboard with a stack of notes) and writes it as
app/Stashwick.ico with 16x16, 32x32 and 48x48 images of 32-bit colour."""
import struct
import sys


def draw(n):
    s = n / 32.0
    px = [[(0, 0, 0, 0)] * n for _ in range(n)]

    def rect(x0, y0, x1, y1, c):
        for y in range(int(y0 * s), max(int(y1 * s), int(y0 * s) + 1)):
            for x in range(int(x0 * s), max(int(x1 * s), int(x0 * s) + 1)):
                if 0 <= x < n and 0 <= y < n:
                    px[y][x] = c

    board, edge = (176, 112, 56, 255), (110, 66, 30, 255)
    paper, line = (250, 250, 244, 255), (70, 110, 190, 255)
    clip, back = (150, 150, 160, 255), (230, 210, 120, 255)
    rect(4, 3, 28, 31, edge)
    rect(5, 4, 27, 30, board)
    rect(9, 8, 25, 27, back)       # the older note, behind
    rect(7, 10, 23, 29, paper)     # the newest note
    for y in (14, 18, 22, 26):
        rect(9, y, 21, y + 1, line)
    rect(11, 1, 21, 6, clip)
    rect(13, 2, 19, 4, edge)
    return px


def image(n):
    px = draw(n)
    header = struct.pack('<IiiHHIIiiII', 40, n, 2 * n, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = b''.join(struct.pack('BBBB', b, g, r, a) for row in reversed(px) for (r, g, b, a) in row)
    mask_row = ((n + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(px):
        bits = bytearray(mask_row)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + xor + bytes(mask)


def main(path):
    sizes = [16, 32, 48]
    images = [image(n) for n in sizes]
    out = struct.pack('<HHH', 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for n, data in zip(sizes, images):
        out += struct.pack('<BBBBHHII', n, n, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, 'wb') as f:
        f.write(out + b''.join(images))


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'app/Stashwick.ico')
