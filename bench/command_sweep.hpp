// A sweep's cases and their closing table: each case a command timed beside the findPath its way
// costs, kept per kind of command, so that the worst case of a kind can be named and weighed
// against its own search rather than against a mean that hides it.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bw::bench {

struct SweepCase {
    std::string name;       // says where it starts and what it is aimed at
    double commandMs = 0;   // the least of its timings
    double findPathMs = 0;  // the findPath of its way, the least of its timings; 0 when it walks nowhere
    std::string refusal;    // why the command was refused; empty when it passed
};

// The bound a command is held to: about one search of its way, with a millisecond for what every
// command costs besides (the state's views, the grid brought up to date, the checks).
inline double sweepBound(const SweepCase& c) { return 1.5 * c.findPathMs + 1.0; }

class Sweep {
public:
    // The case's place in its kind, so that later passes can lower its timings.
    std::size_t add(const std::string& kind, SweepCase c) {
        std::vector<SweepCase>& cases = kinds_[kind];
        cases.push_back(std::move(c));
        return cases.size() - 1;
    }
    void lower(const std::string& kind, std::size_t at, double commandMs, double findPathMs,
               const std::string& refusal) {
        SweepCase& c = kinds_[kind][at];
        c.refusal = refusal;
        c.commandMs = std::min(c.commandMs, commandMs);
        if (findPathMs > 0) c.findPathMs = c.findPathMs > 0 ? std::min(c.findPathMs, findPathMs) : findPathMs;
    }

    // One line a kind: its cases, the worst command and the 99th percentile beside their
    // findPaths, and the case that comes nearest its bound (or passes it), named.
    // The cases over their bound, counted over every kind, and the dozen furthest over named.
    std::size_t print() const {
        std::printf("\n%-18s %6s %9s %9s %9s %9s  %s\n", "sweep: kind", "cases", "worst ms", "its path", "p99 ms",
                    "p99 path", "nearest its bound (1.5 x findPath + 1 ms)");
        std::vector<std::pair<std::string, const SweepCase*>> over;
        for (const auto& [kind, cases] : kinds_) {
            if (cases.empty()) continue;
            std::vector<const SweepCase*> byTime;
            for (const SweepCase& c : cases) byTime.push_back(&c);
            std::sort(byTime.begin(), byTime.end(),
                      [](const SweepCase* a, const SweepCase* b) { return a->commandMs < b->commandMs; });
            const SweepCase& worst = *byTime.back();
            const SweepCase& p99 = *byTime[std::min(byTime.size() - 1, byTime.size() * 99 / 100)];
            const SweepCase* nearest = byTime.front();
            for (const SweepCase* c : byTime) {
                if (c->commandMs > sweepBound(*c) || c->commandMs > 16) over.emplace_back(kind, c);
                if (c->commandMs / sweepBound(*c) > nearest->commandMs / sweepBound(*nearest)) nearest = c;
            }
            std::printf("%-18s %6zu %9.3f %9.3f %9.3f %9.3f  %s: %.3f ms beside %.3f (%.0f%% of its bound)\n",
                        kind.c_str(), cases.size(), worst.commandMs, worst.findPathMs, p99.commandMs, p99.findPathMs,
                        nearest->name.c_str(), nearest->commandMs, nearest->findPathMs,
                        100 * nearest->commandMs / sweepBound(*nearest));
            std::printf("%-18s %6s worst: %s\n", "", "", worst.name.c_str());
            std::map<std::string, std::size_t> refusals;
            for (const SweepCase& c : cases)
                if (!c.refusal.empty()) ++refusals[c.refusal];
            for (const auto& [reason, count] : refusals)
                std::printf("%-18s %6s refused %zu: \"%s\"\n", "", "", count, reason.c_str());
        }
        std::printf("cases over their bound or over 16 ms: %zu\n", over.size());
        const auto overBy = [](const SweepCase& c) { return std::max(c.commandMs / sweepBound(c), c.commandMs / 16); };
        std::sort(over.begin(), over.end(), [&](const auto& a, const auto& b) { return overBy(*a.second) > overBy(*b.second); });
        constexpr std::size_t kNamed = 12;
        for (std::size_t i = 0; i < over.size() && i < kNamed; ++i)
            std::printf("  %s, %s: %.3f ms beside %.3f\n", over[i].first.c_str(), over[i].second->name.c_str(),
                        over[i].second->commandMs, over[i].second->findPathMs);
        return over.size();
    }

private:
    std::map<std::string, std::vector<SweepCase>> kinds_;
};

// Milliseconds `work` takes.
template <class Work>
double millisecondsOf(Work&& work) {
    const auto began = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
}

}  // namespace bw::bench
