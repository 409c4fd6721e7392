/*
 * Implements the rules that a table of transformer names points to: addTo enters one function per
 * name, and a rule then works on the features of its ZYVRuleIO with the parameters of its
 * ZYVRuleContext. The usual path is to check the parameters, look up the output ports by name,
 * take the input and send the features on, moved where they are no longer needed. Two rules end
 * otherwise: inspector hands the features to a list of the services, and terminator throws. What
 * must outlast a call belongs in the context's state, as the numbers of counter do; local
 * variables such as the sampler's index start afresh with each call.
 */
#include "engine/zyvflowrules.h"

#include "engine/zyvengineerror.h"
#include "engine/zyvexpression.h"
#include "engine/zyvrulesupport.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <algorithm>
#include <limits>
#include <vector>
#include <random>
#include <utility>

namespace {

using S = ZYVRuleSupport;

// The clauses lie flat in one list as left value, operator, right value, so six fields are two
// tests. They are checked once, before the input is taken; the values are expanded anew for each
// feature, because they may refer to its attributes.
void tester(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QString clauses = QStringLiteral("TEST_CLAUSES");
    const QStringList f = c.fields(clauses);
    // The loop over the operators reads f.at(i + 1) without a bounds check, so an incomplete
    // triple has to be refused before it.
    if (f.size() % 3 != 0)
        c.failParameter(clauses, QStringLiteral("does not hold triples of left value, operator and right value"));
    // The mode may stand under either of two parameter names, and TEST_MODE counts when it has a
    // value. With both empty the clauses are joined by AND, since choice is not asked then.
    const QString modeName = c.raw(QStringLiteral("TEST_MODE")).isEmpty() ? QStringLiteral("BOOLEAN_OPERATOR")
                                                                          : QStringLiteral("TEST_MODE");
    const bool any = !c.raw(modeName).isEmpty() && c.choice(modeName, {"AND", "OR"}) == QLatin1String("OR");
    QStringList operators;
    for (qsizetype i = 1; i < f.size(); i += 3) {
        const QString op = f.at(i).trimmed();
        if (!ZYVTransformerRules::isOperator(op))
            c.failParameter(clauses, QStringLiteral("has the unknown operator '%1'").arg(op));
        // A word compared with a number compares as text ("population" > "1000000" always holds): what
        // was meant is the attribute's value.
        if (ZYVTransformerRules::isComparison(op)) {
            const QString left = f.at(i - 1).trimmed();
            const QString right = f.at(i + 1).trimmed();
            // The pair is tried in both orders because the number may stand on either side: "5 <
            // population" is refused like "population > 5". Two numbers, two words, an empty side
            // or a word holding functions raise no complaint.
            for (const auto& [word, number] : {std::pair{left, right}, std::pair{right, left}}) {
                bool isNumber = false;
                ZYVExpression::toNumber(number, &isNumber);
                bool wordIsNumber = false;
                ZYVExpression::toNumber(word, &wordIsNumber);
                if (isNumber && !wordIsNumber && !word.isEmpty() && !ZYVRuleContext::hasFunctions(word))
                    c.failParameter(clauses, QStringLiteral("compares the text '%1' with the number %2, which compares "
                                                            "them as texts: the value of an attribute is written "
                                                            "@Value(%1)")
                                                 .arg(word, number));
            }
        }
        // Kept trimmed and by clause number, so that the loop over the features finds it without
        // trimming again: the clause at fields 3 to 5 uses operators.at(1).
        operators.append(op);
    }
    // The ports go by two pairs of names, PASSED and FAILED or TRUE and FALSE. A negative port
    // means that the name was not found.
    int passed = io.output(QStringLiteral("PASSED"));
    if (passed < 0)
        passed = io.output(QStringLiteral("TRUE"), true);
    int failed = io.output(QStringLiteral("FAILED"));
    if (failed < 0)
        failed = io.output(QStringLiteral("FALSE"));
    // With neither name for the failed port, the other one of the first two outputs takes its
    // place: 1 when passed is 0, otherwise 0. With a single output there is no other, and failed
    // stays negative.
    if (failed < 0 && io.outputNames().size() > 1)
        failed = passed == 0 ? 1 : 0;
    ZYVFeatureList input = io.takeAll();
    // The size of the input is the upper bound, as all features may pass.
    io.reserve(passed, input.size());
    for (ZYVFeature& feature : input) {
        // Starts with the value that changes nothing: true for AND, false for OR. Without clauses
        // this value is the result, so AND passes each feature and OR fails it.
        bool result = !any;
        for (qsizetype i = 0; i + 2 < f.size(); i += 3) {
            const bool r = ZYVTransformerRules::compare(c.expand(f.at(i), feature), operators.at(i / 3),
                                                        c.expand(f.at(i + 2), feature));
            // The loop goes on after the result is settled, so both sides of the later clauses are
            // expanded as well.
            result = any ? (result || r) : (result && r);
        }
        io.send(result ? passed : failed, std::move(feature));
    }
}

// Sorts positions by keys read beforehand, then moves the features into that order. Features equal
// in all keys stay in the order they came in, and without keys the whole input does.
void sorter(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QStringList f = c.fields(QStringLiteral("SORT_BY"));
    struct Key
    {
        QString name;
        bool numeric;
        bool descending;
    };
    QList<Key> keys;
    if (f.size() % 3 != 0)
        c.failParameter(QStringLiteral("SORT_BY"),
                        QStringLiteral("does not hold triples of attribute, numeric or alphabetic, and ascending or "
                                       "descending"));
    for (qsizetype i = 0; i < f.size(); i += 3) {
        const QString kind = f.value(i + 1, QStringLiteral("alphabetic")).trimmed();
        const QString order = f.value(i + 2, QStringLiteral("ascending")).trimmed();
        // Kind and order are compared without regard to case. A word that is neither of the two
        // known ones is refused below rather than taken as the default.
        const bool numeric = kind.compare(QLatin1String("numeric"), Qt::CaseInsensitive) == 0;
        const bool descending = order.compare(QLatin1String("descending"), Qt::CaseInsensitive) == 0;
        if (!numeric && kind.compare(QLatin1String("alphabetic"), Qt::CaseInsensitive) != 0)
            c.failParameter(QStringLiteral("SORT_BY"), QStringLiteral("sorts by the unknown kind '%1'").arg(kind));
        if (!descending && order.compare(QLatin1String("ascending"), Qt::CaseInsensitive) != 0)
            c.failParameter(QStringLiteral("SORT_BY"), QStringLiteral("sorts in the unknown order '%1'").arg(order));
        keys.append({f.at(i), numeric, descending});
    }
    // Sort keys are read once per feature, not once per comparison, into one table of numbers and one
    // of texts; the positions are sorted and the features then move to the output in that order.
    ZYVFeatureList input = io.takeAll();
    const qsizetype n = input.size();
    const qsizetype k = keys.size();
    qsizetype textKeys = 0;
    std::vector<qsizetype> column(static_cast<size_t>(k));
    // Gives each text key its own column in the narrower table of texts, while a numeric key uses
    // its own position. For the keys numeric, text, text the columns are 0, 0, 1 and textKeys ends
    // as 2, so the second text of feature i lies at i * 2 + 1.
    for (qsizetype j = 0; j < k; ++j)
        column[size_t(j)] = keys.at(j).numeric ? j : textKeys++;
    // One row of k numbers per feature. The places of text keys stay 0 and are not read, because
    // the comparison asks for the kind of the key first.
    std::vector<double> numbers(static_cast<size_t>(n * k));
    QStringList texts;
    texts.resize(n * textKeys);
    for (qsizetype i = 0; i < n; ++i)
        for (qsizetype j = 0; j < k; ++j) {
            const QString v = input.at(i).value(keys.at(j).name);
            if (keys.at(j).numeric) {
                bool ok = false;
                const double d = ZYVExpression::toNumber(v, &ok);
                // A value that does not read as a number, a missing one included, ranks below
                // every finite number: first when ascending, last when descending.
                numbers[size_t(i * k + j)] = ok ? d : -std::numeric_limits<double>::infinity();
            } else {
                texts[i * textKeys + column[size_t(j)]] = v;
            }
        }
    std::vector<qsizetype> order(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i)
        order[size_t(i)] = i;
    // The arguments are positions in the input, not features, and the tables are only read here.
    // The sort has to be the stable one, or features with equal keys would lose their order of
    // arrival.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        for (qsizetype j = 0; j < k; ++j) {
            int cmp;
            if (keys.at(j).numeric) {
                const double x = numbers[size_t(a * k + j)];
                const double y = numbers[size_t(b * k + j)];
                cmp = x < y ? -1 : (x > y ? 1 : 0);
            } else {
                cmp = texts.at(a * textKeys + column[size_t(j)]).compare(texts.at(b * textKeys + column[size_t(j)]));
            }
            // The first key that differs decides. Descending turns the comparison round and stays
            // strict, so equal values are still equal to the sort, as std::stable_sort requires;
            // negating the ascending answer would break that.
            if (cmp != 0)
                return keys.at(j).descending ? cmp > 0 : cmp < 0;
        }
        // Equal in all keys means that neither comes before the other.
        return false;
    });
    numbers = {};
    texts = QStringList();
    // The features take their places in the list they came in, cycle by cycle (no second list).
    for (qsizetype i = 0; i < n; ++i) {
        if (order[size_t(i)] == i)
            continue;
        // order[j] is the old position of the feature that belongs at j. Taking the first feature
        // of a cycle out leaves a gap that the others move through. With features A, B, C and the
        // order 2, 0, 1, C moves to 0, B to 2, and the kept A to 1, which gives C, A, B.
        ZYVFeature kept = std::move(input[i]);
        qsizetype j = i;
        for (;;) {
            const qsizetype from = order[size_t(j)];
            // Marks the place as done, so that the outer loop passes over it later and no cycle is
            // walked twice.
            order[size_t(j)] = j;
            // The source of this place is where the cycle began. That feature has already been
            // moved out, so it must come from kept and not from the list.
            if (from == i) {
                input[j] = std::move(kept);
                break;
            }
            input[j] = std::move(input[from]);
            j = from;
        }
    }
    io.send(io.output(QStringLiteral("OUTPUT"), true), input);
}

