// Building the rules object and its common lookups. The build must stay far below a frame
// (16.7 ms) on a phone, three to four times slower than a desktop.
#include "rules/game_logic.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

static void BuildRulesObject(benchmark::State& state) {
    for (auto _ : state) {
        auto rules = std::make_unique<GameLogic>();
        benchmark::DoNotOptimize(rules->classMagic.size());
    }
}
BENCHMARK(BuildRulesObject)->Unit(benchmark::kMicrosecond);

static void CmdBasePty(benchmark::State& state) {
    int cls = 100;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GameLogic::cmdBasePty(cls, "rng"));
        cls = cls == 214 ? 100 : cls + 1;
    }
}
BENCHMARK(CmdBasePty);

static void GetMagicList(benchmark::State& state) {
    std::vector<int> spells;
    for (auto _ : state) {
        spells.clear();
        GameLogic::getMagicList(139, 10, 24, 0, spells);
        benchmark::DoNotOptimize(spells.data());
    }
}
BENCHMARK(GetMagicList)->Unit(benchmark::kMicrosecond);

static void GetResis(benchmark::State& state) {
    UnitProps out;
    for (auto _ : state) {
        GameLogic::getResis(100, 0, 14, 2, 13, out);
        benchmark::DoNotOptimize(out.size());
    }
}
BENCHMARK(GetResis);
