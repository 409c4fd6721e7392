#include "runtimeordercache.h"

#include "wsmodel/tldoc.h"

namespace ui::wksp::diff {

// The caches are written into the documents, the after one included, although the comparison
// otherwise only reads it.
RunTimeOrderCache::RunTimeOrderCache(const TLDoc& before, const TLDoc& after)
    : m_before(const_cast<TLDoc*>(&before)), m_after(const_cast<TLDoc*>(&after))
{
    try {
        m_before->createRunTimeOrderCache();
        m_after->createRunTimeOrderCache();
    } catch (...) {
        m_before->discardRunTimeOrderCache();
        m_after->discardRunTimeOrderCache();
        throw;
    }
}

RunTimeOrderCache::~RunTimeOrderCache()
{
    m_before->discardRunTimeOrderCache();
    m_after->discardRunTimeOrderCache();
}

} // namespace ui::wksp::diff