// Writes a running number into each feature, with a separate count per group. With the start value
// 5, features of the groups a, b, a get 5, 5, 6.
void counter(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    QString attribute = c.text(QStringLiteral("COUNT_ATTR"));
    if (attribute.isEmpty())
        attribute = QStringLiteral("_count");
    // The limits are half the range of qint64, which leaves room for counting up from the largest
    // start value.
    const qint64 start = c.raw(QStringLiteral("START_VALUE")).isEmpty()
                             ? 0
                             : c.integer(QStringLiteral("START_VALUE"), std::numeric_limits<qint64>::min() / 2,
                                         std::numeric_limits<qint64>::max() / 2);
    const QStringList groupBy = c.names(QStringLiteral("GROUP_BY"));
    // The next number of each group goes on with the next batch.
    if (!c.state.has_value())
        c.state = QHash<QString, qint64>();
    // The cast gives a null pointer if the state holds another type, so nothing but this hash may
    // be put into the state of a counter.
    auto& next = *std::any_cast<QHash<QString, qint64>>(&c.state);
    S::editEach(io, [&](ZYVFeature& feature) {
        const QString key = S::groupKey(feature, groupBy);
        // Looked up anew for each feature, since an insert may rehash the table and invalidate
        // earlier iterators. The start value applies just when a group is first seen.
        auto it = next.find(key);
        if (it == next.end())
            it = next.insert(key, start);
        feature.set(attribute, QString::number(it.value()++));
    });
}

