// Runs the registered benchmarks, then prints each figure beside its goal: the time of one
// iteration of a benchmark, in milliseconds.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace benchgoal {

// "benchmark" is the benchmark's full name as the console shows it.
struct Goal {
    std::string what;
    std::string benchmark;
    double goalMs;
};

class TimeCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            const double perSecond = benchmark::GetTimeUnitMultiplier(run.time_unit);
            milliseconds[run.benchmark_name()] = run.GetAdjustedRealTime() / perSecond * 1e3;
        }
    }

    std::map<std::string, double> milliseconds;
};

inline int runAndReport(int argc, char** argv, const std::vector<Goal>& goals) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimeCollector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    for (const Goal& g : goals) {
        const auto it = reporter.milliseconds.find(g.benchmark);
        if (it == reporter.milliseconds.end()) continue;
        std::printf("%-58s %9.3f ms   goal %.1f ms: %s\n", g.what.c_str(), it->second, g.goalMs,
                    it->second <= g.goalMs ? "within the goal" : "BEYOND THE GOAL");
    }
    benchmark::Shutdown();
    return 0;
}

} // namespace benchgoal
