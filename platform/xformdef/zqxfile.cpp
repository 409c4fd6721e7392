/*
 * Answers lookups on a definition file already read, by scanning its lists in file order. Returned
 * pointers point into the versions list, so a change to that list can invalidate them.
 */
#include "zqxfile.h"

namespace ui::xform::def {

QString ZqxFile::name() const
{
    const QString title = headerValue(QStringLiteral("TITLE"));
    // An empty TITLE counts as missing here, although hasHeader() reports it.
    if (!title.isEmpty())
        return title;
    return versions.isEmpty() ? QString() : versions.first().name;
}

QString ZqxFile::headerValue(const QString& tag, const QString& defaultValue) const
{
    for (const auto& entry : header) {
        if (entry.first == tag)
            return entry.second;
    }
    return defaultValue;
}

bool ZqxFile::hasHeader(const QString& tag) const
{
    for (const auto& entry : header) {
        if (entry.first == tag)
            return true;
    }
    return false;
}

const ZqxFile::Version* ZqxFile::version(int number) const
{
    for (const auto& v : versions) {
        if (v.number == number)
            return &v;
    }
    return nullptr;
}

const ZqxFile::Version* ZqxFile::newestVersion() const
{
    const Version* newest = nullptr;
    for (const auto& v : versions) {
        // Strictly greater, so the earlier of two equal numbers wins.
        if (!newest || v.number > newest->number)
            newest = &v;
    }
    return newest;
}

} // namespace ui::xform::def
