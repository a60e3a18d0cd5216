#pragma once

// A console reporter that, after the runs, prints named ratios of two benchmarks' times measured in
// the same run, each beside its target, so a figure is read against its baseline and not alone.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace benchratio {

// A ratio of two benchmarks; with no baseline, the per-item time in ns against a target in ns.
struct Ratio {
    std::string what;      // printed before the figures
    std::string name;      // the measured benchmark
    std::string baseline;  // the one it is divided by, or empty
    double target;         // the figure must stay at or below it; 0: shown for comparison only
    double per = 1;        // items per iteration, for the per-item times printed
    bool realTime = false; // wall-clock time instead of CPU time (work that waits on other threads or I/O)
};

class Reporter : public benchmark::ConsoleReporter {
public:
    explicit Reporter(std::vector<Ratio> ratios) : _ratios(std::move(ratios)) {}

    // With repetitions the median stands for the benchmark: one slow repetition on a loaded
    // machine moves it least.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
            const double ns = run.GetAdjustedCPUTime() / unit * 1e9;
            const double realNs = run.GetAdjustedRealTime() / unit * 1e9;
            if (run.run_type == Run::RT_Iteration && !_medians.count(run.run_name.str())) {
                _ns[run.run_name.str()] = ns;
                _realNs[run.run_name.str()] = realNs;
            }
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                _ns[run.run_name.str()] = ns;
                _realNs[run.run_name.str()] = realNs;
                _medians.insert(run.run_name.str());
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        bool printed = false;
        for (const auto& ratio : _ratios) {
            const auto& times = ratio.realTime ? _realNs : _ns;
            auto t = times.find(ratio.name), b = times.find(ratio.baseline);
            if (t == times.end() || (!ratio.baseline.empty() && b == times.end())) continue;
            if (!printed) std::printf("\nratios in this run (CPU time unless marked, medians of repetitions; target: at most)\n");
            printed = true;
            const double ns = t->second / ratio.per;
            if (ratio.baseline.empty()) {
                std::printf("  %-72s %9.1f ns%17s (target %.0f ns) %s\n", ratio.what.c_str(), ns, "", ratio.target,
                            ns <= ratio.target ? "ok" : "MISSED");
                continue;
            }
            const double value = t->second / b->second;
            if (ratio.target <= 0) {  // no target: printed for comparison
                std::printf("  %-72s %9.1f ns / %9.1f ns = %5.2f  (for comparison)\n", ratio.what.c_str(), ns,
                            b->second / ratio.per, value);
                continue;
            }
            std::printf("  %-72s %9.1f ns / %9.1f ns = %5.2f  (target %.2f) %s\n", ratio.what.c_str(), ns,
                        b->second / ratio.per, value, ratio.target, value <= ratio.target ? "ok" : "MISSED");
        }
        std::fflush(stdout);
    }

private:
    std::vector<Ratio> _ratios;
    std::map<std::string, double> _ns;
    std::map<std::string, double> _realNs;
    std::set<std::string> _medians;
};

// Runs the registered benchmarks with the ratio reporter.
inline void Run(int argc, char** argv, std::vector<Ratio> ratios) {
    benchmark::Initialize(&argc, argv);
    Reporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

inline int Main(int argc, char** argv, std::vector<Ratio> ratios) {
    Run(argc, argv, std::move(ratios));
    return 0;
}

}  // namespace benchratio
