// A benchmark program's closing table: each figure's best and median over its repeated runs,
// beside its target and beside the figure it is compared with in the same run (a floor or a peer),
// so a reading needs no arithmetic. Used in place of BENCHMARK_MAIN().
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bw::bench {

struct Figure {
    std::string title;    // what the line says it is
    std::string run;      // the benchmark as registered: its name and arguments, e.g. "BM_PathSearch/3"
    std::string counter;  // the user counter read; empty for the wall time per iteration
    std::string unit;     // for the time: "ms" or "us"; for a counter, only shown
    double target = 0;    // 0: none
    bool rate = false;    // higher is better and the target a floor to reach; else a time to stay under
    std::string beside;   // the title of another figure shown on the same line, or empty
};

namespace detail {

inline double toUnit(double value, benchmark::TimeUnit from, const std::string& unit) {
    const double seconds = value / (from == benchmark::kNanosecond    ? 1e9
                                    : from == benchmark::kMicrosecond ? 1e6
                                    : from == benchmark::kMillisecond ? 1e3
                                                                      : 1.0);
    return seconds * (unit == "ms" ? 1e3 : unit == "us" ? 1e6 : unit == "ns" ? 1e9 : 1.0);
}

// The console table as usual, the repeated runs kept for the closing table.
class FiguresReporter : public benchmark::ConsoleReporter {
public:
    explicit FiguresReporter(std::vector<Figure> figures) : figures_(std::move(figures)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const std::string name =
                run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
            for (const Figure& figure : figures_) {
                if (figure.run != name) continue;
                double value = 0;
                if (figure.counter.empty()) {
                    value = toUnit(run.GetAdjustedRealTime(), run.time_unit, figure.unit);
                } else {
                    const auto counter = run.counters.find(figure.counter);
                    if (counter == run.counters.end()) continue;
                    value = counter->second.value;
                }
                values_[figure.title].push_back(value);
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-52s %10s %10s %-9s %s\n", "figure", "best", "median", "unit", "target; beside it");
        for (const Figure& figure : figures_) {
            const auto found = values_.find(figure.title);
            if (found == values_.end() || found->second.empty()) continue;
            const Summary summary = summarise(figure, found->second);
            std::string after;
            if (figure.target > 0) {
                const bool met = figure.rate ? summary.median >= figure.target : summary.median <= figure.target;
                after = std::string("target ") + (figure.rate ? ">= " : "<= ") + number(figure.target) +
                        (met ? " (met)" : " (MISSED)");
            }
            if (!figure.beside.empty()) {
                for (const Figure& other : figures_) {
                    const auto values = values_.find(other.title);
                    if (other.title != figure.beside || values == values_.end() || values->second.empty()) continue;
                    const Summary peer = summarise(other, values->second);
                    after += (after.empty() ? "" : "; ") + std::string("beside ") + other.title + ": best " +
                             number(peer.best) + ", median " + number(peer.median) + " " + other.unit;
                }
            }
            std::printf("%-52s %10s %10s %-9s %s\n", figure.title.c_str(), number(summary.best).c_str(),
                        number(summary.median).c_str(), figure.unit.c_str(), after.c_str());
        }
        std::printf("(best and median of %zu runs each)\n", runsPerFigure());
    }

private:
    struct Summary {
        double best, median;
    };

    static Summary summarise(const Figure& figure, std::vector<double> values) {
        std::sort(values.begin(), values.end());
        const double median = values.size() % 2 == 1
                                  ? values[values.size() / 2]
                                  : (values[values.size() / 2 - 1] + values[values.size() / 2]) / 2;
        return {figure.rate ? values.back() : values.front(), median};
    }

    static std::string number(double value) {
        char text[32];
        std::snprintf(text, sizeof text, value >= 100 ? "%.0f" : value >= 1 ? "%.2f" : "%.4f", value);
        return text;
    }

    std::size_t runsPerFigure() const {
        std::size_t most = 0;
        for (const auto& [title, values] : values_) most = std::max(most, values.size());
        return most;
    }

    std::vector<Figure> figures_;
    std::map<std::string, std::vector<double>> values_;
};

}  // namespace detail

// Runs the registered benchmarks with the console table, then the closing table of `figures`.
inline int runWithFigures(int argc, char** argv, std::vector<Figure> figures) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    detail::FiguresReporter reporter(std::move(figures));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bw::bench
