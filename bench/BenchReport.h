#pragma once
// One line per figure: name, measured value, reference value, ratio, and the
// target, or "information" for a figure that only says where time or memory
// goes and has no target to meet.

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace vb::bench {

// Median wall time of runs of fn, in milliseconds; setup runs untimed before each.
inline double medianMs(int runs, const std::function<void()>& fn,
                       const std::function<void()>& setup = {}) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (setup)
            setup();
        QElapsedTimer t;
        t.start();
        fn();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Median wall times of measured and of reference, run in turns: a machine
// busy with other work then slows both alike, and their ratio holds. setup
// runs untimed before each of them.
struct PairMs {
    double measured = 0;
    double reference = 0;
    // The median of each turn's own ratio: other work that slows one turn
    // slows both of its halves.
    double ratio = 0;
};
inline PairMs medianPairMs(int runs, const std::function<void()>& measured,
                           const std::function<void()>& reference,
                           const std::function<void()>& setup = {}) {
    std::vector<double> m;
    std::vector<double> r;
    std::vector<double> ratios;
    const auto timed = [&](const std::function<void()>& fn, std::vector<double>& into) {
        if (setup)
            setup();
        QElapsedTimer t;
        t.start();
        fn();
        into.push_back(double(t.nsecsElapsed()) / 1e6);
    };
    for (int i = 0; i < runs; ++i) {
        // Which of the two goes first alternates, so neither always meets a cold cache.
        if (i % 2 == 0) {
            timed(measured, m);
            timed(reference, r);
        } else {
            timed(reference, r);
            timed(measured, m);
        }
        ratios.push_back(r.back() > 0 ? m.back() / r.back() : 0);
    }
    std::sort(m.begin(), m.end());
    std::sort(r.begin(), r.end());
    std::sort(ratios.begin(), ratios.end());
    return {m[m.size() / 2], r[r.size() / 2], ratios[ratios.size() / 2]};
}

// Prints the line and answers whether the ratio is within the target; the
// ratio is measured / reference unless given.
inline bool report(const char* name, double measured, double reference, const char* unit,
                   double target, double ratio = -1) {
    if (ratio < 0)
        ratio = reference > 0 ? measured / reference : 0;
    const bool ok = ratio <= target;
    std::printf("%-28s %12.3f %s %12.3f %s %8.2fx  (target <= %.2fx) %s\n", name, measured, unit,
                reference, unit, ratio, target, ok ? "ok" : "MISSED");
    std::fflush(stdout);
    return ok;
}

inline bool report(const char* name, const PairMs& times, double target) {
    return report(name, times.measured, times.reference, "ms", target, times.ratio);
}

inline void inform(const char* name, double measured, double reference, const char* unit,
                   double ratio = -1) {
    if (ratio < 0)
        ratio = reference > 0 ? measured / reference : 0;
    std::printf("%-28s %12.3f %s %12.3f %s %8.2fx  (information)\n", name, measured, unit,
                reference, unit, ratio);
    std::fflush(stdout);
}

inline void inform(const char* name, const PairMs& times) {
    inform(name, times.measured, times.reference, "ms", times.ratio);
}

} // namespace vb::bench
