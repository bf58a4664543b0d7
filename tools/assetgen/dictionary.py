"""The text dictionary "dialog.plist": localized names, questions, map hints and the default server.

The localized wording stands in for the application's own: plain German names carrying the id, so
that tests can tell them from the English tables and see non-ASCII text come back unchanged.
"""

import maps
import plists

SERVER_ADDRESS = "127.0.0.1"
SERVER_PORT = 9000

QUESTIONS_EN = {
    1: "Do you want to buy this item?",
    2: "Do you want to sell this item?",
    6: "Do you want to go back to the lobby?",
}
QUESTIONS_LOCAL = {
    1: "Möchtest du diesen Gegenstand kaufen?",
    2: "Möchtest du diesen Gegenstand verkaufen?",
    6: "Möchtest du zur Lobby zurückkehren?",
}
MAP_HINTS = {
    "fortress": "Hold the gate and the town behind it. The river can only be crossed at the "
                "bridge; keep your archers on the walls.",
    "plains": "Open ground: cavalry rules the plains. Cross the river at the bridge in the "
              "middle before the enemy does.",
    "duel": "A narrow field for two. Every step counts.",
}


def entries():
    out = {"ServerAddress": SERVER_ADDRESS, "Port": SERVER_PORT}
    for n in sorted(QUESTIONS_EN):
        out[f"EQS{n}"] = QUESTIONS_EN[n]
        out[f"QS{n}"] = QUESTIONS_LOCAL[n]
    for hero in range(501, 543):
        out[f"ROLE{hero}"] = f"Held {hero}"
    for spell in range(36):
        out[f"MAGIC{spell}"] = f"Zauber {spell}"
    for cls in range(100, 215):
        out[f"CMD{cls}"] = f"Klasse {cls}"
    for troop in range(60):
        out[f"TRP{troop}"] = f"Truppe {troop}"
    # 26 has no terrain name in either language; its entry shows that the lookup ignores it.
    for terrain in range(27):
        out[f"TERRAIN{terrain}"] = f"Gelände {terrain}"
    for weapon in range(8, 25):
        out[f"WP{weapon}"] = f"Waffe {weapon}"
        out[f"DESWP{weapon}"] = f"Wirkung der Waffe {weapon}"
    for armor in range(6):
        out[f"AR{armor}"] = f"Rüstung {armor}"
        out[f"DESAR{armor}"] = f"Wirkung der Rüstung {armor}"
    for ornament in range(16):
        out[f"OM{ornament}"] = f"Schmuck {ornament}"
        out[f"DESOM{ornament}"] = f"Wirkung des Schmucks {ornament}"
    for name, *_ in maps.MAPS:
        out[name] = MAP_HINTS[name]
    return out


def dialog_plist():
    return plists.plist(entries())
