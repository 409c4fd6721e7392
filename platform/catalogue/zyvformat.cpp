/*
 * Turns a proposed attribute or feature-type name into one the format accepts, and notes the
 * change while rename tracking is on. Both public validators go through validate(), which applies
 * the format's rule in a fixed order: characters, letter case, leading digit, length, then
 * uniqueness against the caller's set. The collected renames and the nesting depth are one
 * process-wide state behind a mutex, shared by all ZYVFormat objects. They can be read only until
 * the outermost end, which clears them.
 */
#include "zyvformat.h"

#include "formatutil.h"

#include <QMutex>

namespace {

struct Tracking
{
    QMutex mutex;
    // Number of begin calls still open; renames are recorded only while it is above zero.
    int depth = 0;
    ZYVFormat::RenameMap attributes;
    ZYVFormat::RenameMap featureTypes;
};

Tracking& tracking()
{
    static Tracking t;
    return t;
}

} // namespace

ZYVFormat::ZYVFormat(const QString& formatName) : formatName_(formatName) { }

ZYVFormat::~ZYVFormat() = default;

QString ZYVFormat::formatName() const
{
    return formatName_;
}

QString ZYVFormat::validateAttributeName(const QString& name, const QSet<QString>& used) const
{
    return validate(Item::Attribute, name, used);
}

QString ZYVFormat::validateFeatTypeName(const QString& name, const QSet<QString>& used) const
{
    return validate(Item::FeatureType, name, used);
}

QString ZYVFormat::validate(Item item, const QString& name, const QSet<QString>& used) const
{
    // formatName() is virtual, so an override also chooses the rule and the key under which
    // renames are filed.
    const QString format = formatName();
    const auto def = ui::param::model::FormatUtil::instance().definition(format);
    const FormatDefinition::NameRule rule =
        def ? (item == Item::Attribute ? def->attributeNames : def->featureTypeNames) : FormatDefinition::NameRule();
    QString result;
    result.reserve(name.size());
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || rule.invalidCharacters.contains(c))
            result.append(QLatin1Char('_'));
        else
            result.append(c);
    }
    if (rule.letterCase == FormatDefinition::NameRule::Case::Upper)
        result = result.toUpper();
    else if (rule.letterCase == FormatDefinition::NameRule::Case::Lower)
        result = result.toLower();
    // Comes before the length cut so that the added underscore counts towards maxLength.
    if (rule.mustNotStartWithDigit && !result.isEmpty() && result.at(0).isDigit())
        result.prepend(QLatin1Char('_'));
    if (result.isEmpty())
        result = QStringLiteral("_");
    if (rule.maxLength > 0 && result.size() > rule.maxLength)
        result.truncate(rule.maxLength);

    // Without a fixed letter case "Road" and "road" are two names; with one they clash.
    const Qt::CaseSensitivity cs =
        rule.letterCase == FormatDefinition::NameRule::Case::Any ? Qt::CaseSensitive : Qt::CaseInsensitive;
    auto taken = [&](const QString& candidate) {
        for (const QString& u : used) {
            if (u.compare(candidate, cs) == 0)
                return true;
        }
        return false;
    };
    if (taken(result)) {
        const QString stem = result;
        for (int n = 1;; ++n) {
            const QString suffix = QLatin1Char('_') + QString::number(n);
            QString base = stem;
            // The stem gives way to the suffix: with maxLength 10 and "population" taken, the base
            // is cut to 8 characters and the candidate is "populati_1".
            if (rule.maxLength > 0 && base.size() + suffix.size() > rule.maxLength)
                base.truncate(qMax(0, rule.maxLength - int(suffix.size())));
            const QString candidate = base + suffix;
            if (!taken(candidate)) {
                result = candidate;
                break;
            }
        }
    }

    if (result != name) {
        Tracking& t = tracking();
        QMutexLocker locker(&t.mutex);
        if (t.depth > 0)
            (item == Item::Attribute ? t.attributes : t.featureTypes)[format].insert(name, result);
    }
    return result;
}

void ZYVFormat::beginItemRenameTracking()
{
    Tracking& t = tracking();
    QMutexLocker locker(&t.mutex);
    // Only the step from 0 to 1 empties the maps; an inner begin keeps what the outer one has
    // collected.
    if (t.depth++ == 0) {
        t.attributes.clear();
        t.featureTypes.clear();
    }
}

void ZYVFormat::endItemRenameTracking()
{
    Tracking& t = tracking();
    QMutexLocker locker(&t.mutex);
    // An end without a begin is ignored, so the depth never goes below zero.
    if (t.depth == 0)
        return;
    if (--t.depth == 0) {
        t.attributes.clear();
        t.featureTypes.clear();
    }
}

bool ZYVFormat::isItemRenameTracking()
{
    Tracking& t = tracking();
    QMutexLocker locker(&t.mutex);
    return t.depth > 0;
}

std::optional<ZYVFormat::RenameMap> ZYVFormat::renamedAttributes()
{
    Tracking& t = tracking();
    QMutexLocker locker(&t.mutex);
    if (t.depth == 0 || t.attributes.isEmpty())
        return std::nullopt;
    return t.attributes;
}

std::optional<ZYVFormat::RenameMap> ZYVFormat::renamedFeatureTypes()
{
    Tracking& t = tracking();
    QMutexLocker locker(&t.mutex);
    if (t.depth == 0 || t.featureTypes.isEmpty())
        return std::nullopt;
    return t.featureTypes;
}
