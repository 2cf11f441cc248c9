// Chunks of work on worker threads, their results taken in order on the calling thread.
#include "ParallelChunks.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace orvimo {

namespace {

// A pass over a ROM is bound by memory long before it runs out of cores; more threads than
// this only cost their start.
constexpr unsigned kMaxWorkers = 8;

unsigned WorkerCount(size_t chunks) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::min<size_t>({cores, kMaxWorkers, chunks}));
}

class ChunkRun {
public:
    ChunkRun(size_t count, const std::function<void(size_t)>& work)
        : m_count(count), m_work(work), m_done(count, 0) {}

    // One worker: takes the next chunk not yet started until none is left or the run stops.
    void Work() noexcept {
        try {
            for (;;) {
                if (m_stop.load(std::memory_order_relaxed)) {
                    return;
                }
                const size_t c = m_next.fetch_add(1, std::memory_order_relaxed);
                if (c >= m_count) {
                    return;
                }
                m_work(c);
                {
                    const std::lock_guard lock(m_mutex);
                    m_done[c] = 1;
                }
                m_changed.notify_one();
            }
        } catch (...) {
            {
                const std::lock_guard lock(m_mutex);
                if (!m_error) {
                    m_error = std::current_exception();
                }
            }
            Stop();
            m_changed.notify_one();
        }
    }

    // False when a worker failed before chunk c was done.
    bool WaitFor(size_t c) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_done[c] != 0 || m_error; });
        return !m_error;
    }

    void Stop() { m_stop.store(true, std::memory_order_relaxed); }

    void RethrowError() {
        if (m_error) {
            std::rethrow_exception(m_error);
        }
    }

private:
    const size_t m_count;
    const std::function<void(size_t)>& m_work;
    std::atomic<size_t> m_next{0};
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<uint8_t> m_done; // guarded by m_mutex
    std::exception_ptr m_error;  // guarded by m_mutex; read after the workers have ended
};

} // namespace

void RunChunksInOrder(size_t count, const std::function<void(size_t)>& work,
                      const std::function<void(size_t)>& then) {
    const unsigned workers = WorkerCount(count);
    if (workers <= 1) {
        for (size_t c = 0; c < count; ++c) {
            work(c);
            if (then) {
                then(c);
            }
        }
        return;
    }

    ChunkRun run(count, work);
    {
        std::vector<std::jthread> threads;
        // Declared after the threads, so it runs first on every way out: the workers stop
        // taking chunks, and then the threads are joined.
        struct StopFirst {
            ChunkRun& run;
            ~StopFirst() { run.Stop(); }
        } stopFirst{run};
        threads.reserve(workers);
        for (unsigned i = 0; i < workers; ++i) {
            try {
                threads.emplace_back([&run] { run.Work(); });
            } catch (const std::system_error&) {
                break; // a thread the system will not start: the others take its share
            }
        }
        if (threads.empty()) {
            run.Work();
        }
        for (size_t c = 0; c < count; ++c) {
            if (!run.WaitFor(c)) {
                break;
            }
            if (then) {
                then(c);
            }
        }
    }
    run.RethrowError();
}

} // namespace orvimo
