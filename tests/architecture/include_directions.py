#!/usr/bin/env python3
"""Checks every #include of the project's own headers against the directions the folders allow.

    include_directions.py [ROOT]

Reads the source files of the library's folders, of fuzz/ and of tools/ under ROOT (the project's root; by
default the one this file lies in). Each include is resolved as the compiler would find it: beside
the including file, then under ROOT, then under ROOT/tests (the tests' include folder). An include
that names no file of the tree (a system or generated header) is not the project's and is passed
over. Prints each forbidden include as "file:line: ..." and exits 1; exits 0 when there is none.
"""

import pathlib
import re
import sys

LIBRARY = ["engine", "rules", "client", "net", "present", "scenes/lobby", "scenes/editor",
           "library"]
AROUND = ["tests", "tools", "bench", "fuzz"]
GAME = ["rules", "client", "net", "present", "scenes/lobby", "scenes/editor"]
SCENES = ["scenes/lobby", "scenes/editor"]

# (the folders a rule binds, the folders their files must not include, the rule)
RULES = [
    (["engine"], GAME + ["library"], "the engine includes no game folder"),
    (["rules"], [f for f in LIBRARY if f != "rules"],
     "the rules include nothing of the project above them"),
    (["client"], ["engine", "present"],
     "the client includes neither the engine nor the presentation"),
    (["net"], SCENES + ["present"], "the network includes no scene and no presentation"),
    (["present"], SCENES, "the presentation includes no scene"),
    (["scenes/editor"], ["scenes/lobby"], "the editor does not include the lobby"),
    (LIBRARY, AROUND,
     "the library includes nothing of the tests, tools, benchmarks or fuzz targets"),
    (["fuzz"], ["tests"], "the fuzz targets include nothing of the tests"),
    (["tools"], ["tests"], "the tools include nothing of the tests"),
]

CHECKED = LIBRARY + ["fuzz", "tools"]
SOURCES = {".h", ".hpp", ".cpp", ".cc", ".inc"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def folder_of(relative):
    """The project folder a path relative to the root lies in, or None."""
    text = relative.as_posix()
    for folder in sorted(LIBRARY + AROUND, key=len, reverse=True):
        if text == folder or text.startswith(folder + "/"):
            return folder
    return None


def resolve(root, including, name, quoted):
    """The file of the tree the include names, relative to the root, or None."""
    bases = ([including.parent] if quoted else []) + [root, root / "tests"]
    for base in bases:
        candidate = (base / name).resolve()
        if candidate.is_file() and root in candidate.parents:
            return candidate.relative_to(root)
    return None


def forbidden_includes(root):
    """Every forbidden include under the root as (file, line, included file, rule), and how many
    includes of the project's headers were read."""
    root = pathlib.Path(root).resolve()
    found, read = [], 0
    for folder in CHECKED:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in SOURCES or not path.is_file():
                continue
            source = folder_of(path.relative_to(root))
            lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
            for number, line in enumerate(lines, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = resolve(root, path, match.group(2), match.group(1) == '"')
                included = folder_of(target) if target else None
                if included is None:
                    continue
                read += 1
                for bound, banned, rule in RULES:
                    if source in bound and included in banned:
                        found.append((path.relative_to(root), number, target, rule))
    return found, read


def main(argv):
    root = argv[1] if len(argv) > 1 else pathlib.Path(__file__).resolve().parents[2]
    found, read = forbidden_includes(root)
    for path, line, target, rule in found:
        print(f"{path}:{line}: includes {target}: {rule}")
    if found:
        print(f"{len(found)} forbidden includes")
        return 1
    print(f"every include keeps the directions ({read} includes of the project's headers read)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
