// The encoder's speed beside the exhaustive search's on the same bytes, in the same run: each
// encoder benchmark times its own passes and reports, as counters, its best pass, the
// exhaustive search's best pass and their ratio. Best passes, because other work on the
// machine slows some passes of either; the exhaustive search is timed once per input and mode.
#pragma once

#include "ExhaustiveLZ.h"
#include "LZList.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace orvimo::bench {

using TClock = std::chrono::steady_clock;

inline double SecondsSince(TClock::time_point start) {
    return std::chrono::duration<double>(TClock::now() - start).count();
}

// Passes too short for the clock are timed in batches: a pass then counts as its batch's mean.
constexpr double kBatchSeconds = 1e-3;

// The best pass of a series, each packing `bytes`.
class TPassTimer {
public:
    explicit TPassTimer(size_t bytes) : m_bytes(bytes), m_batchStart(TClock::now()) {}

    // Called once at the end of each pass.
    void Pass() {
        ++m_batchPasses;
        const double seconds = SecondsSince(m_batchStart);
        if (seconds >= kBatchSeconds) {
            m_best = std::min(m_best, seconds / m_batchPasses);
            m_spent += seconds;
            m_batchPasses = 0;
            m_batchStart = TClock::now();
        }
    }

    // Bytes per second of the best pass; 0 before any batch is complete.
    double Rate() const {
        return m_best == std::numeric_limits<double>::max() ? 0
                                                            : static_cast<double>(m_bytes) / m_best;
    }
    double Spent() const { return m_spent; }

private:
    size_t m_bytes;
    TClock::time_point m_batchStart;
    int m_batchPasses = 0;
    double m_best = std::numeric_limits<double>::max();
    double m_spent = 0;
};

// Bytes per second of the exhaustive search over the first `slice` bytes of each input, in its
// best pass of at least three and of as many as a second allows.
inline double ExhaustiveRate(const std::string& name, const std::vector<const TArr*>& inputs,
                             uint8_t m, size_t slice) {
    static std::map<std::pair<std::string, uint8_t>, double> measured;
    const auto key = std::make_pair(name, m);
    if (const auto it = measured.find(key); it != measured.end()) {
        return it->second;
    }
    size_t bytes = 0;
    for (const TArr* input : inputs) {
        bytes += std::min(slice, input->size());
    }
    TPassTimer timer(bytes);
    for (int pass = 0; pass < 3 || timer.Spent() < 1.0 || timer.Rate() == 0; ++pass) {
        for (const TArr* input : inputs) {
            const auto length = static_cast<uint32_t>(std::min(slice, input->size()));
            const auto out = reference::ExhaustiveCompressLZ(*input, length, m);
            benchmark::DoNotOptimize(out.data());
        }
        timer.Pass();
    }
    return measured[key] = timer.Rate();
}

// The counters of an encoder benchmark whose passes `timer` took, each packing `bytes`.
inline void ReportVersusExhaustive(benchmark::State& state, const TPassTimer& timer, size_t bytes,
                                   double exhaustiveRate) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["best_MB/s"] = timer.Rate() / 1e6;
    state.counters["exhaustive_MB/s"] = exhaustiveRate / 1e6;
    state.counters["x_exhaustive"] = timer.Rate() / exhaustiveRate;
}

} // namespace orvimo::bench
