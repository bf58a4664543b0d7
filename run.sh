#!/usr/bin/env bash
# Set-up and entry point: ./run.sh demo | test | bench
# Each command first installs the Debian packages the build needs that are missing.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ clang libclang-rt-14-dev pkg-config python3
          libjsoncpp-dev libboost-dev libgtest-dev libgmock-dev libbenchmark-dev
          zlib1g-dev libpugixml-dev)
JOBS=$(nproc 2>/dev/null || echo 4)

install_missing() {
    local missing=() p
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

build() { # preset [targets...]
    local preset=$1
    shift
    cmake --preset "$preset" >/dev/null
    if [ $# -gt 0 ]; then
        cmake --build --preset "$preset" -j "$JOBS" --target "$@"
    else
        cmake --build --preset "$preset" -j "$JOBS"
    fi
}

cmd_demo() {
    build release varnhold-demo
    ./build/release/tools/demo/varnhold-demo
}

cmd_test() {
    build debug
    build tsan
    build fuzz
    ctest --preset debug
    ctest --preset tsan
    ctest --preset fuzz
}

# Runs every benchmark; ends non-zero, naming them, when any missed a goal.
cmd_bench() {
    build release benchmarks
    local b missed=()
    for b in $(find build/release/bench -type f -perm -u+x -name 'bench_*' | sort); do
        echo "== $(basename "$b")"
        "$b" --benchmark_counters_tabular=true || missed+=("$(basename "$b")")
    done
    if [ ${#missed[@]} -gt 0 ]; then
        echo "benchmarks that missed a goal: ${missed[*]}" >&2
        return 1
    fi
}

case "${1:-}" in
demo) install_missing; cmd_demo ;;
test) install_missing; cmd_test ;;
bench) install_missing; cmd_bench ;;
*)
    echo "usage: $0 demo | test | bench" >&2
    exit 2
    ;;
esac