// Writes the features to the log and passes the whole input on, including those past the limit of
// logged features.
void logger(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QString level = c.text(QStringLiteral("LOG_LEVEL")).trimmed();
    // Info, Inform and an empty level share this number; the other words replace it below, and an
    // unknown word is refused.
    int logLevel = 4;
    if (level.compare(QLatin1String("Error"), Qt::CaseInsensitive) == 0)
        logLevel = 7;
    else if (level.compare(QLatin1String("Warn"), Qt::CaseInsensitive) == 0
             || level.compare(QLatin1String("Warning"), Qt::CaseInsensitive) == 0)
        logLevel = 6;
    else if (level.compare(QLatin1String("Stats"), Qt::CaseInsensitive) == 0
             || level.compare(QLatin1String("Statistics"), Qt::CaseInsensitive) == 0)
        logLevel = 9; // the catalogue's Statistics choice
    else if (!level.isEmpty() && level.compare(QLatin1String("Info"), Qt::CaseInsensitive) != 0
             && level.compare(QLatin1String("Inform"), Qt::CaseInsensitive) != 0)
        c.failParameter(QStringLiteral("LOG_LEVEL"), QStringLiteral("is none of Info, Warn, Error, Stats"));
    const QString message = c.text(QStringLiteral("LOG_MESSAGE"));
    // Without a value the limit is 200, -1 lifts it and 0 logs no feature. The count starts again
    // at 0 with each call, so the limit holds for one batch.
    const qint64 maxFeatures = c.raw(QStringLiteral("MAX_FEATURES_TO_LOG")).isEmpty()
                                   ? 200
                                   : c.integer(QStringLiteral("MAX_FEATURES_TO_LOG"), -1,
                                               std::numeric_limits<qint64>::max());
    ZYVFeatureList input = io.takeAll();
    qint64 logged = 0;
    for (const ZYVFeature& feature : std::as_const(input)) {
        // Leaves the logging only; the input is still sent on below.
        if (maxFeatures >= 0 && logged >= maxFeatures)
            break;
        ++logged;
        if (!message.isEmpty())
            c.log(logLevel, c.expand(message, feature));
        c.log(logLevel, QStringLiteral("Logger: %1: Feature Type: `%2'").arg(c.transformerName, feature.featureType));
        // Names and values are parallel lists, so one index serves both.
        for (qsizetype i = 0; i < feature.names.size(); ++i)
            c.log(logLevel, QStringLiteral("Attribute: `%1' has value `%2'").arg(feature.names.at(i), feature.values.at(i)));
        if (!feature.geometry.isEmpty())
            c.log(logLevel, QStringLiteral("Geometry: %1").arg(feature.geometry));
    }
    io.send(io.output(QStringLiteral("OUTPUT"), true), input);
}

