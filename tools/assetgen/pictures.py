"""Tiny picture files with real headers (PNG, JPEG) and the deflate streams they and the maps use.

The deflate encoder is our own (fixed Huffman codes, greedy matching) so that the pack comes out
byte for byte the same whatever zlib the machine has; zlib is only used for its checksums.
"""

import struct
import zlib

# Length codes 257..285: (code, base length, extra bits).
_LENGTHS = [
    (257, 3, 0), (258, 4, 0), (259, 5, 0), (260, 6, 0), (261, 7, 0), (262, 8, 0), (263, 9, 0),
    (264, 10, 0), (265, 11, 1), (266, 13, 1), (267, 15, 1), (268, 17, 1), (269, 19, 2),
    (270, 23, 2), (271, 27, 2), (272, 31, 2), (273, 35, 3), (274, 43, 3), (275, 51, 3),
    (276, 59, 3), (277, 67, 4), (278, 83, 4), (279, 99, 4), (280, 115, 4), (281, 131, 5),
    (282, 163, 5), (283, 195, 5), (284, 227, 5), (285, 258, 0),
]
# Distance codes 0..29: (code, base distance, extra bits).
_DISTANCES = [
    (0, 1, 0), (1, 2, 0), (2, 3, 0), (3, 4, 0), (4, 5, 1), (5, 7, 1), (6, 9, 2), (7, 13, 2),
    (8, 17, 3), (9, 25, 3), (10, 33, 4), (11, 49, 4), (12, 65, 5), (13, 97, 5), (14, 129, 6),
    (15, 193, 6), (16, 257, 7), (17, 385, 7), (18, 513, 8), (19, 769, 8), (20, 1025, 9),
    (21, 1537, 9), (22, 2049, 10), (23, 3073, 10), (24, 4097, 11), (25, 6145, 11),
    (26, 8193, 12), (27, 12289, 12), (28, 16385, 13), (29, 24577, 13),
]
_WINDOW = 32768
_MAX_MATCH = 258
_CANDIDATES = 8


class _BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.count = 0

    def bits(self, value, n):
        """Writes n bits of value, least significant first (deflate's order for extra bits)."""
        self.acc |= value << self.count
        self.count += n
        while self.count >= 8:
            self.out.append(self.acc & 0xFF)
            self.acc >>= 8
            self.count -= 8

    def code(self, code, n):
        """Writes a Huffman code, most significant bit first."""
        reversed_code = 0
        for _ in range(n):
            reversed_code = (reversed_code << 1) | (code & 1)
            code >>= 1
        self.bits(reversed_code, n)

    def finish(self):
        if self.count:
            self.out.append(self.acc & 0xFF)
        return bytes(self.out)


def _literal(w, symbol):
    if symbol < 144:
        w.code(0x30 + symbol, 8)
    elif symbol < 256:
        w.code(0x190 + symbol - 144, 9)
    elif symbol < 280:
        w.code(symbol - 256, 7)
    else:
        w.code(0xC0 + symbol - 280, 8)


def _match(w, length, distance):
    for code, base, extra in reversed(_LENGTHS):
        if length >= base:
            _literal(w, code)
            w.bits(length - base, extra)
            break
    for code, base, extra in reversed(_DISTANCES):
        if distance >= base:
            w.code(code, 5)
            w.bits(distance - base, extra)
            break


def _match_length(data, a, b, limit):
    n = 0
    while n < limit and data[a + n] == data[b + n]:
        n += 1
    return n


def deflate(data):
    """A raw deflate stream of data: one final block with the fixed Huffman codes."""
    w = _BitWriter()
    w.bits(1, 1)  # final block
    w.bits(1, 2)  # fixed Huffman codes
    recent = {}
    i = 0
    size = len(data)
    while i < size:
        best_len, best_dist = 0, 0
        if i + 3 <= size:
            key = data[i:i + 3]
            for start in recent.get(key, ()):
                if i - start > _WINDOW:
                    continue
                length = _match_length(data, start, i, min(_MAX_MATCH, size - i))
                if length > best_len:
                    best_len, best_dist = length, i - start
            recent.setdefault(key, []).insert(0, i)
            del recent[key][_CANDIDATES:]
        if best_len >= 3:
            _match(w, best_len, best_dist)
            # Remember a few positions inside the match so later repeats find it.
            for j in range(i + 1, min(i + best_len, size - 2), 64):
                recent.setdefault(data[j:j + 3], []).insert(0, j)
            i += best_len
        else:
            _literal(w, data[i])
            i += 1
    _literal(w, 256)
    return w.finish()


def zlib_stream(data):
    return b"\x78\x01" + deflate(data) + struct.pack(">I", zlib.adler32(data))


def gzip_stream(data):
    # No name, no time stamp, unknown system: the same bytes on every machine.
    header = b"\x1f\x8b\x08\x00" + b"\x00\x00\x00\x00" + b"\x00\xff"
    trailer = struct.pack("<II", zlib.crc32(data), len(data) & 0xFFFFFFFF)
    return header + deflate(data) + trailer


def _chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def png(width, height, rgb):
    """A one-colour PNG: a one-entry palette and one-bit pixels."""
    row = b"\x00" + bytes((width + 7) // 8)
    header = struct.pack(">IIBBBBB", width, height, 1, 3, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + _chunk(b"PLTE", bytes(rgb)) +
            _chunk(b"IDAT", zlib_stream(row * height)) + _chunk(b"IEND", b""))


def _segment(marker, body):
    return bytes((0xFF, marker)) + struct.pack(">H", len(body) + 2) + body


def jpeg(width, height):
    """A mid-grey baseline JPEG: one component, every block a zero DC step and an end of block."""
    app0 = b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00"
    quant = b"\x00" + bytes([1] * 64)
    frame = struct.pack(">BHHB", 8, height, width, 1) + b"\x01\x11\x00"
    # One-code tables: DC difference category 0 and the AC end of block, each coded as a single 0 bit.
    one_code = bytes([1] + [0] * 15) + b"\x00"
    scan = b"\x01" + b"\x01\x00" + b"\x00\x3f\x00"
    blocks = ((width + 7) // 8) * ((height + 7) // 8)
    bits = 2 * blocks
    entropy = bytearray(bits // 8)
    if bits % 8:
        entropy.append((1 << (8 - bits % 8)) - 1)  # pad the last byte with one bits
    return (b"\xff\xd8" + _segment(0xE0, app0) + _segment(0xDB, quant) + _segment(0xC0, frame) +
            _segment(0xC4, b"\x00" + one_code) + _segment(0xC4, b"\x10" + one_code) +
            _segment(0xDA, scan) + bytes(entropy) + b"\xff\xd9")


def colour_of(name):
    """A steady colour for a picture name, so that pictures differ without any randomness."""
    h = zlib.crc32(name.encode())
    return (64 + (h & 0x7F), 64 + ((h >> 8) & 0x7F), 64 + ((h >> 16) & 0x7F))
