#!/usr/bin/env python3
"""Writes the seed inputs of pump_fuzz into fuzz/seeds/pump_fuzz/.

Each seed is a readable scenario (a state, a map and a list of steps: server messages, drops,
waits, presses, taps and drags) encoded the way pump_fuzz.cpp reads its input: the first byte,
then what FuzzedDataProvider consumes, strings from the front and numbers from the back. The
tables of codes, members, numbers, texts, maps and pressed paths, and the limits, are read from
pump_fuzz.cpp itself, so the two cannot drift apart.
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "pump_fuzz.cpp")
SEEDS = os.path.join(HERE, "seeds", "pump_fuzz")

INT_MAX = 2**31 - 1
INT_MIN = -(2**31)


def table(source, name):
    body = re.search(name + r"\[\] = \{(.*?)\};", source, re.S).group(1)
    return body


def text_table(source, name):
    return [bytes(s, "utf-8").decode("unicode_escape") for s in
            re.findall(r'"((?:[^"\\]|\\.)*)"', table(source, name))]


def number_table(source, name):
    words = {"INT_MAX": INT_MAX, "INT_MIN": INT_MIN}
    values = []
    for token in table(source, name).split(","):
        token = token.strip()
        if not token:
            continue
        values.append(eval(token, {}, words))  # only literals and the two limits
    return values


SRC = open(SOURCE).read()
CODES = text_table(SRC, "kCodes")
MEMBERS = text_table(SRC, "kMembers")
NUMBERS = number_table(SRC, "kNumbers")
TEXTS = text_table(SRC, "kTexts")
MAPS = text_table(SRC, "kMaps")
PRESSES = text_table(SRC, "kPresses")


def constant(name):
    return int(re.search(name + r" = (\d+);", SRC).group(1))


DEEPEST = constant("kDeepest")
MOST_UNITS = constant("kMostUnits")
MOST_WAIT = constant("kMostWaitFrames")
MOST_MOVES = constant("kMostDragMoves")
HIGHEST_TILE = constant("kHighestTile")
# The step kinds, as the switch of LLVMFuzzerTestOneInput numbers them.
STEP_KINDS = 19
RAW, DROP, DROP_INSIDE, WAIT, PRESS, PRESS_ANY, TAP, DRAG, MESSAGE = 0, 1, 2, 3, 5, 6, 7, 9, 10


class Input:
    """What FuzzedDataProvider gives back, in the order pump_fuzz asks for it."""

    def __init__(self):
        self.front = bytearray()
        self.back = []  # in the order consumed

    def in_range(self, value, lo, hi):
        assert lo <= value <= hi, (value, lo, hi)
        span = hi - lo
        count = 0
        while count < 8 and (span >> (8 * count)) > 0:
            count += 1
        self.back.extend((value - lo).to_bytes(count, "big") if count else b"")

    def boolean(self, value):
        self.in_range(1 if value else 0, 0, 255)

    def string(self, text, longest):
        data = text.encode("utf-8") if isinstance(text, str) else text
        assert len(data) < longest
        self.front += data.replace(b"\\", b"\\\\") + b"\\."

    def pick(self, table_, value):
        self.in_range(table_.index(value), 0, len(table_) - 1)

    def number(self, value):
        if value in NUMBERS:
            self.in_range(0, 0, 3)
            self.pick(NUMBERS, value)
        elif 0 <= value <= 800:
            self.in_range(1, 0, 3)
            self.in_range(value, 0, 800)
        elif -8 <= value <= 8:
            self.in_range(2, 0, 3)
            self.in_range(value, -8, 8)
        else:
            self.in_range(3, 0, 3)
            self.in_range(value, INT_MIN, INT_MAX)

    def value(self, v, depth):
        kinds = 9 if depth < DEEPEST else 6
        if v is None:
            self.in_range(0, 0, kinds - 1)
        elif isinstance(v, bool):
            self.in_range(1, 0, kinds - 1)
            self.boolean(v)
        elif isinstance(v, str) and v in TEXTS:
            self.in_range(3, 0, kinds - 1)
            self.pick(TEXTS, v)
        elif isinstance(v, str):
            self.in_range(4, 0, kinds - 1)
            self.string(v, 16)
        elif isinstance(v, int):
            self.in_range(5, 0, kinds - 1)
            self.number(v)
        elif isinstance(v, list):
            self.in_range(7, 0, kinds - 1)
            self.in_range(len(v), 0, 6)
            for element in v:
                self.object(element, depth + 1)
        else:
            self.in_range(8, 0, kinds - 1)
            self.object(v, depth)

    def object(self, members, depth):
        self.in_range(len(members), 0, 8)
        for name, v in members.items():
            self.pick(MEMBERS, name)
            self.value(v, depth + 1)

    def data(self):
        return bytes(self.front) + bytes(reversed(self.back))


def where(data, at):
    """A point of the screen: ("tile", n), ("unit", tag) or ("point", x, y)."""
    kind = at[0]
    if kind == "tile":
        data.in_range(0, 0, 2)
        data.in_range(at[1], 0, HIGHEST_TILE)
    elif kind == "unit":
        data.in_range(1, 0, 2)
        data.in_range(at[1] - 100, 0, MOST_UNITS)
    else:
        data.in_range(2, 0, 2)
        data.in_range(at[1], -8, 808)
        data.in_range(at[2], -8, 608)


def seed(state, map_name, steps, units=(), faction=0, saved_armies=None):
    """saved_armies: None for a first start, else "yes" or "no", the answer to start-up's
    question whether to load them."""
    first = (28 if saved_armies else 0) + MAPS.index(map_name) * 7 + state
    assert first < 256
    data = Input()
    if saved_armies:
        data.boolean(saved_armies == "yes")
    if state >= 3:
        data.in_range(faction, 0, 3)  # the faction picked in the room dialog
    if state in (5, 6):
        data.in_range(1, -1, 4)  # the battle start's faction
        data.in_range(len(units), 0, MOST_UNITS)
        for rank, num, gid, hp, fac, order in units:
            data.in_range(rank, 0, 2)
            data.in_range(num, -1, 40)
            data.in_range(gid, 1, 96)
            data.number(hp)
            data.in_range(fac, 0, 1)
            data.in_range(order, 0, 6)
    for step in steps:
        kind = step[0]
        if kind == "raw":
            data.in_range(RAW, 0, STEP_KINDS)
            data.string(step[1], 256)
        elif kind in ("drop", "drop_inside"):
            data.in_range(DROP if kind == "drop" else DROP_INSIDE, 0, STEP_KINDS)
            data.boolean(step[1] == "reset")
        elif kind == "wait":
            data.in_range(WAIT, 0, STEP_KINDS)
            data.in_range(step[1], 1, MOST_WAIT)
        elif kind == "press":
            data.in_range(PRESS, 0, STEP_KINDS)
            data.in_range(PRESSES.index(step[1]), 0, len(PRESSES) - 1)
        elif kind == "press_any":
            data.in_range(PRESS_ANY, 0, STEP_KINDS)
            data.in_range(step[1], 0, 255)
        elif kind == "tap":
            data.in_range(TAP, 0, STEP_KINDS)
            where(data, step[1])
        elif kind == "drag":
            data.in_range(DRAG, 0, STEP_KINDS)
            where(data, step[1])
            where(data, step[2])
            data.in_range(step[3], 1, MOST_MOVES)
        else:
            code, members = step
            data.in_range(MESSAGE, 0, STEP_KINDS)
            data.object(members, 0)
            data.pick(CODES, code)
    return bytes([first]) + data.data()


MAP_LIST = [{"map_name": m, "map_display": m, "max_player_num": 2}
            for m in ("duel", "fortress", "plains")]
ROOMS = [{"user_id": "7", "user_name": "host7", "map_name": "duel",
          "factions": [{"faction": 1}, {"faction": 2}]},
         {"user_id": "8", "user_name": "host8", "map_name": "../map/duel"}]
UNITS = [(0, 1, 10, 30, 0, 5), (1, 3, 11, 20, 0, 5), (1, 3, 20, 20, 1, 5), (0, 2, 30, 30, 1, 5)]
# On the fortress map as the battle start shows it: the enemy troop 102 on screen.
NEAR_ENEMY = [(0, 1, 10, 30, 0, 5), (1, 3, 11, 20, 0, 5), (1, 3, 13, 20, 1, 5), (0, 2, 30, 30, 1, 5)]

SCENARIOS = {
    "log_on_to_lobby": seed(0, "duel", [
        ("identify", {}),
        ("login_ok", {"map_names": MAP_LIST, "data": 45}),
        ("show_game_list", {"data": ROOMS}),
        ("show_tip", {"target": "G", "data": 500}),
        ("kick", {}),
    ]),
    "host_battle_to_victory": seed(5, "duel", [
        ("show_mv_rng", {"tag": 100, "fac": 0, "rank": 0, "num": 1, "order": 1,
                         "data": [{"gid": 11}, {"gid": 12}], "team_members": [{"tag": 101}]}),
        ("move_sprite", {"tag": 100, "gid": 10, "move_to": 28, "mid": 12,
                         "len1": 3, "len2": 2}),
        ("fight_enemy", {"self": {"tag": 100, "gid": 28, "hp": 30, "hp_c": 25, "num": 1,
                                  "rank": 0, "wp": 7},
                         "opnt": {"tag": 102, "gid": 20, "hp": 20, "hp_c": 0, "num": 3,
                                  "rank": 1},
                         "odam": 25, "dam": 5, "superA": True}),
        ("cast_magic", {"magic_num": 24, "move_to": 28, "target": 30,
                        "targets": [{"gid": 30}], "data": [{"tag": 103, "hp_c": 0}]}),
        ("update_status", {"data": [{"tag": 101, "fac": 0, "act": 0, "hp_c": 15}]}),
        ("end_turn", {}),
        ("start_turn", {"gid": 11}),
        ("victory", {}),
        ("show_game_list", {"data": ROOMS}),
    ], UNITS),
    "guest_battle_spells_and_a_drop": seed(6, "fortress", [
        ("start_turn", {"gid": 0}),
        ("cast_summon", {"data": [{"num": 3, "tag": 110, "gid": 40, "hp_c": 20, "rank": 1,
                                   "fac": 0, "order": 5}]}),
        ("cast_tel", {"data": [{"tag": 101, "move_to": 50, "rank": 1},
                               {"tag": 100, "move_to": 700, "rank": 0}]}),
        ("cast_dive", {"data": [{"tag": 100, "move_to": 10, "rank": 0}]}),
        ("select_pro", {"data": [{"num": 2}, {"num": 5}]}),
        ("change_pro", {"tag": 100, "num": 5}),
        ("drop", "close"),
        ("identify", {}),
        ("login_ok", {"map_names": MAP_LIST, "data": 0}),
    ], UNITS),
    "longest_walk_on_the_largest_map": seed(5, "fortress", [
        ("move_sprite", {"tag": 100, "gid": 10, "move_to": 720, "mid": 360,
                         "len1": INT_MAX, "len2": 720}),
        ("fight_enemy", {"self": {"tag": 100, "gid": INT_MIN, "hp": 30, "hp_c": 30},
                         "opnt": {"tag": 101, "gid": INT_MAX, "hp": 20, "hp_c": 20}}),
        ("fail", {}),
    ], UNITS),
    "rooms_and_hostile_texts": seed(3, "nowhere", [
        ("create_game_succeed", {}),
        ("raw", '{"code":"kick"'),
        ("raw", "not a message"),
        ("start_as_host", {"map_name": "../map/duel", "data": [{"tag": 100, "gid": 1}]}),
        ("wait", 90),
        ("identify", {}),
        ("drop", "reset"),
        ("no_such_code", {"data": None}),
    ]),

    # The player's side. A drop at the pump's take, before its handler: a handler that stores
    # its state after the connection has ended leaves the lobby "off line" but connected.
    "log_on_and_drop_before_the_handler": seed(1, "duel", [
        ("drop_inside", "close"),
        ("login_ok", {"map_names": MAP_LIST}),
        ("wait", 20),
        ("press", "panelControl/btnConnect"),
        ("identify", {}),
        ("wait", 12),
    ]),
    "room_closed_as_the_connection_ends": seed(3, "fortress", [
        ("create_game_succeed", {}),
        ("wait", 12),
        ("drop_inside", "reset"),
        ("kick", {}),
        ("wait", 12),
    ], faction=2),
    "join_refused_as_the_connection_ends": seed(4, "plains", [
        ("join_game_succeed", {}),
        ("wait", 12),
        ("drop_inside", "close"),
        ("join_game_failed", {}),
        ("wait", 12),
    ], faction=1),
    # The lobby's buttons and dialogs, the game list, its Join and the map pager's page turn.
    "returning_player_loads_armies": seed(3, "duel", [
        ("create_game_succeed", {}),
        ("wait", 12),
        ("press", "btnCancel"),
    ], saved_armies="yes"),
    "returning_player_declines": seed(0, "plains", [
        ("press", "panelControl/btnConnect"),
        ("identify", {}),
        ("wait", 12),
    ], saved_armies="no"),
    "lobby_buttons_rooms_and_pages": seed(2, "duel", [
        ("press", "panelControl/btnList[Refresh]"),
        ("show_game_list", {"data": ROOMS}),
        ("wait", 12),
        ("drag", ("point", 124, 100), ("point", 124, 330), 4),
        ("wait", 2),
        ("drag", ("point", 124, 330), ("point", 124, 100), 4),
        ("press", "svGameList/7"),
        ("press", "facView/#2"),
        ("press", "btnJoinConfirm"),
        ("join_game_succeed", {}),
        ("wait", 12),
        ("kick", {}),
        ("wait", 12),
        ("press", "panelControl/btnCreate"),
        ("press", "facView/#3"),
        ("press", "btnCancel"),
        ("press", "panelControl/btnConfig"),
        ("press_any", 3),
        ("press", "panelConf/btnCancel"),
        ("press", "panelControl/btnEdit"),
        ("press", "btnEditCancel"),
        ("press", "panelControl/btnList[Log Off]"),
        ("wait", 4),
        ("press", "panelControl/btnConnect"),
        ("identify", {}),
        ("wait", 12),
    ]),
    # A host's turn played by taps and the command menu: a unit chosen, a move previewed, an
    # attack aimed and given, the map dragged, the turn ended, the battle left.
    "host_turn_by_taps_and_menus": seed(5, "fortress", [
        ("tap", ("unit", 100)),
        ("show_mv_rng", {"tag": 100, "fac": 0, "rank": 0, "num": 1, "order": 1,
                         "data": [{"gid": 11}, {"gid": 34}, {"gid": 35}]}),
        ("wait", 12),
        ("tap", ("tile", 34)),
        ("press", "menu/fight/fight"),
        ("show_at_rng", {"data": [{"gid": 13}, {"gid": 30}]}),
        ("wait", 12),
        ("tap", ("unit", 102)),
        ("fight_enemy", {"self": {"tag": 100, "gid": 34, "hp": 30, "hp_c": 25, "num": 1,
                                  "rank": 0},
                         "opnt": {"tag": 102, "gid": 13, "hp": 20, "hp_c": 5, "num": 3,
                                  "rank": 1}, "odam": 15, "dam": 5}),
        ("wait", 120),
        ("tap", ("tile", 200)),
        ("press", "sysMenu/hint/hint"),
        ("press", "sysMenu/setting/setting"),
        ("press", "sysMenu/setting/setting"),
        ("drag", ("point", 300, 300), ("point", 200, 250), 3),
        ("tap", ("point", 760, 20)),
        ("tap", ("tile", 0)),
        ("press", "sysMenu/turn/turn"),
        ("start_turn", {"gid": 11}),
        ("wait", 120),
        ("tap", ("unit", 101)),
        ("show_mv_rng", {"tag": 101, "fac": 0, "rank": 1, "num": 3, "order": 2,
                         "data": [{"gid": 12}]}),
        ("wait", 12),
        ("press", "menu/order"),
        ("switch_order", {"tag": 101, "order": 3}),
        ("press", "menu/undo/undo"),
        ("tap", ("tile", 300)),
        ("press", "sysMenu/exit/exit"),
        ("wait", 12),
    ], NEAR_ENEMY),
    # A guest's turn with spells: the list, an area spell aimed and cast, a teleport aimed,
    # a class change offered, undone and confirmed.
    "guest_spells_by_the_spell_list": seed(6, "fortress", [
        ("start_turn", {"gid": 10}),
        ("wait", 110),
        ("tap", ("unit", 100)),
        ("show_mv_rng", {"tag": 100, "fac": 0, "rank": 0, "num": 1,
                         "data": [{"gid": 11}, {"gid": 34}]}),
        ("wait", 12),
        ("press", "menu/magic/magic"),
        ("show_mac_list", {"data": [{"magic_num": 24}, {"magic_num": 9}, {"magic_num": 2},
                                    {"magic_num": 33}]}),
        ("wait", 12),
        ("press", "magicInfo/castMagic#24"),
        ("show_mac_rng", {"magic_num": 24, "magic_rng": 1,
                          "data": [{"gid": 20}, {"gid": 30}, {"gid": 44}]}),
        ("wait", 12),
        ("tap", ("tile", 30)),
        ("press", "menu/confirm/confirm"),
        ("cast_magic", {"magic_num": 24, "move_to": 10, "target": 30,
                        "targets": [{"gid": 30}], "data": [{"tag": 103, "hp_c": 0}]}),
        ("wait", 120),
        ("wait", 120),
        ("drop_inside", "reset"),
        ("victory", {}),
        ("wait", 30),
    ], UNITS),
    "guest_teleport_and_class_change": seed(6, "fortress", [
        ("start_turn", {"gid": 10}),
        ("wait", 110),
        ("tap", ("unit", 100)),
        ("show_mv_rng", {"tag": 100, "fac": 0, "rank": 0, "num": 1, "data": [{"gid": 11}]}),
        ("wait", 12),
        ("press", "menu/magic/magic"),
        ("show_mac_list", {"data": [{"magic_num": 9}, {"magic_num": 2}]}),
        ("wait", 12),
        ("press", "magicInfo/castMagic#9"),
        ("show_mac_rng", {"magic_num": 9, "data": [{"gid": 11}]}),
        ("wait", 12),
        ("tap", ("unit", 101)),
        ("press", "menu/confirm/confirm"),
        ("show_tel_rng", {"data": [{"gid": 37}, {"gid": 38}]}),
        ("wait", 12),
        ("tap", ("tile", 37)),
        ("press", "menu/confirm/confirm"),
        ("cast_tel", {"data": [{"tag": 101, "move_to": 37, "rank": 1}]}),
        ("wait", 90),
        ("tap", ("unit", 100)),
        ("show_mv_rng", {"tag": 100, "fac": 0, "rank": 0, "num": 1, "data": [{"gid": 11}]}),
        ("wait", 12),
        ("select_pro", {"data": [{"num": 2}, {"num": 5}]}),
        ("wait", 12),
        ("press", "menu/undo/undo"),
        ("select_pro", {"data": [{"num": 2}, {"num": 5}]}),
        ("wait", 12),
        ("press", "menu/confirm/confirm"),
        ("change_pro", {"tag": 100, "num": 5}),
        ("wait", 12),
        ("fail", {}),
        ("wait", 120),
        ("wait", 120),
        ("wait", 60),
    ], UNITS),
    # An instant spell cast from a list of five (the list's arrow), and a list undone.
    "guest_instant_spell_and_undo": seed(6, "fortress", [
        ("start_turn", {"gid": 10}),
        ("wait", 110),
        ("tap", ("unit", 100)),
        ("show_mv_rng", {"tag": 100, "fac": 0, "rank": 0, "num": 1, "data": [{"gid": 11}]}),
        ("wait", 12),
        ("press", "menu/magic/magic"),
        ("show_mac_list", {"data": [{"magic_num": 1}, {"magic_num": 2}, {"magic_num": 17},
                                    {"magic_num": 19}, {"magic_num": 33}]}),
        ("wait", 12),
        ("press", "menu/undo/undo"),
        ("tap", ("unit", 100)),
        ("show_mv_rng", {"tag": 100, "fac": 0, "rank": 0, "num": 1, "data": [{"gid": 11}]}),
        ("wait", 12),
        ("press", "menu/magic/magic"),
        ("show_mac_list", {"data": [{"magic_num": 33}, {"magic_num": 1}]}),
        ("wait", 12),
        ("press", "magicInfo/castMagic#33"),
        ("cast_magic", {"magic_num": 33, "move_to": 10, "target": 10, "data": [{"tag": 100}]}),
        ("wait", 120),
    ], UNITS),
}


def main():
    os.makedirs(SEEDS, exist_ok=True)
    for name, data in SCENARIOS.items():
        with open(os.path.join(SEEDS, name), "wb") as out:
            out.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