// Ends the path of its features here: they are collected under the inspection name, and nothing is
// sent to an output.
void inspector(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    QString name = c.text(QStringLiteral("INSPECTION_NAME"));
    if (name.isEmpty())
        name = c.transformerName;
    // Taken before looking for the list, so the input is used up even when nobody collects it; the
    // features are then dropped.
    ZYVFeatureList input = io.takeAll();
    ZYVFeatureList* inspected = c.services ? c.services->inspected : nullptr;
    if (!inspected)
        return;
    inspected->reserve(inspected->size() + input.size());
    for (ZYVFeature& f : input) {
        // The name replaces the feature type, which is how the collected features of several
        // inspectors can be told apart in the one list.
        f.featureType = name;
        inspected->append(std::move(f));
    }
}

// Stops the run by throwing as soon as a feature arrives. Without input it does nothing, so a path
// that no feature takes does not stop anything.
void terminator(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const ZYVFeatureList input = io.takeAll();
    if (input.isEmpty())
        return;
    QString message = c.text(QStringLiteral("TERMINATOR_MESSAGE"));
    if (message.isEmpty())
        message = QStringLiteral("Translation stopped by a Terminator");
    // The message is expanded with the first feature alone; the others do not appear in it.
    throw ZYVEngineError(QString(), 0, QStringLiteral("%1: %2").arg(c.transformerName, c.expand(message, input.first())));
}

