"""Reads the pixels of a PNG such as a browser's screenshot (8-bit RGB or RGBA, not interlaced)."""
import struct
import zlib


class Picture:
    def __init__(self, data):
        assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
        at, idat = 8, b""
        while at < len(data):
            length, kind = struct.unpack(">I4s", data[at:at + 8])
            body = data[at + 8:at + 8 + length]
            if kind == b"IHDR":
                self.width, self.height, depth, colour, _, _, interlace = struct.unpack(
                    ">IIBBBBB", body)
                assert depth == 8 and colour in (2, 6) and interlace == 0, "unsupported PNG"
                self.channels = 3 if colour == 2 else 4
            elif kind == b"IDAT":
                idat += body
            at += 12 + length
        raw = zlib.decompress(idat)
        stride = self.width * self.channels
        rows, prev = [], bytearray(stride)
        for y in range(self.height):
            line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
            kind, row = line[0], bytearray(line[1:])
            c = self.channels
            for i in range(stride):
                a = row[i - c] if i >= c else 0
                b = prev[i]
                d = prev[i - c] if i >= c else 0
                if kind == 1:
                    row[i] = (row[i] + a) & 255
                elif kind == 2:
                    row[i] = (row[i] + b) & 255
                elif kind == 3:
                    row[i] = (row[i] + (a + b) // 2) & 255
                elif kind == 4:
                    p = a + b - d
                    pa, pb, pc = abs(p - a), abs(p - b), abs(p - d)
                    pred = a if pa <= pb and pa <= pc else (b if pb <= pc else d)
                    row[i] = (row[i] + pred) & 255
            rows.append(bytes(row))
            prev = row
        self.rows = rows

    def pixel(self, x, y):
        row, c = self.rows[int(y)], self.channels
        return tuple(row[int(x) * c:int(x) * c + 3])

    def find(self, test, box):
        """The pixels inside box (x0, y0, x1, y1) for which test(r, g, b) holds."""
        x0, y0, x1, y1 = (int(v) for v in box)
        found = []
        for y in range(max(y0, 0), min(y1, self.height)):
            for x in range(max(x0, 0), min(x1, self.width)):
                if test(*self.pixel(x, y)):
                    found.append((x, y))
        return found
