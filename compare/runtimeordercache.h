// Builds the run-time order caches of two documents for the span of one comparison, and discards
// both again however the span ends, also by an exception. Ordering a document reads nothing but
// that document, so both are ordered on threads of their own: a caller that waits at once gets the
// two side by side; one that starts them in the background compares what needs no run order
// meanwhile and waits before it reads an order.
#pragma once

#include <exception>
#include <thread>

class TLDoc;

namespace ui::wksp::diff {

class RunTimeOrderCache
{
public:
    enum Start { Wait, InBackground };

    RunTimeOrderCache(const TLDoc& before, const TLDoc& after, Start start = Wait);
    ~RunTimeOrderCache();
    RunTimeOrderCache(const RunTimeOrderCache&) = delete;
    RunTimeOrderCache& operator=(const RunTimeOrderCache&) = delete;

    // Waits for both orders; rethrows the failure of either (both caches then discarded).
    void wait();

private:
    void join();

    TLDoc* before_;
    TLDoc* after_;
    std::thread beforeThread_;
    std::thread afterThread_;
    std::exception_ptr beforeError_;
    std::exception_ptr afterError_;
    bool waited_ = false;
};

} // namespace ui::wksp::diff
