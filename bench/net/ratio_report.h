// Runs the registered benchmarks, then prints how the times of paired benchmarks compare.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace benchnet {

// "numerator takes `ratio` times as long as denominator"; goal and limit are the targets.
// With an empty denominator, numerator names a benchmark's counter ("name:counter") that holds
// the figure itself, in `unit`.
struct Comparison {
    std::string what;
    std::string numerator;
    std::string denominator;
    double goal;
    double limit;
    std::string unit = "x";
};

class TimeCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            perIteration[run.benchmark_name()] = run.GetAdjustedRealTime();
            for (const auto& [name, counter] : run.counters)
                values[run.benchmark_name() + ":" + name] = counter.value;
        }
    }

    // The ratio a comparison asks for; false when a benchmark did not run.
    bool ratio(const Comparison& c, double& out) const {
        if (c.denominator.empty()) return find(values, c.numerator, out);
        double num = 0, den = 0;
        if (!find(perIteration, c.numerator, num) || !find(perIteration, c.denominator, den))
            return false;
        out = num / den;
        return true;
    }

private:
    static bool find(const std::map<std::string, double>& in, const std::string& key, double& out) {
        const auto it = in.find(key);
        if (it == in.end()) return false;
        out = it->second;
        return true;
    }

    std::map<std::string, double> perIteration; // in each benchmark's own time unit
    std::map<std::string, double> values;
};

// Paired benchmarks must use the same time unit and the same work per iteration.
inline int runAndCompare(int argc, char** argv, const std::vector<Comparison>& comparisons) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimeCollector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    for (const Comparison& c : comparisons) {
        double ratio = 0;
        if (!reporter.ratio(c, ratio)) continue;
        const char* verdict = ratio <= c.goal    ? "within the goal"
                              : ratio <= c.limit ? "beyond the goal, within the limit"
                                                 : "BEYOND THE LIMIT";
        std::printf("%-44s %6.2f %-2s  goal %.1f, limit %.1f: %s\n", c.what.c_str(), ratio,
                    c.unit.c_str(), c.goal, c.limit, verdict);
    }
    benchmark::Shutdown();
    return 0;
}

} // namespace benchnet