void junction(ZYVRuleIO& io, const ZYVRuleContext&)
{
    io.send(io.output(QStringLiteral("OUTPUT"), true), io.takeAll());
}

// Features created in the run itself. Geometry: a point at the origin, a line from it to (1 1), or the
// unit square.
void creator(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    // The parameters are read before the return for a dry run, so that a dry run checks them too.
    const qint64 n = c.integer(QStringLiteral("NUMBER_TO_CREATE"), 0, 100000000);
    const QString kind = c.raw(QStringLiteral("GEOM_TYPE")).isEmpty()
                             ? QStringLiteral("None")
                             : c.choice(QStringLiteral("GEOM_TYPE"), {"None", "Point", "Line", "Polygon"});
    c.yesNo(QStringLiteral("ATEND"));
    const QString coordinateSystem = c.text(QStringLiteral("COORDSYS"));
    // Features that arrive are used up and not passed on; the output consists of the created ones.
    io.takeAll();
    if (c.dryRun)
        return;
    // Built once and assigned to each feature, where the copies share its bytes.
    QByteArray geometry;
    if (kind == QLatin1String("Point"))
        geometry = "POINT (0 0)";
    else if (kind == QLatin1String("Line"))
        geometry = "LINESTRING (0 0, 1 1)";
    else if (kind == QLatin1String("Polygon"))
        geometry = "POLYGON ((0 0, 1 0, 1 1, 0 1, 0 0))";
    const int port = io.output(QStringLiteral("CREATED"), true);
    io.reserve(port, n);
    for (qint64 i = 0; i < n; ++i) {
        ZYVFeature f;
        f.featureType = c.transformerName;
        // The instances count from 0, so three features carry 0, 1 and 2.
        f.set(QStringLiteral("_creation_instance"), QString::number(i));
        f.geometry = geometry;
        f.coordinateSystem = coordinateSystem;
        io.send(port, std::move(f));
    }
}

// Sends the numbered copies of a feature and then the feature itself to the port for originals.
// Zero copies leaves just the original, and an empty attribute name leaves the copies without a
// number.
void cloner(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const qint64 copies = c.integer(QStringLiteral("NUMBER_OF_COPIES"), 0, 1000000);
    QString attribute = c.text(QStringLiteral("COPY_NUMBER_ATTR"));
    const int cloned = io.output(QStringLiteral("CLONED"), true);
    const int original = io.output(QStringLiteral("ORIGINAL"));
    for (const ZYVFeature& feature : io.takeAll()) {
        for (qint64 i = 0; i < copies; ++i) {
            ZYVFeature copy = feature;
            // The copy shares its list of names with the original. When the attribute is new,
            // addName can give the copies one shared longer list instead of building one for each.
            if (!attribute.isEmpty())
                copy.set(attribute, QString::number(i));
            io.send(cloned, std::move(copy));
        }
        io.send(original, feature);
    }
}

