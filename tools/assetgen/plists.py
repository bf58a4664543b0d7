"""Property-list files: sprite-sheet frame lists and the flat text dictionary."""

from xml.sax.saxutils import escape

_HEAD = ('<?xml version="1.0" encoding="UTF-8"?>\n'
         '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
         '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
         '<plist version="1.0">\n')
_TAIL = '</plist>\n'


def _value(value, indent):
    pad = "\t" * indent
    if isinstance(value, bool):
        return f"{pad}<{'true' if value else 'false'}/>\n"
    if isinstance(value, int):
        return f"{pad}<integer>{value}</integer>\n"
    if isinstance(value, float):
        return f"{pad}<real>{value!r}</real>\n"
    if isinstance(value, dict):
        return _dict(value, indent)
    return f"{pad}<string>{escape(value)}</string>\n"


def _dict(entries, indent):
    pad = "\t" * indent
    out = [f"{pad}<dict>\n"]
    for key, value in entries.items():
        out.append(f"{pad}\t<key>{escape(key)}</key>\n")
        out.append(_value(value, indent + 1))
    out.append(f"{pad}</dict>\n")
    return "".join(out)


def plist(entries):
    """The XML property list of a dictionary (insertion order kept)."""
    return (_HEAD + _dict(entries, 0) + _TAIL).encode("utf-8")


def _pack(frames):
    """Shelf packing, in frame order, one pixel apart: name -> (x, y) and the texture size."""
    width = 1024 if sum(w * h for _, (w, h) in frames) > 256 * 1024 else 512
    width = max(width, max(w for _, (w, _) in frames) + 2)
    places = {}
    x, y, shelf = 1, 1, 0
    for name, (w, h) in frames:
        if x + w + 1 > width:
            x, y, shelf = 1, y + shelf + 1, 0
        places[name] = (x, y)
        x += w + 1
        shelf = max(shelf, h)
    height = 1
    while height < y + shelf + 1:
        height *= 2
    return places, (width, height)


def sheet(texture_name, frames):
    """A sheet's frame list and its texture size: frame rectangles in texture pixels, unrotated."""
    places, (tw, th) = _pack(frames)
    entries = {}
    for name, (w, h) in frames:
        x, y = places[name]
        entries[name] = {
            "frame": f"{{{{{x},{y}}},{{{w},{h}}}}}",
            "offset": "{0,0}",
            "rotated": False,
            "sourceColorRect": f"{{{{0,0}},{{{w},{h}}}}}",
            "sourceSize": f"{{{w},{h}}}",
        }
    metadata = {
        "format": 2,
        "realTextureFileName": texture_name,
        "size": f"{{{tw},{th}}}",
        "textureFileName": texture_name,
    }
    return plist({"frames": entries, "metadata": metadata}), (tw, th)
