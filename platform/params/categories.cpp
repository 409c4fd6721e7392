#include "categories.h"

#include "toolkit/zyvhome.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ui::param::model {

namespace {
// A catalogue larger than this is not read: the file is the suite's own short list.
constexpr qint64 kMaxCategoriesFileSize = 4 * 1024 * 1024;
} // namespace

const Categories& Categories::instance()
{
    static const Categories catalogue = [] {
        QString error;
        Categories read = fromFile(vxk::zyvHome() + QStringLiteral("catalogue/categories.json"), &error);
        if (!error.isEmpty())
            qWarning("Category catalogue: %s", qPrintable(error));
        return read;
    }();
    return catalogue;
}

Categories Categories::fromFile(const QString& path, QString* error)
{
    Categories result;
    auto fail = [&](const QString& reason) {
        if (error)
            *error = path + QStringLiteral(": ") + reason;
        return Categories();
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    if (file.size() > kMaxCategoriesFileSize)
        return fail(QStringLiteral("file too large"));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail(parseError.errorString());
    const QJsonValue list = document.object().value(QStringLiteral("categories"));
    if (!list.isArray())
        return fail(QStringLiteral("no \"categories\" list"));
    for (const QJsonValue& element : list.toArray()) {
        const QJsonObject object = element.toObject();
        const QString name = object.value(QStringLiteral("name")).toString();
        if (name.isEmpty())
            return fail(QStringLiteral("a category without a name"));
        result.entries_.append({name, object.value(QStringLiteral("description")).toString()});
    }
    if (error)
        error->clear();
    return result;
}

QStringList Categories::values() const
{
    QStringList out;
    for (const Entry& entry : entries_)
        out.append(entry.value);
    return out;
}

bool Categories::contains(const QString& value) const
{
    for (const Entry& entry : entries_)
        if (entry.value == value)
            return true;
    return false;
}

} // namespace ui::param::model