// Random sampling is reproducible: the same input gives the same sample in every run.
void sampler(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QString type = c.choice(QStringLiteral("SAMPLING_TYPE"), {"FIRST", "EVERY", "RANDOM"});
    // The lower bound of 1 keeps the two remainders below from dividing by zero.
    const qint64 rate = c.integer(QStringLiteral("SAMPLING_RATE"), 1, std::numeric_limits<qint64>::max());
    const int sampled = io.output(QStringLiteral("SAMPLED"), true);
    const int notSampled = io.output(QStringLiteral("NOT_SAMPLED"));
    // The fixed seed is what makes the sample repeatable; the generator starts from it again with
    // each call.
    std::mt19937_64 random(0x5a17);
    qint64 index = 0;
    for (ZYVFeature& feature : io.takeAll()) {
        bool take;
        // With a rate of 3, FIRST takes the indexes 0, 1, 2 and EVERY takes 0, 3, 6 and so on.
        // RANDOM decides for each feature by itself with a chance of about one in three, so the
        // size of its sample varies with the input.
        if (type == QLatin1String("FIRST"))
            take = index < rate;
        else if (type == QLatin1String("EVERY"))
            take = index % rate == 0;
        else
            take = random() % quint64(rate) == 0;
        ++index;
        io.send(take ? sampled : notSampled, std::move(feature));
    }
}

// Joins the values of the attributes into one text for comparing. The separator after each value
// keeps different splits apart: "ab", "c" and "a", "bc" would otherwise both give "abc".
QString keyOf(const ZYVFeature& feature, const QStringList& attributes)
{
    QString key;
    for (const QString& a : attributes) {
        const qsizetype i = feature.indexOf(a);
        // A missing value differs from an empty one.
        key += i < 0 ? QStringLiteral("\x1e") : feature.values.at(i);
        key += QChar(0x1f);
    }
    return key;
}

void duplicateFilter(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QStringList keys = c.names(QStringLiteral("KEY_ATTRS"));
    // Without attributes each key would be the same empty text, and everything after the first
    // feature would count as a duplicate.
    if (keys.isEmpty())
        c.failParameter(QStringLiteral("KEY_ATTRS"), QStringLiteral("names no attribute"));
    const bool ordered = c.yesNo(QStringLiteral("INPUT_ORDERED"));
    const int unique = io.output(QStringLiteral("UNIQUE"), true);
    const int duplicate = io.output(QStringLiteral("DUPLICATE"));
    QSet<QString> seen;
    QString previous;
    bool first = true;
    for (ZYVFeature& feature : io.takeAll()) {
        const QString key = keyOf(feature, keys);
        bool isDuplicate;
        // Ordered input is compared with the feature just before it and needs no set of keys. For
        // the keys A, A, B, A this finds one duplicate, the second A; the set finds the last A as
        // well. The choice therefore changes the result when equal keys are not adjacent.
        if (ordered) {
            isDuplicate = !first && key == previous;
            previous = key;
        } else {
            isDuplicate = seen.contains(key);
            seen.insert(key);
        }
        first = false;
        io.send(isDuplicate ? duplicate : unique, std::move(feature));
    }
}

// The engine runs a node once all its features have arrived: holding them is what it does anyway.
void featureHolder(ZYVRuleIO& io, const ZYVRuleContext&)
{
    io.send(io.output(QStringLiteral("OUTPUT"), true), io.takeAll());
}

// Waits before passing on each feature, the first included, so n features take about n times the
// delay.
void decelerator(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const double delay = c.number(QStringLiteral("DELAY"));
    if (delay < 0 || delay > 3600)
        c.failParameter(QStringLiteral("DELAY"), QStringLiteral("must be between 0 and 3600 seconds"));
    // Tests run without the wait.
    const bool wait = qEnvironmentVariable("ZYV_TEST_MODE") != QLatin1String("1") && c.services && c.services->wait;
    const int port = io.output(QStringLiteral("OUTPUT"), true);
    for (ZYVFeature& feature : io.takeAll()) {
        // The delay is in seconds and the wait gets it times 1000, cut to a whole number: 0.25
        // becomes 250.
        if (wait)
            c.services->wait(qint64(delay * 1000));
        io.send(port, std::move(feature));
    }
}

