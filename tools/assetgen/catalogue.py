"""What the pack holds: the sprite sheets with their frames, the frame animations, the single
pictures, the sounds and the fonts, each with a plausible pixel size."""

# Hero portrait bases, one per hero id 501..542 with its number of portrait variants: the English
# hero names and face counts of the client's display tables (client/hero_info.inc), which name the
# portraits. Keep the two equal.
HEROES = [
    (501, "Aubrenel",    4), (502, "Corvitane",   4), (503, "Elsmaraude",  4), (504, "Haddrovar",   4),
    (505, "Lunavelle",   4), (506, "Jorrathe",    4), (507, "Kestrimund",  4), (508, "Iselvine",    4),
    (509, "Mordaskin",   4), (510, "Nerivaux",    1), (511, "Ostrabel",    4), (512, "Pellimar",    3),
    (513, "Quenvarra",   3), (514, "Rastelin",    3), (515, "Sabrowen",    2), (516, "Tavrigane",   3),
    (517, "Ulvescent",   3), (518, "Vodrassin",   3), (519, "Wenterac",    2), (520, "Yverlaine",   2),
    (521, "Zoltravan",   2), (522, "Abrecina",    2), (523, "Belmoraq",    1), (524, "Caspavell",   2),
    (525, "Dravinet",    2), (526, "Ermolind",    2), (527, "Fenwaric",    2), (528, "Gostrelle",   2),
    (529, "Hallervin",   2), (530, "Idrasque",    1), (531, "Kovalline",   2), (532, "Leomarcht",   2),
    (533, "Maelrostine", 1), (534, "Nobrecca",    1), (535, "Ortheval",    1), (536, "Pravelline",  1),
    (537, "Rudovasq",    1), (538, "Sennaverre",  1), (539, "Torvelain",   1), (540, "Ulmarisse",   1),
    (541, "Vekkarond",   2), (542, "Wystrabelle", 2),
]

# Battle-sheet cells: every column 1..20 with every row 1..9, but row 4 of a few columns, plus
# row 9 of columns 21..25.
_NO_ROW_4 = {3, 4, 10, 11, 12, 13, 14, 19, 20}
BATTLE_CELLS = ([f"{c}x{r}" for c in range(1, 21) for r in range(1, 10)
                 if not (r == 4 and c in _NO_ROW_4)] + [f"{c}x9" for c in range(21, 26)])

SKILL_COUNT = 36
WEAPON_IDS = range(0, 25)  # 0..7 are the classes' own weapons, 8..24 the ones for sale
ARMOR_IDS = range(0, 6)
ORNAMENT_IDS = range(0, 16)
CATEGORY_PICTURES = ["infantry", "pike", "horse", "bow", "airforce", "navy", "taoist", "holy",
                     "demi_god", "monster", "ghost", "evil", "undead", "evil_god", "dragon"]


def _frames(names, size):
    return [(name, size) for name in names]


def _nine_slice(left, top, width, height):
    """The smallest picture that holds cap insets given as left, top and the middle's size."""
    return (2 * left + width, 2 * top + height)


def sheets():
    """The eight sheets in loading order: name -> list of (frame name, (width, height))."""
    map_units = _frames([f"map_units_{row:02d}_{col:02d}.png" for row in range(1, 19)
                         for col in range(1, 26)], (64, 64))
    background = (
        _frames(["bg.png"], (64, 64)) +
        [("frame4.png", _nine_slice(13, 13, 2, 2)), ("frame11.png", _nine_slice(23, 23, 2, 2)),
         ("frame.png", _nine_slice(60, 60, 2, 2)),
         ("board9335blue.png", _nine_slice(46, 17, 1, 1)),
         ("tab.png", _nine_slice(16, 23, 2, 2)), ("tab2.png", _nine_slice(16, 23, 2, 2)),
         ("fail.png", (450, 160)), ("clear.png", (450, 160)),
         ("sliderTrack2.png", (250, 19)), ("slider_bar_active_9patch.png", (250, 19)),
         ("sliderThumb.png", (32, 32))] +
        _frames(["check_box_normal.png", "check_box_normal_press.png", "check_box_active.png",
                 "check_box_normal_disable.png", "check_box_active_disable.png"], (32, 32)))
    icons = (
        _frames(["star.png"], (32, 32)) +
        _frames(["cursor.png", "cursor_cast.png", "cursor_fight.png", "cursor_shoot.png"], (64, 64)) +
        _frames(["arrow.png", "arrow3.png"], (64, 64)) +
        _frames(["add.png", "minus.png", "on.png", "off.png"], (24, 24)) +
        _frames(["return.png", "hint.png", "yes2.png", "no2.png", "order.png", "save.png",
                 "trade.png"], (96, 96)) +
        [("setting.png", (48, 48)), ("turn.png", (80, 80)), ("fight.png", (128, 128)),
         ("cast.png", (128, 128)), ("sell.png", (32, 32)), ("gold.png", (48, 48)),
         ("music.png", (64, 64)), ("sound.png", (64, 64)), ("scale.png", (64, 64)),
         ("ch.png", (32, 32)), ("showBattle.png", (32, 32)), ("dialog.png", (64, 64)),
         ("vibrate.png", (80, 80))] +
        _frames(["HR.png", "FR.png", "CR.png", "LR.png", "WR.png"], (24, 24)) +
        _frames([name + ".png" for name in CATEGORY_PICTURES], (32, 32)))
    battle_units = _frames([cell + ".png" for cell in BATTLE_CELLS], (96, 96))
    role = _frames([f"Cmd{num}.gif" for num in range(100, 215)] + ["Cmd1442.gif"], (64, 64))
    for _, name, faces in HEROES:
        role += _frames([name + ".gif"] + [f"{name}{v}.gif" for v in range(1, faces + 1)], (64, 64))
    # The spiral sprites of two spells take these frames before their animation sheets are loaded.
    skill = _frames([f"skill{i}.png" for i in range(SKILL_COUNT)], (64, 64)) + \
        _frames(["Bless3.png", "Beatitude8.png"], (128, 128))
    terrain = _frames(["hollow.png"] + [f"hollow{i}.png" for i in range(2, 8)] + ["T1.png"],
                      (32, 32))
    item = (_frames([f"wp{i}.gif" for i in WEAPON_IDS], (24, 24)) +
            _frames([f"ar{i}.gif" for i in ARMOR_IDS], (24, 24)) +
            _frames([f"om{i}.gif" for i in ORNAMENT_IDS], (24, 24)))
    return [("map_units", map_units), ("background", background), ("icons", icons),
            ("battle_units", battle_units), ("role", role), ("skill", skill),
            ("terrain", terrain), ("item", item)]


