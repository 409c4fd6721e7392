// Work on many independent items spread over a few threads: the engine's rules and readers use it for
// what each feature needs on its own (reading geometry, buffering, merging separate areas).
#pragma once

#include <cstddef>
#include <functional>

class ZYVParallel
{
public:
    // Calls `work` for each index below `count`, on up to eight threads when there are enough chunks of
    // `grain` indices; `work` may only touch what belongs to its index (GEOS has a context per thread).
    // The first exception a call throws is thrown again once all threads have stopped.
    static void forEach(size_t count, const std::function<void(size_t index)>& work, size_t grain = 64);
};
