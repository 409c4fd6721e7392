/*
 * Builds names and keys from texts and routes features that a rule cannot handle. List elements
 * are plain attributes with the index in braces: listElement() composes such a name and
 * listLength() parses it back, both through listBase(), so callers may write "p" or "p{}".
 */
#include "engine/zyvrulesupport.h"


void ZYVRuleSupport::reject(ZYVRuleIO& io, const ZYVRuleContext& context, ZYVFeature feature, const QString& reason,
                            qsizetype position)
{
    const int port = io.output(QStringLiteral("<REJECTED>"));
    if (port < 0)
        context.fail(QStringLiteral("feature %1: %2").arg(io.positionBase() + position).arg(reason));
    feature.set(QLatin1String(kReasonAttribute), reason);
    io.send(port, std::move(feature));
}

QString ZYVRuleSupport::groupKey(const ZYVFeature& feature, const QStringList& groupBy)
{
    QString key;
    // The separator after each value keeps "a", "bc" apart from "ab", "c".
    for (const QString& g : groupBy)
        key += feature.value(g) + QChar(0x1f);
    return key;
}

QString ZYVRuleSupport::listBase(const QString& list)
{
    QString base = list.trimmed();
    if (base.endsWith(QLatin1String("{}")))
        base.chop(2);
    return base;
}

QString ZYVRuleSupport::listElement(const QString& list, qsizetype index, const QString& field)
{
    QString name = listBase(list) + QLatin1Char('{') + QString::number(index) + QLatin1Char('}');
    if (!field.isEmpty())
        name += QLatin1Char('.') + field;
    return name;
}

qsizetype ZYVRuleSupport::listLength(const ZYVFeature& feature, const QString& list)
{
    // Elements are "base{i}" or "base{i}.field"; the list ends at the first index with neither.
    const QString base = listBase(list) + QLatin1Char('{');
    qsizetype highest = -1;
    for (const QString& name : feature.names) {
        if (!name.startsWith(base))
            continue;
        const qsizetype close = name.indexOf(QLatin1Char('}'), base.size());
        // After the brace the name must end or go on with a dot, so "p{1}x" does not count.
        if (close < 0 || (close + 1 < name.size() && name.at(close + 1) != QLatin1Char('.')))
            continue;
        bool ok = false;
        const qsizetype i = QStringView(name).mid(base.size(), close - base.size()).toLongLong(&ok);
        // The names may come in any order: "p{2}" and "p{0}.x" give 3.
        if (ok && i > highest)
            highest = i;
    }
    return highest + 1;
}
