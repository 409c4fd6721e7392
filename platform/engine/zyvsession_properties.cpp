// The session's property queries: what the engine knows about its formats, from the format catalogue.
#include "engine/zyvsession.h"

#include "catalogue/formatutil.h"

#include <cstring>

namespace zyv::v1_1 {

namespace {

QString elementText(const IStringArray& values, unsigned i)
{
    const IString& element = values.elementAt(i);
    return QString::fromUtf8(element.data(), int(element.length()));
}

} // namespace

bool ZYVSession::getProperties(const char* category, IStringArray& values)
{
    if (!category)
        return false;
    const ui::param::model::FormatUtil& formats = ui::param::model::FormatUtil::instance();
    if (std::strcmp(category, "zyv_session_prop_formats") == 0) {
        // The names are added after whatever the caller's array already holds.
        for (const QString& name : formats.formatNames())
            values.append(name.toUtf8().constData());
        return true;
    }
    if (std::strcmp(category, "zyv_session_prop_format_info") == 0) {
        QString name;
        // The incoming values are read as name and value pairs; an odd last entry is ignored, and
        // of several FORMAT_NAME pairs the last wins.
        for (unsigned i = 0; i + 1 < values.entries(); i += 2)
            if (elementText(values, i) == QLatin1String("FORMAT_NAME"))
                name = elementText(values, i + 1);
        // The array carries both question and answer, so it is emptied only once the name has been
        // taken from it.
        values.clear();
        const QHash<QString, QString> info = formats.formatInfo(name);
        QStringList keys = info.keys();
        // QHash has no fixed order; sorting gives the pairs a repeatable sequence.
        keys.sort();
        for (const QString& key : keys) {
            values.append(key.toUtf8().constData());
            values.append(info.value(key).toUtf8().constData());
        }
        return true;
    }
    // An unknown category leaves the array untouched.
    return false;
}

} // namespace zyv::v1_1
