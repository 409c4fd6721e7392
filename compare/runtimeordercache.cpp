#include "runtimeordercache.h"

#include "wsmodel/tldoc.h"

#include <system_error>

namespace ui::wksp::diff {

namespace {

// Runs the ordering of one document, on a thread of its own when one can be had.
void rtocStart(std::thread& thread, TLDoc* doc, std::exception_ptr& error)
{
    auto order = [doc, &error] {
        try {
            doc->createRunTimeOrderCache();
        } catch (...) {
            error = std::current_exception();
        }
    };
    try {
        thread = std::thread(order);
    } catch (const std::system_error&) {
        order(); // no thread to be had: here and now
    }
}

} // namespace

// The caches are written into the documents, the after one included, although the comparison
// otherwise only reads it.
RunTimeOrderCache::RunTimeOrderCache(const TLDoc& before, const TLDoc& after, Start start)
    : before_(const_cast<TLDoc*>(&before)),
      after_(const_cast<TLDoc*>(&after))
{
    rtocStart(beforeThread_, before_, beforeError_);
    if (after_ != before_)
        rtocStart(afterThread_, after_, afterError_);
    if (start == Wait)
        wait();
}

void RunTimeOrderCache::join()
{
    if (beforeThread_.joinable())
        beforeThread_.join();
    if (afterThread_.joinable())
        afterThread_.join();
}

void RunTimeOrderCache::wait()
{
    join();
    if (waited_)
        return;
    waited_ = true;
    if (beforeError_ || afterError_) {
        before_->discardRunTimeOrderCache();
        after_->discardRunTimeOrderCache();
        std::rethrow_exception(beforeError_ ? beforeError_ : afterError_);
    }
}

RunTimeOrderCache::~RunTimeOrderCache()
{
    join();
    before_->discardRunTimeOrderCache();
    after_->discardRunTimeOrderCache();
}

} // namespace ui::wksp::diff
