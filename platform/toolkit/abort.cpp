/*
 * Writes the message and flushes it before std::abort(), which need not flush streams.
 */
#include "abort.h"

#include <cstdio>
#include <cstdlib>

namespace vxk {

void abort(const QString& kind, const QString& text)
{
    std::fprintf(stderr, "%s: %s\n", kind.toLocal8Bit().constData(), text.toLocal8Bit().constData());
    std::fflush(stderr);
    std::abort();
}

} // namespace vxk
