#!/usr/bin/env bash
# Line coverage of a fuzz target's corpus, per source file of a folder.
#
#   tools/fuzz_coverage.sh [TARGET [FOLDER [CORPUS...]]]
#
# Builds TARGET (default pump_fuzz) in the coverage preset (clang source-based coverage, no
# sanitizers), runs every input of the corpus folders once (default: the corpus the fuzz preset's
# CTest run left in build/fuzz/fuzz/TARGET_corpus, and fuzz/seeds/TARGET), and prints the line
# coverage of the files under FOLDER (default scenes/lobby). The profile and an HTML report are
# left in build/coverage/report/TARGET. A measuring tool, not a test: ./run.sh test does not run it.
set -euo pipefail
cd "$(dirname "$0")/.."

TARGET=${1:-pump_fuzz}
FOLDER=${2:-scenes/lobby}
shift $(($# > 2 ? 2 : $#))
CORPORA=("$@")
if [ ${#CORPORA[@]} -eq 0 ]; then
    for dir in "build/fuzz/fuzz/${TARGET}_corpus" "fuzz/seeds/${TARGET}"; do
        [ -d "$dir" ] && CORPORA+=("$dir")
    done
fi
[ ${#CORPORA[@]} -gt 0 ] || { echo "no corpus for $TARGET" >&2; exit 2; }

PROFDATA=$(command -v llvm-profdata-14 || command -v llvm-profdata)
COV=$(command -v llvm-cov-14 || command -v llvm-cov)

cmake --preset coverage >/dev/null
cmake --build --preset coverage -j "${JOBS:-8}" --target "$TARGET" >/dev/null

OUT="build/coverage/report/$TARGET"
rm -rf "$OUT"
mkdir -p "$OUT"
BIN="build/coverage/fuzz/$TARGET"
LIB="build/coverage/library/libvarnhold.so"
# Each process writes its own profile (%p); libFuzzer runs each input once with -runs=0.
LLVM_PROFILE_FILE="$PWD/$OUT/%p.profraw" "$BIN" -runs=0 -rss_limit_mb=4096 "${CORPORA[@]}" \
    >"$OUT/run.log" 2>&1 || { tail -20 "$OUT/run.log" >&2; exit 1; }
"$PROFDATA" merge -sparse "$OUT"/*.profraw -o "$OUT/merged.profdata"
"$COV" show "$BIN" -object "$LIB" -instr-profile="$OUT/merged.profdata" -format=html \
    -output-dir="$OUT/html" "$PWD/$FOLDER" >/dev/null
"$COV" report "$BIN" -object "$LIB" -instr-profile="$OUT/merged.profdata" "$PWD/$FOLDER"
