#include "runtimeordercache.h"

#include "wsmodel/tldoc.h"

#include <exception>
#include <system_error>
#include <thread>

namespace ui::wksp::diff {

// The caches are written into the documents, the after one included, although the comparison
// otherwise only reads it. Ordering a document reads nothing but that document, so the before one
// is ordered on a thread of its own while this one orders the after one (the largest single step of
// a comparison, halved on any machine with a second core).
RunTimeOrderCache::RunTimeOrderCache(const TLDoc& before, const TLDoc& after)
    : before_(const_cast<TLDoc*>(&before)),
      after_(const_cast<TLDoc*>(&after))
{
    std::exception_ptr beforeError, afterError;
    auto orderBefore = [this, &beforeError] {
        try {
            before_->createRunTimeOrderCache();
        } catch (...) {
            beforeError = std::current_exception();
        }
    };
    auto orderAfter = [this, &afterError] {
        try {
            after_->createRunTimeOrderCache();
        } catch (...) {
            afterError = std::current_exception();
        }
    };
    if (before_ == after_) {
        orderAfter();
    } else {
        std::thread worker;
        try {
            worker = std::thread(orderBefore);
        } catch (const std::system_error&) {
            orderBefore(); // no thread to be had: one after the other
        }
        orderAfter();
        if (worker.joinable())
            worker.join();
    }
    if (beforeError || afterError) {
        before_->discardRunTimeOrderCache();
        after_->discardRunTimeOrderCache();
        std::rethrow_exception(beforeError ? beforeError : afterError);
    }
}

RunTimeOrderCache::~RunTimeOrderCache()
{
    before_->discardRunTimeOrderCache();
    after_->discardRunTimeOrderCache();
}

} // namespace ui::wksp::diff
