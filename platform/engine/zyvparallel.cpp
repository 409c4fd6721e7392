/*
 * Splits the indices below count into chunks of grain and lets the calling thread and its helpers
 * draw chunks from one shared atomic counter until none is left.
 */
#include "engine/zyvparallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

void ZYVParallel::forEach(size_t count, const std::function<void(size_t)>& work, size_t grain)
{
    // Rounded up: 200 items with a grain of 64 give 263 / 64 = 4 chunks, the last holding indices
    // 192 to 199.
    const size_t chunks = (count + grain - 1) / std::max<size_t>(grain, 1);
    const size_t threads = std::min<size_t>({std::max(1u, std::thread::hardware_concurrency()), 8, chunks});
    if (threads <= 1) {
        for (size_t i = 0; i < count; ++i)
            work(i);
        return;
    }
    std::atomic<size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto run = [&] {
        try {
            for (size_t chunk; (chunk = next.fetch_add(1)) < chunks;)
                for (size_t i = chunk * grain; i < std::min(count, (chunk + 1) * grain); ++i)
                    work(i);
        } catch (...) {
            const std::lock_guard<std::mutex> lock(failureLock);
            if (!failure)
                failure = std::current_exception();
            // Moves the counter past the last chunk, so the other threads finish the chunk they
            // hold and take no more.
            next = chunks;
        }
    };
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t)
        pool.emplace_back(run);
    run();
    for (std::thread& t : pool)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
}