# Frame animations: sheet name -> frame count (at least what any caller plays).
ANIMATIONS = [
    ("levelUp",      6), ("shine",       16), ("Explosion",    7), ("spiral",       6),
    ("HealMP",      11), ("Heal",        14), ("Cure",         6), ("ForceHeal",    9),
    ("ForceHeal2",   9), ("Bless",       11), ("Beatitude",    8), ("flash",        5),
    ("fist",         6), ("block",        9), ("StoneSkin",   15), ("Teleport",     6),
    ("Dispel",      18), ("Terror",      22), ("Blind",       14), ("HolyLight",    5),
    ("Exorcism",    17), ("Inferno",     16), ("FireRain",    18), ("Thunder",      5),
    ("IceBlast",     9), ("Blizzard",    23), ("Tornado",     13), ("Storm",       20),
    ("hit1",         6), ("SpectralClaw",15), ("splatter",     8), ("Temblor",     15),
    ("Meteor",      15), ("BlackHole",    8), ("Armageddon1", 19), ("Armageddon2", 12),
    ("ThunderStorm",16),
    # Totems: only their first frame is shown.
    ("Restraint",    1), ("Sleep",        1), ("Mute",         1), ("Seduce",       1),
]
ANIMATION_FRAME_SIZE = (128, 128)


def pictures():
    """Single picture files: path -> (width, height)."""
    files = {f"faction{i}.jpg": (192, 192) for i in range(4)}
    # English help pages, stacked into a 5048-high page under the hint text; localized pages.
    for i, height in enumerate([640, 650, 660, 650, 640, 660, 650], start=1):
        files[f"Etip{i}.png"] = (672, height)
    for i, height in enumerate([700, 480, 880, 700], start=1):
        files[f"tip{i}.png"] = (672, height)
    # Overlay markers, one tile each.
    for name in ["blue", "green", "red", "yellow", "blueviolet", "black"]:
        files[name + ".png"] = (32, 32)
    return files


SOUNDS = [
    "blow", "blow2", "confuse", "explosion", "gather", "heal", "hit", "hit2", "hit3", "hit4",
    "hit5", "hit6", "hit7", "hit8", "hit9", "lightning", "noise", "roar", "scream_beast",
    "scream_commander", "scream_dark_bishop", "scream_emperor", "scream_ghost", "scream_girl",
    "scream_hero", "scream_knight", "scream_monster", "scream_soldier", "scream_soldier2",
    "scream_wolf", "scream_woman", "shoot", "teleport", "tinkle", "tinkle2", "tinkle3", "tinkle4",
    "tinkle5", "tinkle6", "tinkle7", "tinkle8", "tinkle9", "tinkle10", "tinkle11", "tinkle12",
    "heal2", "force_heal", "dispel", "terror", "blind", "mute", "restraint", "seduce", "sleep",
    "exorcism", "burn", "ice_blust", "blizzard", "spectralclaw", "temblor", "black_hole", "dive",
    "level_up", "sell", "turnPage", "armageddon",
]
MUSIC_COUNT = 30


def sound_files():
    return (["sound/" + name + ".ogg" for name in SOUNDS] + ["sound/ban.ogg"] +
            [f"sound/bgm{i}.ogg" for i in range(1, MUSIC_COUNT + 1)])
