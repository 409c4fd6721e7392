/*
 * Stores each set as one settings value, the compact JSON text of a name-to-value map. A context's
 * group key joins the root group and the encoded context; below it sit one key for the chosen
 * primary set and a group with one key per set. The object itself holds just the context name, so
 * managers with the same context work on the same stored data, and changing the context redirects
 * later calls.
 */
#include "defaultmanager.h"

#include "uicore/settingsmanager.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace ui::param::model {

namespace {

const QString kRootGroup = QStringLiteral("ParameterDefaults");
const QString kPrimaryKey = QStringLiteral("_primary");
const QString kSetsGroup = QStringLiteral("sets");

ui::core::SettingsManager& settings()
{
    return *ui::core::SettingsManager::instance();
}

// Set identifiers and contexts may hold any character; keys hold them percent-encoded.
QString keyPart(const QString& text)
{
    // Encoding turns "a/b" into "a%2Fb", so a slash in an identifier cannot open a further key
    // level. An empty text becomes "_" so that the key has no empty part.
    return text.isEmpty() ? QStringLiteral("_") : QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString fromKeyPart(const QString& part)
{
    return part == QLatin1String("_") ? QString() : QUrl::fromPercentEncoding(part.toLatin1());
}

} // namespace

const QString DefaultManager::kZyvDefaultSetId = QStringLiteral("__zyv_defaults__");
const QString DefaultManager::kZyvObjDefaultSetId = QStringLiteral("__zyv_object_defaults__");

DefaultManager::DefaultManager(const QString& context) : context_(context) { }

QString DefaultManager::groupKey(const QString& context)
{
    return kRootGroup + QLatin1Char('/') + keyPart(context);
}

QString DefaultManager::groupKey() const
{
    return groupKey(context_);
}

QStringList DefaultManager::defaultSetIds() const
{
    QStringList ids;
    for (const QString& key : settings().childKeys(groupKey() + QLatin1Char('/') + kSetsGroup))
        ids.append(fromKeyPart(key));
    return ids;
}

QHash<QString, QString> DefaultManager::getValuesForDefaultSet(const QString& setId) const
{
    const QString text =
        settings().value(groupKey() + QLatin1Char('/') + kSetsGroup + QLatin1Char('/') + keyPart(setId)).toString();
    QHash<QString, QString> values;
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    // Entries that are not strings are passed over, and text that does not parse gives an object
    // without entries, hence an empty hash.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it.value().isString())
            values.insert(it.key(), it.value().toString());
    return values;
}

void DefaultManager::updateDefaultSetValues(const QString& setId, const QHash<QString, QString>& values)
{
    QJsonObject object;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        object.insert(it.key(), it.value());
    settings().setValue(groupKey() + QLatin1Char('/') + kSetsGroup + QLatin1Char('/') + keyPart(setId),
                        QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

void DefaultManager::removeDefaultSet(const QString& setId)
{
    // The primary key is not touched, so if this set was the primary one, its identifier still
    // stands as the choice.
    settings().remove(groupKey() + QLatin1Char('/') + kSetsGroup + QLatin1Char('/') + keyPart(setId));
}

QString DefaultManager::primaryDefaultSetId() const
{
    return settings().value(groupKey() + QLatin1Char('/') + kPrimaryKey, kZyvDefaultSetId).toString();
}

void DefaultManager::setPrimaryDefaultSet(const QString& setId)
{
    settings().setValue(groupKey() + QLatin1Char('/') + kPrimaryKey, setId);
}

QHash<QString, QString> DefaultManager::getValuesForPrimaryDefaultSet() const
{
    return getValuesForDefaultSet(primaryDefaultSetId());
}

bool DefaultManager::copyContext(const QStringList& earlierContexts)
{
    for (const QString& earlier : earlierContexts) {
        // Copying a context onto itself would change nothing, yet would end the search before the
        // next context is tried.
        if (earlier == context_)
            continue;
        DefaultManager source(earlier);
        const QStringList ids = source.defaultSetIds();
        if (ids.isEmpty())
            continue;
        // Sets already here under other identifiers stay; one with the same identifier is
        // replaced.
        for (const QString& id : ids)
            updateDefaultSetValues(id, source.getValuesForDefaultSet(id));
        // Copied just when the source stored a choice: primaryDefaultSetId() falls back to
        // kZyvDefaultSetId, and copying that would overwrite a choice made in this context.
        if (settings().contains(source.groupKey() + QLatin1Char('/') + kPrimaryKey))
            setPrimaryDefaultSet(source.primaryDefaultSetId());
        return true;
    }
    return false;
}

} // namespace ui::param::model
