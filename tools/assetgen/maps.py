"""Battle maps (TMX) whose tiles carry a "TERRAIN" property, with their preview pictures.

Three maps, one per way of storing tile data:
- "fortress" 24 x 30 tiles, larger than the screen both ways at the default map scale (base64, zlib);
- "plains"   40 x 14 tiles, wider than high (base64, gzip);
- "duel"      8 x 12 tiles, 256 map units wide: narrower than the play area (CSV).
"""

import base64
import struct

import pictures

TILE = 32
# Terrain ids 1..25 as tiles 1..25 of the terrain set; tile 0 ("Edge") carries no property.
TERRAIN_TILES = 26
GRASS, ROAD, WATER, MOUNTAIN, FOREST, TOWN, BRIDGE, EDGE = 10, 1, 5, 8, 20, 11, 2, 0
# A second, small set of decoration tiles after the terrain set: local id -> terrain.
DECO_TERRAIN = {0: FOREST, 1: MOUNTAIN, 2: 17}
DECO_FIRST_GID = TERRAIN_TILES + 1

MAPS = [
    # name, width, height, encoding, compression, display name, players
    ("fortress", 24, 30, "base64", "zlib", "Fortress", 4),
    ("plains", 40, 14, "base64", "gzip", "Plains", 3),
    ("duel", 8, 12, "csv", None, "Duel", 2),
]


def _terrain_at(name, col, row, width, height):
    """A steady landscape: edges, a river with a bridge, a road, woods, hills and a town."""
    if col == 0 or row == 0 or col == width - 1 or row == height - 1:
        return EDGE
    if row == height // 2:
        return BRIDGE if col == width // 2 else WATER
    if col == width // 3:
        return ROAD
    if (col * 7 + row * 3) % 11 == 0:
        return FOREST
    if (col * 5 + row * 2 + len(name)) % 17 == 0:
        return MOUNTAIN
    if 2 <= col <= 3 and 2 <= row <= 3:
        return TOWN
    return GRASS


def _deco_at(col, row):
    return DECO_FIRST_GID + (col + row) % 3 if (col * 3 + row * 5) % 13 == 0 else 0


def _ground(name, width, height):
    return [_terrain_at(name, c, r, width, height) + 1 for r in range(height) for c in range(width)]


def _deco(name, width, height):
    del name
    return [_deco_at(c, r) for r in range(height) for c in range(width)]


def _data(gids, width, encoding, compression):
    if encoding == "csv":
        rows = [",".join(str(g) for g in gids[i:i + width]) for i in range(0, len(gids), width)]
        return '<data encoding="csv">\n' + ",\n".join(rows) + "\n</data>"
    raw = b"".join(struct.pack("<I", g) for g in gids)
    packed = pictures.zlib_stream(raw) if compression == "zlib" else pictures.gzip_stream(raw)
    text = base64.b64encode(packed).decode("ascii")
    return f'<data encoding="base64" compression="{compression}">\n   {text}\n  </data>'


def _tileset_terrain():
    tiles = "".join(
        f'  <tile id="{i}">\n   <properties>\n    <property name="TERRAIN" value="{i}"/>\n'
        f"   </properties>\n  </tile>\n" for i in range(1, TERRAIN_TILES))
    return (f' <tileset firstgid="1" name="terrain" tilewidth="{TILE}" tileheight="{TILE}" '
            f'tilecount="{TERRAIN_TILES}" columns="8">\n'
            f'  <image source="tiles.png" width="256" height="128"/>\n' + tiles + " </tileset>\n")


def _tileset_deco():
    tiles = "".join(
        f'  <tile id="{i}">\n   <properties>\n    <property name="TERRAIN" value="{t}"/>\n'
        f'    <property name="name" value="deco{i}"/>\n   </properties>\n  </tile>\n'
        for i, t in DECO_TERRAIN.items())
    return (f' <tileset firstgid="{DECO_FIRST_GID}" name="deco" tilewidth="{TILE}" '
            f'tileheight="{TILE}" tilecount="{len(DECO_TERRAIN)}" columns="3">\n'
            f'  <image source="deco.png" width="96" height="32"/>\n' + tiles + " </tileset>\n")


def tmx(name, width, height, encoding, compression):
    layers = []
    for layer_name, gids in (("ground", _ground(name, width, height)),
                             ("deco", _deco(name, width, height))):
        layers.append(f' <layer name="{layer_name}" width="{width}" height="{height}">\n  ' +
                      _data(gids, width, encoding, compression) + "\n </layer>\n")
    text = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<map version="1.0" orientation="orthogonal" renderorder="right-down" '
            f'width="{width}" height="{height}" tilewidth="{TILE}" tileheight="{TILE}">\n' +
            _tileset_terrain() + _tileset_deco() + "".join(layers) + "</map>\n")
    return text.encode("utf-8")


def files():
    """Every map file: path -> bytes."""
    out = {}
    for name, width, height, encoding, compression, _, _ in MAPS:
        out[f"map/{name}.tmx"] = tmx(name, width, height, encoding, compression)
        out[f"map/{name}.png"] = pictures.png(width * 8, height * 8, pictures.colour_of(name))
    out["map/tiles.png"] = pictures.png(256, 128, pictures.colour_of("tiles"))
    out["map/deco.png"] = pictures.png(96, 32, pictures.colour_of("deco"))
    return out
