/*
 * Computes the rules that take list attributes apart or add them up, and those that sum up one
 * attribute over groups or value ranges. Each rule reads its parameters from the context first,
 * then takes features from the io object and sends its results to numbered output ports. List
 * elements are ordinary attributes whose names carry an index in braces, so the list rules work on
 * names built by the shared support class. The two statistics rules hold their input or its
 * numbers until everything has been read, because no result is known before the last feature.
 */
#include "engine/zyvlistrules.h"

#include "engine/zyvexpression.h"
#include "engine/zyvrulesupport.h"

#include <QtCore/QMap>

#include <algorithm>
#include <cmath>

namespace {

using S = ZYVRuleSupport;

// "name{}" or "name{}.field": the list's name and the field of its elements (empty for plain values).
void splitListName(const QString& text, QString* base, QString* field)
{
    // "parts{}.area" gives the base "parts" and the field "area"; "parts{}" and plain "parts" both
    // give "parts" with an empty field. The 3 skipped characters are the two braces and the dot.
    const qsizetype braces = text.indexOf(QLatin1String("{}"));
    *base = braces < 0 ? text.trimmed() : text.left(braces).trimmed();
    *field = braces >= 0 && text.mid(braces + 2).startsWith(QLatin1Char('.')) ? text.mid(braces + 3) : QString();
}

bool isElementOf(const QString& name, const QString& base)
{
    // The brace right after the base is what tells an element from a longer name: with the base
    // "parts", "parts{0}.area" belongs to the list and "partsTotal" does not. The size test keeps
    // at() within the name.
    return name.startsWith(base) && name.size() > base.size() && name.at(base.size()) == QLatin1Char('{');
}

// One feature per element; the element's values become attributes ("list{i}" as "list", "list{i}.x" as
// "x"). A feature without elements gives none.
void listExploder(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    QString base;
    QString ignored;
    splitListName(c.required(QStringLiteral("LIST_NAME")), &base, &ignored);
    const QString indexAttribute = c.text(QStringLiteral("INDEX_ATTR"));
    const int port = io.output(QStringLiteral("OUTPUT"), true);
    for (const ZYVFeature& feature : io.takeAll()) {
        // The length is taken from the feature itself, so features in one run may have lists of
        // different lengths.
        const qsizetype n = S::listLength(feature, base);
        if (n == 0)
            continue;
        // What all elements share is built once and copied for each of them: the geometry and
        // every attribute outside the list.
        ZYVFeature rest;
        rest.featureType = feature.featureType;
        rest.geometry = feature.geometry;
        rest.coordinateSystem = feature.coordinateSystem;
        for (qsizetype a = 0; a < feature.names.size(); ++a)
            if (!isElementOf(feature.names.at(a), base))
                rest.set(feature.names.at(a), feature.values.at(a));
        for (qsizetype i = 0; i < n; ++i) {
            ZYVFeature out = rest;
            const QString element = S::listElement(base, i);
            // Each pass picks the values of one element only. For element 1 of "parts", "parts{1}"
            // becomes "parts" and "parts{1}.area" becomes "area"; names of other elements match
            // neither test and are dropped.
            for (qsizetype a = 0; a < feature.names.size(); ++a) {
                const QString& name = feature.names.at(a);
                if (name == element)
                    out.set(base, feature.values.at(a));
                else if (name.startsWith(element + QLatin1Char('.')))
                    out.set(name.mid(element.size() + 1), feature.values.at(a));
            }
            if (!indexAttribute.isEmpty())
                out.set(indexAttribute, QString::number(i));
            io.send(port, std::move(out));
        }
    }
}

void listSummer(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    QString base;
    QString field;
    splitListName(c.required(QStringLiteral("LIST_ATTR")), &base, &field);
    QString result = c.text(QStringLiteral("RESULT_ATTR"));
    if (result.isEmpty())
        result = QStringLiteral("_result");
    qsizetype position = 0;
    S::editEach(io, [&](ZYVFeature& feature) {
        ++position;
        const qsizetype n = S::listLength(feature, base);
        double sum = 0;
        for (qsizetype i = 0; i < n; ++i) {
            // An empty or absent element counts as nothing, so "2", "", "5" sum to 7, and a
            // feature without the list gets the sum 0.
            const QString name = S::listElement(base, i, field);
            if (feature.value(name).isEmpty())
                continue;
            bool ok = false;
            const double v = ZYVExpression::toNumber(feature.value(name).trimmed(), &ok);
            // One element that is no number leaves the whole result empty instead of giving a
            // partial sum. The return ends the work on this feature only, and the next one is
            // still summed.
            if (!ok) {
                c.warnOnce(QStringLiteral("feature %1: %2 '%3' is not a number; its sum is left empty")
                               .arg(position)
                               .arg(name, feature.value(name)));
                feature.set(result, QString());
                return;
            }
            sum += v;
        }
        feature.set(result, ZYVExpression::formatNumber(sum));
    });
}

void statisticsCalculator(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QStringList attributes = c.names(QStringLiteral("STAT_ATTRS"));
    if (attributes.isEmpty())
        c.failParameter(QStringLiteral("STAT_ATTRS"), QStringLiteral("names no attribute"));
    const QStringList groupBy = c.names(QStringLiteral("GROUP_BY"));
    // The two tables run in parallel, and the position in them is the number the branches below
    // compare with (0 for the minimum up to 6 for the deviation). A new statistic needs an entry
    // at the same place in both, the loop limit of 7 raised and a branch of its own.
    static const char* const kinds[] = {"Min", "Max", "Mean", "Median", "Sum", "Count", "StdDev"};
    static const char* const suffixes[] = {"min", "max", "mean", "median", "sum", "count", "stdev"};
    QList<int> wanted;
    for (const QString& w : c.names(QStringLiteral("STATISTICS"))) {
        int found = -1;
        for (int k = 0; k < 7; ++k)
            if (w.compare(QLatin1String(kinds[k]), Qt::CaseInsensitive) == 0)
                found = k;
        if (found < 0)
            c.failParameter(QStringLiteral("STATISTICS"), QStringLiteral("names the unknown statistic '%1'").arg(w));
        wanted.append(found);
    }
    // The whole input is kept, since every feature gets its group's results at the end.
    ZYVFeatureList input = io.takeAll();
    // The groups in order of their first feature.
    QStringList order;
    // Groups hold positions in `input`, not copies, so `input` must keep its order until the
    // results are made.
    QHash<QString, QList<qsizetype>> members;
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QString key = S::groupKey(input.at(i), groupBy);
        auto it = members.find(key);
        if (it == members.end()) {
            order.append(key);
            it = members.insert(key, {});
        }
        it->append(i);
    }
    QHash<QString, QList<QPair<QString, QString>>> results;
    for (const QString& key : std::as_const(order)) {
        QList<QPair<QString, QString>>& stats = results[key];
        for (const QString& attribute : attributes) {
            std::vector<double> values;
            // `count` takes in every value that is not empty, `values` only the numbers. For "4",
            // "x" and "" the count is 2, while the mean is 4.
            qsizetype count = 0;
            for (qsizetype i : members.value(key)) {
                const ZYVFeature& f = input.at(i);
                if (!f.has(attribute) || f.value(attribute).isEmpty())
                    continue;
                ++count;
                bool ok = false;
                const double v = ZYVExpression::toNumber(f.value(attribute).trimmed(), &ok);
                if (ok)
                    values.push_back(v);
                else
                    c.warnOnce(QStringLiteral("%1 '%2' is not a number and is left out of the statistics").arg(attribute, f.value(attribute)));
            }
            // The order serves the minimum (front), the maximum (back) and the median.
            std::sort(values.begin(), values.end());
            double sum = 0;
            for (double v : values)
                sum += v;
            const double mean = values.empty() ? 0 : sum / double(values.size());
            for (int k : std::as_const(wanted)) {
                // Without any number the text stays empty, except for the count and the sum, which
                // are then given as they stand.
                QString text;
                if (k == 5)
                    text = QString::number(count);
                else if (k == 4)
                    text = ZYVExpression::formatNumber(sum);
                else if (!values.empty()) {
                    if (k == 0)
                        text = ZYVExpression::formatNumber(values.front());
                    else if (k == 1)
                        text = ZYVExpression::formatNumber(values.back());
                    else if (k == 2)
                        text = ZYVExpression::formatNumber(mean);
                    else if (k == 3) {
                        const size_t n = values.size();
                        // With 1, 3, 8 the middle value 3 is taken; with 1, 3, 8, 10 it is the
                        // mean of the two middle ones, (3 + 8) / 2 = 5.5.
                        text = ZYVExpression::formatNumber(n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
                    } else if (k == 6 && values.size() > 1) {
                        // The sample standard deviation.
                        double squares = 0;
                        // For 2, 4, 6 the mean is 4, the squares add up to 8, and the root of 8 /
                        // 2 is 2. A single value has no such deviation, as the divisor would be 0,
                        // and keeps the empty text.
                        for (double v : values)
                            squares += (v - mean) * (v - mean);
                        text = ZYVExpression::formatNumber(std::sqrt(squares / double(values.size() - 1)));
                    }
                }
                stats.append({attribute + QLatin1Char('.') + QLatin1String(suffixes[k]), text});
            }
        }
    }
    const int summary = io.output(QStringLiteral("SUMMARY"), true);
    const int complete = io.output(QStringLiteral("COMPLETE"));
    for (const QString& key : std::as_const(order)) {
        ZYVFeature s;
        s.featureType = c.transformerName;
        // A key enters `order` together with its first member, so first() has something to return.
        const ZYVFeature& first = input.at(members.value(key).first());
        for (const QString& g : groupBy)
            if (first.has(g))
                s.set(g, first.value(g));
        for (const auto& [name, value] : results.value(key))
            s.set(name, value);
        io.send(summary, std::move(s));
    }
    // This loop moves the features out of `input` and so has to follow the summary, which still
    // reads them. The group key is worked out once, before the first result is set, so a result
    // cannot change the group in the middle.
    for (ZYVFeature& f : input) {
        for (const auto& [name, value] : results.value(S::groupKey(f, groupBy)))
            f.set(name, value);
        io.send(complete, std::move(f));
    }
}

void histogrammer(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QString attribute = c.required(QStringLiteral("SOURCE_ATTR"));
    const qint64 bins = c.integer(QStringLiteral("BIN_COUNT"), 1, 100000);
    std::vector<double> values;
    for (const ZYVFeature& f : io.takeAll()) {
        if (!f.has(attribute) || f.value(attribute).isEmpty())
            continue;
        bool ok = false;
        const double v = ZYVExpression::toNumber(f.value(attribute).trimmed(), &ok);
        // An infinite value would make the bin width infinite too, so it is left out like text.
        if (ok && std::isfinite(v))
            values.push_back(v);
        else
            c.warnOnce(QStringLiteral("%1 '%2' is not a number and is left out of the histogram").arg(attribute, f.value(attribute)));
    }
    if (values.empty())
        return;
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    const double low = *lo;
    // Values from 0 to 10 in 5 bins give a width of 2. The value 3 falls in bin 1; 10 gives 5 and
    // is brought back to bin 4.
    const double width = (*hi - low) / double(bins);
    std::vector<qint64> counts(size_t(bins), 0);
    for (double v : values) {
        // When all values are equal the width is 0; they then go to bin 0 without a division.
        qint64 bin = width > 0 ? qint64((v - low) / width) : 0;
        ++counts[size_t(std::clamp<qint64>(bin, 0, bins - 1))]; // the highest value falls in the last bin
    }
    const int port = io.output(QStringLiteral("HISTOGRAM"), true);
    for (qint64 b = 0; b < bins; ++b) {
        ZYVFeature f;
        f.featureType = c.transformerName;
        f.set(QStringLiteral("_bin_index"), QString::number(b));
        f.set(QStringLiteral("_bin_min"), ZYVExpression::formatNumber(low + width * double(b)));
        // The last upper limit is the highest value itself, not a product that rounding could move
        // away from it.
        f.set(QStringLiteral("_bin_max"), ZYVExpression::formatNumber(b + 1 == bins ? *hi : low + width * double(b + 1)));
        f.set(QStringLiteral("_count"), QString::number(counts[size_t(b)]));
        io.send(port, std::move(f));
    }
}

} // namespace

// The keys are the names under which the table finds a rule.
void ZYVListRules::addTo(ZYVRuleTable& table)
{
    table.insert(QStringLiteral("ListExploder"), &listExploder);
    table.insert(QStringLiteral("ListSummer"), &listSummer);
    table.insert(QStringLiteral("StatisticsCalculator"), &statisticsCalculator);
    table.insert(QStringLiteral("Histogrammer"), &histogrammer);
}
