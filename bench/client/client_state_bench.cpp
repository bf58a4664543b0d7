// Building the client-state object with all its display tables, and reading then writing one
// faction of the default army text, as the lobby and the editor do on every edit.
#include "client/client_logic.h"
#include "client/default_armies.h"

#include <benchmark/benchmark.h>

#include <memory>

static void BM_ConstructClientState(benchmark::State& state) {
    for (auto _ : state) {
        auto client = std::make_unique<ClientLogic>();
        benchmark::DoNotOptimize(client.get());
    }
}
BENCHMARK(BM_ConstructClientState)->Unit(benchmark::kMicrosecond);

static void BM_ReadWriteDefaultFaction(benchmark::State& state) {
    ClientLogic& client = *ClientLogic::getInstance();
    const std::string text = default_armies::text();
    for (auto _ : state) {
        client.factionsJson = text;
        ClientLogic::convertToSTDUnit(0);
        ClientLogic::convertToJsonUnit(0);
        benchmark::DoNotOptimize(client.factionsJson.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadWriteDefaultFaction)->Unit(benchmark::kMicrosecond);
