// Runs the registered benchmarks, then prints each figure beside its goal, and beside its limit
// where a figure may pass the goal up to a limit. A figure is the real time of one iteration, a
// counter of a benchmark, or how many times as long one benchmark's iteration takes as another's.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace benchgoal {

struct Goal {
    std::string what;
    // The benchmark's full name as the console shows it.
    std::string benchmark;
    // A counter of the benchmark; empty for the real time of one iteration, in seconds.
    std::string counter;
    // With a time: the benchmark whose iteration time divides it (how many times as long).
    std::string over;
    // What the figure is multiplied by to be in the unit.
    double scale = 1;
    std::string unit;
    double goal = 0;
    // At most the goal, which is then the limit too.
    double limit = 0;
};

// The real time of one iteration, in milliseconds or microseconds.
inline Goal milliseconds(std::string what, std::string benchmark, double goal) {
    return {std::move(what), std::move(benchmark), "", "", 1e3, "ms", goal, goal};
}
inline Goal microseconds(std::string what, std::string benchmark, double goal) {
    return {std::move(what), std::move(benchmark), "", "", 1e6, "us", goal, goal};
}
// A counter of the benchmark, times the scale, in the unit.
inline Goal counter(std::string what, std::string benchmark, std::string name, std::string unit,
                    double goal, double limit, double scale = 1) {
    return {std::move(what),
            std::move(benchmark),
            std::move(name),
            "",
            scale,
            std::move(unit),
            goal,
            limit};
}
// How many times as long as the other benchmark's iteration the benchmark's takes.
inline Goal timesAsLong(std::string what, std::string benchmark, std::string other, double goal,
                        double limit) {
    return {std::move(what), std::move(benchmark), "", std::move(other), 1, "x", goal, limit};
}

// The console's report, keeping what the goals read: each run's seconds an iteration and its
// counters.
class FigureCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            const std::string name = run.benchmark_name();
            seconds_[name] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            for (const auto& [counter, value] : run.counters)
                counters_[name + ":" + counter] = value.value;
        }
    }

    // The goal's figure in its unit; false when a benchmark it reads did not run.
    bool figure(const Goal& g, double& out) const {
        double value = 0, other = 1;
        const bool found = g.counter.empty()
                               ? find(seconds_, g.benchmark, value)
                               : find(counters_, g.benchmark + ":" + g.counter, value);
        if (!found || (!g.over.empty() && !find(seconds_, g.over, other))) return false;
        out = value / other * g.scale;
        return true;
    }

private:
    static bool find(const std::map<std::string, double>& in, const std::string& key, double& out) {
        const auto it = in.find(key);
        if (it == in.end()) return false;
        out = it->second;
        return true;
    }

    std::map<std::string, double> seconds_;
    std::map<std::string, double> counters_;
};

inline const char* verdict(const Goal& g, double figure) {
    if (figure <= g.goal) return "within the goal";
    if (g.limit <= g.goal) return "BEYOND THE GOAL";
    return figure <= g.limit ? "beyond the goal, within the limit" : "BEYOND THE LIMIT";
}

inline bool missed(const Goal& g, double figure) {
    return figure > std::max(g.goal, g.limit);
}

// The program's main: the benchmarks the command line picks, then the goals of those that ran.
// Ends non-zero, naming them, when figures miss their goals (beyond the limit where one is set).
inline int runAndReport(int argc, char** argv, const std::vector<Goal>& goals) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FigureCollector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::size_t width = 0;
    for (const Goal& g : goals) width = std::max(width, g.what.size());
    std::printf("\n");
    std::vector<std::string> misses;
    for (const Goal& g : goals) {
        double figure = 0;
        if (!reporter.figure(g, figure)) continue;
        if (missed(g, figure)) misses.push_back(g.what);
        std::printf("%-*s %10.3f %-2s  goal %g %s", static_cast<int>(width), g.what.c_str(), figure,
                    g.unit.c_str(), g.goal, g.unit.c_str());
        if (g.limit > g.goal) std::printf(", limit %g %s", g.limit, g.unit.c_str());
        std::printf(": %s\n", verdict(g, figure));
    }
    benchmark::Shutdown();
    for (const std::string& what : misses) std::printf("missed its goal: %s\n", what.c_str());
    return misses.empty() ? 0 : 1;
}

} // namespace benchgoal