// Joins attributes of suppliers to the requestors with the same key value. The suppliers are
// indexed first, then each requestor is looked up, and the suppliers go out last, when it is known
// which of them were used. Geometry, feature type and coordinate system stay those of the
// requestor.
void featureMerger(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QString requestorKey = c.required(QStringLiteral("REQUESTOR_KEY"));
    const QString supplierKey = c.required(QStringLiteral("SUPPLIER_KEY"));
    const bool supplierWins = c.choice(QStringLiteral("CONFLICT_RESOLUTION"), {"REQUESTOR", "SUPPLIER"})
                              == QLatin1String("SUPPLIER");
    const ZYVFeatureList suppliers = io.input(QStringLiteral("SUPPLIER"));
    const ZYVFeatureList requestors = io.input(QStringLiteral("REQUESTOR"));
    // Holds positions in the list of suppliers rather than copies. A supplier without the key
    // attribute is not entered, so it matches nothing and ends at the unused port.
    QHash<QString, QList<qsizetype>> byKey;
    for (qsizetype i = 0; i < suppliers.size(); ++i)
        if (suppliers.at(i).has(supplierKey))
            byKey[c.expand(suppliers.at(i).value(supplierKey), suppliers.at(i))].append(i);
    QList<bool> used(suppliers.size(), false);
    const int merged = io.output(QStringLiteral("MERGED"), true);
    const int unmerged = io.output(QStringLiteral("UNMERGED_REQUESTOR"));
    // A copy on purpose: it is changed and moved away, while the list stays as it is.
    for (ZYVFeature requestor : requestors) {
        const auto it = requestor.has(requestorKey) ? byKey.constFind(requestor.value(requestorKey)) : byKey.cend();
        if (it == byKey.cend()) {
            io.send(unmerged, std::move(requestor));
            continue;
        }
        // Several suppliers with one key are applied in their order of arrival. If two bring the
        // colours red and blue to a requestor without one, SUPPLIER ends with blue, since the
        // later one overwrites. REQUESTOR keeps red, since the attribute exists by then.
        for (qsizetype s : it.value()) {
            used[s] = true;
            const ZYVFeature& supplier = suppliers.at(s);
            for (qsizetype a = 0; a < supplier.names.size(); ++a)
                if (supplierWins || !requestor.has(supplier.names.at(a)))
                    requestor.set(supplier.names.at(a), supplier.values.at(a));
        }
        io.send(merged, std::move(requestor));
    }
    const int usedPort = io.output(QStringLiteral("USED_SUPPLIER"));
    const int unusedPort = io.output(QStringLiteral("UNUSED_SUPPLIER"));
    // Each supplier goes out once, however many requestors it served.
    for (qsizetype i = 0; i < suppliers.size(); ++i)
        io.send(used.at(i) ? usedPort : unusedPort, suppliers.at(i));
}

} // namespace

// The names are the keys by which a rule is found. Two of them, Inspector and Visualizer, lead to
// the same function.
void ZYVFlowRules::addTo(ZYVRuleTable& table)
{
    table.insert(QStringLiteral("Tester"), &tester);
    table.insert(QStringLiteral("Sorter"), &sorter);
    table.insert(QStringLiteral("Counter"), &counter);
    table.insert(QStringLiteral("Logger"), &logger);
    table.insert(QStringLiteral("Inspector"), &inspector);
    table.insert(QStringLiteral("Visualizer"), &inspector);
    table.insert(QStringLiteral("Terminator"), &terminator);
    table.insert(QStringLiteral("Junction"), &junction);
    table.insert(QStringLiteral("Creator"), &creator);
    table.insert(QStringLiteral("Cloner"), &cloner);
    table.insert(QStringLiteral("Sampler"), &sampler);
    table.insert(QStringLiteral("DuplicateFilter"), &duplicateFilter);
    table.insert(QStringLiteral("FeatureHolder"), &featureHolder);
    table.insert(QStringLiteral("Decelerator"), &decelerator);
    table.insert(QStringLiteral("FeatureMerger"), &featureMerger);
}
