#pragma once
// One line per figure: name, measured value, reference value, ratio, target.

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
};
inline PairMs medianPairMs(int runs, const std::function<void()>& measured,
                           const std::function<void()>& reference,
                           const std::function<void()>& setup = {}) {
    std::vector<double> m;
    std::vector<double> r;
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
    }
    std::sort(m.begin(), m.end());
    std::sort(r.begin(), r.end());
    return {m[m.size() / 2], r[r.size() / 2]};
}

// Prints the line and answers whether the ratio is within the target.
inline bool report(const char* name, double measured, double reference, const char* unit,
                   double target) {
    const double ratio = reference > 0 ? measured / reference : 0;
    const bool ok = ratio <= target;
    std::printf("%-28s %12.3f %s %12.3f %s %8.2fx  (target <= %.1fx) %s\n", name, measured, unit,
                reference, unit, ratio, target, ok ? "ok" : "MISSED");
    std::fflush(stdout);
    return ok;
}

} // namespace vb::bench
