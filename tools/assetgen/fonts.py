"""Bitmap-font metrics (".fnt", the text form): printable ASCII with steady advances."""

_NARROW = set("iljtfrI!|.,:;'`() ")
_WIDE = set("mwMW@%&")


def _advance(ch, size):
    if ch == " ":
        return round(size * 0.28)
    if ch in _NARROW:
        return round(size * 0.3)
    if ch in _WIDE:
        return round(size * 0.8)
    if ch.isupper():
        return round(size * 0.62)
    return round(size * 0.52)


def fnt(face, size, page_file):
    """The font's metrics and the size of its page picture."""
    line_height = round(size * 1.2)
    base = round(size * 0.95)
    page = 512
    chars = []
    x, y = 1, 1
    for code in range(32, 127):
        ch = chr(code)
        adv = _advance(ch, size)
        w = 0 if ch == " " else adv
        h = 0 if ch == " " else size
        if x + w + 1 > page:
            x, y = 1, y + line_height + 1
        chars.append(f"char id={code:<4} x={x:<5} y={y:<5} width={w:<5} height={h:<5} "
                     f"xoffset=0     yoffset={base - h if h else base:<5} xadvance={adv:<5} "
                     f"page=0  chnl=15\n")
        x += w + 1
    head = (f'info face="{face}" size={size} bold=0 italic=0 charset="" unicode=1 stretchH=100 '
            f'smooth=1 aa=1 padding=0,0,0,0 spacing=1,1\n'
            f'common lineHeight={line_height} base={base} scaleW={page} scaleH={page} pages=1 '
            f'packed=0\n'
            f'page id=0 file="{page_file}"\n'
            f'chars count={len(chars)}\n')
    return (head + "".join(chars)).encode("ascii"), (page, page)


def truetype_stub():
    """A TrueType file's offset table with no tables: the header a font file starts with."""
    return b"\x00\x01\x00\x00" + b"\x00\x00" * 4
