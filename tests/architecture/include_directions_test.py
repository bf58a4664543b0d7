#!/usr/bin/env python3
"""The include checker's cases: a small tree planted with one include at a time, each of which
the checker must refuse or let through."""

import pathlib
import tempfile
import unittest

import include_directions

# Headers of the planted tree, one in each folder.
HEADERS = [
    "engine/node.h", "rules/game_logic.h", "client/client_logic.h", "net/chat_client.h",
    "present/game_effect.h", "scenes/lobby/hello_world.h", "scenes/editor/config_scene.h",
    "library/load.h", "tests/support/engine_driver.h", "tools/scripted_server/script.h",
    "bench/report.h",
]

# (the including file, its include line, whether the checker must refuse it)
CASES = [
    ("engine/sprite.cpp", '#include "rules/game_logic.h"', True),
    ("engine/sprite.cpp", '#include "scenes/lobby/hello_world.h"', True),
    ("engine/sprite.cpp", "#include <present/game_effect.h>", True),
    ("engine/sprite.cpp", '#include "support/engine_driver.h"', True),
    ("engine/sprite.cpp", '#include "node.h"', False),
    ("engine/sprite.cpp", "#include <json/value.h>", False),
    ("engine/sprite.cpp", '// #include "rules/game_logic.h"', False),
    ("rules/spells.cpp", '#include "client/client_logic.h"', True),
    ("rules/spells.cpp", '#include "engine/node.h"', True),
    ("rules/spells.cpp", '#include "varnhold/hidden_offset.h"', False),
    ("client/army.cpp", '#include "engine/node.h"', True),
    ("client/army.cpp", '#include "present/game_effect.h"', True),
    ("client/army.cpp", '#include "../present/game_effect.h"', True),
    ("client/army.cpp", '#include "rules/game_logic.h"', False),
    ("net/link.cpp", '#include "scenes/lobby/hello_world.h"', True),
    ("net/link.cpp", '#include "scenes/editor/config_scene.h"', True),
    ("net/link.cpp", '#include "present/game_effect.h"', True),
    ("net/link.cpp", '#include "engine/node.h"', False),
    ("present/banners.cpp", '#include "scenes/lobby/hello_world.h"', True),
    ("present/banners.cpp", '  #  include "scenes/editor/config_scene.h"', True),
    ("present/banners.cpp", '#include "client/client_logic.h"', False),
    ("scenes/editor/shop.cpp", '#include "scenes/lobby/hello_world.h"', True),
    ("scenes/editor/shop.cpp", '#include "present/game_effect.h"', False),
    ("scenes/lobby/menus.cpp", '#include "scenes/editor/config_scene.h"', False),
    ("scenes/lobby/menus.cpp", '#include "net/chat_client.h"', False),
    ("scenes/lobby/menus.cpp", '#include "tools/scripted_server/script.h"', True),
    ("library/load.cpp", '#include "bench/report.h"', True),
    ("library/load.cpp", '#include "net/chat_client.h"', False),
    ("fuzz/army_fuzz.cpp", '#include "tests/support/engine_driver.h"', True),
    ("fuzz/army_fuzz.cpp", '#include "support/engine_driver.h"', True),
    ("fuzz/army_fuzz.cpp", '#include "client/client_logic.h"', False),
    ("fuzz/army_fuzz.cpp", '#include "tools/scripted_server/script.h"', False),
    ("tools/demo/demo_battle.cpp", '#include "tests/support/engine_driver.h"', True),
    ("tools/demo/demo_battle.cpp", '#include "support/engine_driver.h"', True),
    ("tools/demo/demo_battle.cpp", '#include "tools/scripted_server/script.h"', False),
    ("tools/demo/demo_battle.cpp", '#include "scenes/lobby/hello_world.h"', False),
]


class IncludeDirections(unittest.TestCase):
    def test_each_planted_include_is_refused_or_let_through(self):
        for including, line, refused in CASES:
            with self.subTest(including=including, line=line):
                with tempfile.TemporaryDirectory() as folder:
                    root = pathlib.Path(folder)
                    for header in HEADERS:
                        (root / header).parent.mkdir(parents=True, exist_ok=True)
                        (root / header).write_text("#pragma once\n")
                    (root / including).parent.mkdir(parents=True, exist_ok=True)
                    (root / including).write_text(f"// planted\n{line}\n")
                    found, _ = include_directions.forbidden_includes(root)
                    self.assertEqual([(str(f[0]), f[1]) for f in found],
                                     [(including, 2)] if refused else [])


if __name__ == "__main__":
    unittest.main()
