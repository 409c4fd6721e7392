// Builds the run-time order caches of two documents, the before one first, for the span of one
// comparison, and discards both again however the span ends, also by an exception.
#pragma once

class TLDoc;

namespace ui::wksp::diff {

class RunTimeOrderCache
{
public:
    RunTimeOrderCache(const TLDoc& before, const TLDoc& after);
    ~RunTimeOrderCache();
    RunTimeOrderCache(const RunTimeOrderCache&) = delete;
    RunTimeOrderCache& operator=(const RunTimeOrderCache&) = delete;

private:
    TLDoc* before_;
    TLDoc* after_;
};

} // namespace ui::wksp::diff
