#include "engine/zyvtransformerrules.h"

#include "engine/zyvengineerror.h"
#include "engine/zyvexpression.h"

#include "toolkit/parsabletext.h"

#include <QtCore/QCollator>
#include <QtCore/QHash>

#include <algorithm>

namespace {

using Rule = QList<ZYVFeatureList> (*)(const ZYVFeatureList&, const QStringList&, const ZYVTransformerRules::Context&);

QList<ZYVFeatureList> outputsFor(const QStringList& outputNames, qsizetype expected = 0)
{
    QList<ZYVFeatureList> out;
    out.resize(std::max<qsizetype>(outputNames.size(), 1));
    out[0].reserve(expected);
    return out;
}

// The rules that change each feature and send it on through the first output.
template <typename Edit>
QList<ZYVFeatureList> editEachToFirst(const ZYVFeatureList& input, const QStringList& outs, Edit edit)
{
    QList<ZYVFeatureList> out = outputsFor(outs, input.size());
    for (ZYVFeature feature : input) {
        edit(feature);
        out[0].append(std::move(feature));
    }
    return out;
}

void warnOnce(const ZYVTransformerRules::Context& c, bool& warned, const QString& error)
{
    if (warned || error.isEmpty())
        return;
    warned = true;
    c.log(6, QStringLiteral("%1: %2").arg(c.transformerName, error));
}

QList<ZYVFeatureList> attributeManager(const ZYVFeatureList& input, const QStringList& outs,
                                       const ZYVTransformerRules::Context& c)
{
    QString actions = c.parameter(QStringLiteral("ATTRIBUTE_ACTIONS"));
    if (actions.isEmpty())
        actions = c.parameter(QStringLiteral("ATTR_ACTIONS"));
    const QStringList f = ZYVTransformerRules::fields(actions);
    // The actions are read once, not once per feature.
    QStringList upper;
    for (qsizetype i = 1; i < f.size(); i += 3)
        upper.append(f.at(i).toUpper());
    bool warned = false;
    return editEachToFirst(input, outs, [&](ZYVFeature& feature) {
        for (qsizetype i = 0; i + 1 < f.size(); i += 3) {
            const QString& name = f.at(i);
            const QString& action = upper.at(i / 3);
            const QString value = i + 2 < f.size() ? f.at(i + 2) : QString();
            if (action == QLatin1String("SET_TO")) {
                QString error;
                const QString v = ZYVExpression::expand(value, feature, &error);
                warnOnce(c, warned, error);
                feature.set(name, v);
            } else if (action == QLatin1String("RENAME")) {
                feature.rename(name, value);
            } else if (action == QLatin1String("REMOVE")) {
                feature.remove(name);
            } else if (action == QLatin1String("COPY")) {
                feature.set(value, feature.value(name));
            }
        }
    });
}

QList<ZYVFeatureList> attributeCreator(const ZYVFeatureList& input, const QStringList& outs,
                                       const ZYVTransformerRules::Context& c)
{
    const QStringList f = ZYVTransformerRules::fields(c.parameter(QStringLiteral("NEW_ATTRIBUTES")));
    bool warned = false;
    return editEachToFirst(input, outs, [&](ZYVFeature& feature) {
        for (qsizetype i = 0; i < f.size(); i += 2) {
            QString error;
            feature.set(f.at(i), ZYVExpression::expand(i + 1 < f.size() ? f.at(i + 1) : QString(), feature, &error));
            warnOnce(c, warned, error);
        }
    });
}

QList<ZYVFeatureList> attributeRenamer(const ZYVFeatureList& input, const QStringList& outs,
                                       const ZYVTransformerRules::Context& c)
{
    const QStringList f = ZYVTransformerRules::fields(c.parameter(QStringLiteral("RENAME_LIST")));
    return editEachToFirst(input, outs, [&](ZYVFeature& feature) {
        for (qsizetype i = 0; i + 1 < f.size(); i += 2)
            feature.rename(f.at(i), f.at(i + 1));
    });
}

QList<ZYVFeatureList> attributeRemover(const ZYVFeatureList& input, const QStringList& outs,
                                       const ZYVTransformerRules::Context& c)
{
    const QStringList f = ZYVTransformerRules::fields(c.parameter(QStringLiteral("REMOVE_ATTRS")));
    return editEachToFirst(input, outs, [&](ZYVFeature& feature) {
        for (const QString& name : f)
            feature.remove(name);
    });
}

QList<ZYVFeatureList> attributeKeeper(const ZYVFeatureList& input, const QStringList& outs,
                                      const ZYVTransformerRules::Context& c)
{
    const QStringList keep = ZYVTransformerRules::fields(c.parameter(QStringLiteral("KEEP_ATTRS")));
    QList<ZYVFeatureList> out = outputsFor(outs, input.size());
    for (const ZYVFeature& feature : input) {
        ZYVFeature kept;
        kept.featureType = feature.featureType;
        kept.geometry = feature.geometry;
        for (qsizetype i = 0; i < feature.names.size(); ++i)
            if (keep.contains(feature.names.at(i)))
                kept.set(feature.names.at(i), feature.values.at(i));
        out[0].append(std::move(kept));
    }
    return out;
}

bool compareValues(const QString& left, const QString& op, const QString& right)
{
    bool lok = false;
    bool rok = false;
    const double l = ZYVExpression::toNumber(left, &lok);
    const double r = lok ? ZYVExpression::toNumber(right, &rok) : 0;
    int cmp;
    if (lok && rok)
        cmp = l < r ? -1 : (l > r ? 1 : 0);
    else
        cmp = left.compare(right);
    if (op == QLatin1String("=") || op == QLatin1String("=="))
        return cmp == 0;
    if (op == QLatin1String("!=") || op == QLatin1String("<>"))
        return cmp != 0;
    if (op == QLatin1String("<"))
        return cmp < 0;
    if (op == QLatin1String("<="))
        return cmp <= 0;
    if (op == QLatin1String(">"))
        return cmp > 0;
    if (op == QLatin1String(">="))
        return cmp >= 0;
    if (op.compare(QLatin1String("CONTAINS"), Qt::CaseInsensitive) == 0)
        return left.contains(right);
    if (op.compare(QLatin1String("BEGINS_WITH"), Qt::CaseInsensitive) == 0)
        return left.startsWith(right);
    return false;
}

QList<ZYVFeatureList> tester(const ZYVFeatureList& input, const QStringList& outs, const ZYVTransformerRules::Context& c)
{
    const QStringList f = ZYVTransformerRules::fields(c.parameter(QStringLiteral("TEST_CLAUSES")));
    QString mode = c.parameter(QStringLiteral("TEST_MODE"));
    if (mode.isEmpty())
        mode = c.parameter(QStringLiteral("BOOLEAN_OPERATOR"));
    const bool any = mode.compare(QLatin1String("OR"), Qt::CaseInsensitive) == 0;
    qsizetype passed = 0;
    qsizetype failed = outs.size() > 1 ? 1 : -1;
    for (qsizetype i = 0; i < outs.size(); ++i) {
        const QString n = outs.at(i).toUpper();
        if (n == QLatin1String("PASSED") || n == QLatin1String("TRUE"))
            passed = i;
        else if (n == QLatin1String("FAILED") || n == QLatin1String("FALSE"))
            failed = i;
    }
    QList<ZYVFeatureList> out = outputsFor(outs);
    if (passed < out.size())
        out[passed].reserve(input.size());
    QStringList operators;
    for (qsizetype i = 1; i < f.size(); i += 3)
        operators.append(f.at(i).trimmed());
    bool warned = false;
    for (const ZYVFeature& feature : input) {
        bool result = !any;
        for (qsizetype i = 0; i + 2 < f.size(); i += 3) {
            QString error;
            const QString left = ZYVExpression::expand(f.at(i), feature, &error);
            const QString right = ZYVExpression::expand(f.at(i + 2), feature, &error);
            warnOnce(c, warned, error);
            const bool r = compareValues(left, operators.at(i / 3), right);
            result = any ? (result || r) : (result && r);
        }
        if (result)
            out[passed].append(feature);
        else if (failed >= 0)
            out[failed].append(feature);
    }
    return out;
}

QList<ZYVFeatureList> sorter(const ZYVFeatureList& input, const QStringList& outs, const ZYVTransformerRules::Context& c)
{
    const QStringList f = ZYVTransformerRules::fields(c.parameter(QStringLiteral("SORT_BY")));
    struct Key
    {
        QString name;
        bool numeric;
        bool descending;
    };
    QList<Key> keys;
    for (qsizetype i = 0; i < f.size(); i += 3)
        keys.append({f.at(i), i + 1 < f.size() && f.at(i + 1).compare(QLatin1String("numeric"), Qt::CaseInsensitive) == 0,
                     i + 2 < f.size() && f.at(i + 2).compare(QLatin1String("descending"), Qt::CaseInsensitive) == 0});
    // Sort keys are read once per feature, not once per comparison.
    struct Row
    {
        qsizetype index;
        QList<double> numbers;
        QStringList texts;
    };
    QList<Row> rows;
    rows.reserve(input.size());
    for (qsizetype i = 0; i < input.size(); ++i) {
        Row r{i, {}, {}};
        for (const Key& k : keys) {
            const QString v = input.at(i).value(k.name);
            if (k.numeric) {
                bool ok = false;
                const double d = ZYVExpression::toNumber(v, &ok);
                r.numbers.append(ok ? d : -std::numeric_limits<double>::infinity());
                r.texts.append(QString());
            } else {
                r.numbers.append(0);
                r.texts.append(v);
            }
        }
        rows.append(std::move(r));
    }
    std::stable_sort(rows.begin(), rows.end(), [&keys](const Row& a, const Row& b) {
        for (qsizetype k = 0; k < keys.size(); ++k) {
            int cmp;
            if (keys.at(k).numeric)
                cmp = a.numbers.at(k) < b.numbers.at(k) ? -1 : (a.numbers.at(k) > b.numbers.at(k) ? 1 : 0);
            else
                cmp = a.texts.at(k).compare(b.texts.at(k));
            if (cmp != 0)
                return keys.at(k).descending ? cmp > 0 : cmp < 0;
        }
        return false;
    });
    QList<ZYVFeatureList> out = outputsFor(outs);
    out[0].reserve(input.size());
    for (const Row& r : rows)
        out[0].append(input.at(r.index));
    return out;
}

QList<ZYVFeatureList> counter(const ZYVFeatureList& input, const QStringList& outs, const ZYVTransformerRules::Context& c)
{
    QString attribute = c.parameter(QStringLiteral("COUNT_ATTR"));
    if (attribute.isEmpty())
        attribute = QStringLiteral("_count");
    const qint64 start = c.parameter(QStringLiteral("START_VALUE")).toLongLong();
    const QStringList groupBy = ZYVTransformerRules::fields(c.parameter(QStringLiteral("GROUP_BY")));
    QHash<QString, qint64> next;
    return editEachToFirst(input, outs, [&](ZYVFeature& feature) {
        QStringList group;
        for (const QString& g : groupBy)
            group.append(feature.value(g));
        const QString key = group.join(QChar(0x1f));
        auto it = next.find(key);
        if (it == next.end())
            it = next.insert(key, start);
        feature.set(attribute, QString::number(it.value()++));
    });
}

QList<ZYVFeatureList> logger(const ZYVFeatureList& input, const QStringList& outs, const ZYVTransformerRules::Context& c)
{
    const QString level = c.parameter(QStringLiteral("LOG_LEVEL"));
    const int logLevel = level == QLatin1String("Error") ? 7 : (level == QLatin1String("Warn") ? 6 : 4);
    const QString message = vxk::decodeParsableText(c.parameter(QStringLiteral("LOG_MESSAGE")));
    bool ok = false;
    int maxFeatures = c.parameter(QStringLiteral("MAX_FEATURES_TO_LOG")).toInt(&ok);
    if (!ok)
        maxFeatures = 200;
    qsizetype logged = 0;
    for (const ZYVFeature& feature : input) {
        if (maxFeatures >= 0 && logged >= maxFeatures)
            break;
        ++logged;
        if (!message.isEmpty())
            c.log(logLevel, ZYVExpression::expand(message, feature));
        c.log(logLevel, QStringLiteral("Logger: %1: Feature Type: `%2'").arg(c.transformerName, feature.featureType));
        for (qsizetype i = 0; i < feature.names.size(); ++i)
            c.log(logLevel, QStringLiteral("Attribute: `%1' has value `%2'").arg(feature.names.at(i), feature.values.at(i)));
        if (!feature.geometry.isEmpty())
            c.log(logLevel, QStringLiteral("Geometry: %1").arg(feature.geometry));
    }
    QList<ZYVFeatureList> out = outputsFor(outs);
    if (!outs.isEmpty())
        out[0] = input;
    return out;
}

QList<ZYVFeatureList> inspector(const ZYVFeatureList& input, const QStringList& outs, const ZYVTransformerRules::Context& c)
{
    QString name = vxk::decodeParsableText(c.parameter(QStringLiteral("INSPECTION_NAME")));
    if (name.isEmpty())
        name = c.transformerName;
    if (c.inspected) {
        c.inspected->reserve(c.inspected->size() + input.size());
        for (ZYVFeature f : input) {
            f.featureType = name;
            c.inspected->append(std::move(f));
        }
    }
    return outputsFor(outs);
}

QList<ZYVFeatureList> terminator(const ZYVFeatureList& input, const QStringList& outs, const ZYVTransformerRules::Context& c)
{
    if (!input.isEmpty()) {
        QString message = vxk::decodeParsableText(c.parameter(QStringLiteral("TERMINATOR_MESSAGE")));
        if (message.isEmpty())
            message = QStringLiteral("Translation stopped by a Terminator");
        throw ZYVEngineError(QString(), 0,
                             QStringLiteral("%1: %2").arg(c.transformerName, ZYVExpression::expand(message, input.first())));
    }
    return outputsFor(outs);
}

QList<ZYVFeatureList> passThrough(const ZYVFeatureList& input, const QStringList& outs, const ZYVTransformerRules::Context&)
{
    QList<ZYVFeatureList> out = outputsFor(outs);
    out[0] = input;
    return out;
}

const QHash<QString, Rule>& rules()
{
    static const QHash<QString, Rule> table{
        {QStringLiteral("AttributeManager"), &attributeManager},
        {QStringLiteral("AttributeCreator"), &attributeCreator},
        {QStringLiteral("AttributeRenamer"), &attributeRenamer},
        {QStringLiteral("AttributeRemover"), &attributeRemover},
        {QStringLiteral("AttributeKeeper"), &attributeKeeper},
        {QStringLiteral("Tester"), &tester},
        {QStringLiteral("Sorter"), &sorter},
        {QStringLiteral("Counter"), &counter},
        {QStringLiteral("Logger"), &logger},
        {QStringLiteral("Inspector"), &inspector},
        {QStringLiteral("Visualizer"), &inspector},
        {QStringLiteral("Terminator"), &terminator},
        {QStringLiteral("Junction"), &passThrough},
    };
    return table;
}

} // namespace

QList<ZYVFeatureList> ZYVTransformerRules::run(const QString& transformerType, const ZYVFeatureList& input,
                                               const QStringList& outputNames, const Context& context)
{
    const Rule rule = rules().value(transformerType, &passThrough);
    return rule(input, outputNames, context);
}

bool ZYVTransformerRules::compare(const QString& left, const QString& op, const QString& right)
{
    return compareValues(left, op, right);
}

bool ZYVTransformerRules::hasRule(const QString& transformerType)
{
    return rules().contains(transformerType);
}

QStringList ZYVTransformerRules::fields(const QString& value)
{
    if (value.isEmpty())
        return {};
    QStringList out = value.split(QLatin1Char(','));
    for (QString& f : out)
        f = vxk::decodeParsableText(f);
    return out;
}
