#include "runtimeordercache.h"

#include "wsmodel/tldoc.h"

namespace ui::wksp::diff {

// The caches are written into the documents, the after one included, although the comparison
// otherwise only reads it.
RunTimeOrderCache::RunTimeOrderCache(const TLDoc& before, const TLDoc& after)
    : before_(const_cast<TLDoc*>(&before)),
      after_(const_cast<TLDoc*>(&after))
{
    try {
        before_->createRunTimeOrderCache();
        after_->createRunTimeOrderCache();
    } catch (...) {
        before_->discardRunTimeOrderCache();
        after_->discardRunTimeOrderCache();
        throw;
    }
}

RunTimeOrderCache::~RunTimeOrderCache()
{
    before_->discardRunTimeOrderCache();
    after_->discardRunTimeOrderCache();
}

} // namespace ui::wksp::diff
