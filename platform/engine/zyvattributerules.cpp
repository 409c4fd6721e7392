/*
 * Implements the rules that set, rename, drop, test and derive the attributes of features, and
 * enters them by name into the rule table. A rule first reads its parameters through the context,
 * then either edits the features through S::editEach or takes them all and sends each to an
 * output. Settings that may hold functions go through c.expand() for each feature, so their result
 * can differ between features. The code relies on failParameter() not returning. The variables in
 * c.services are the one thing rules here pass to each other outside the features.
 */
#include "engine/zyvattributerules.h"

#include "engine/zyvexpression.h"
#include "engine/zyvrulesupport.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QUuid>

namespace {

using S = ZYVRuleSupport;

// Turns the action list into steps once, then applies all steps in order to each feature. A later
// step works on what the earlier ones left: in "a,SET_TO,1,a,COPY,b" the copy puts 1 into b.
void attributeManager(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    // The chosen name is kept, so that a failure message names the parameter that was really read.
    const QString name = c.raw(QStringLiteral("ATTRIBUTE_ACTIONS")).isEmpty() ? QStringLiteral("ATTR_ACTIONS")
                                                                               : QStringLiteral("ATTRIBUTE_ACTIONS");
    const QStringList f = c.fields(name);
    enum Action { SetTo, Rename, Remove, Copy, Nothing };
    struct Step
    {
        QString attribute;
        Action action;
        QString value;
    };
    QList<Step> steps;
    if (f.size() % 3 != 0)
        c.failParameter(name, QStringLiteral("does not hold triples of attribute, action and value (a value may be "
                                             "empty: name,REMOVE,)"));
    for (qsizetype i = 0; i + 1 < f.size(); i += 3) {
        const QString action = f.at(i + 1).trimmed().toUpper();
        // Has no starting value: each branch sets it except the last, which leaves through
        // failParameter().
        Action a;
        if (action == QLatin1String("SET_TO") || action == QLatin1String("SET_VALUE"))
            a = SetTo;
        else if (action == QLatin1String("RENAME"))
            a = Rename;
        else if (action == QLatin1String("REMOVE"))
            a = Remove;
        else if (action == QLatin1String("COPY"))
            a = Copy;
        else if (action.isEmpty() || action == QLatin1String("DO_NOTHING") || action == QLatin1String("NONE"))
            a = Nothing;
        else
            c.failParameter(name, QStringLiteral("has the unknown action '%1'").arg(f.at(i + 1)));
        // A row without an attribute is accepted as long as it does nothing, so blank rows do not
        // fail the rule.
        if (f.at(i).isEmpty() && a != Nothing)
            c.failParameter(name, QStringLiteral("has an action without an attribute"));
        steps.append({f.at(i), a, i + 2 < f.size() ? f.at(i + 2) : QString()});
    }
    S::editEach(io, [&](ZYVFeature& feature) {
        for (const Step& s : std::as_const(steps)) {
            switch (s.action) {
            case SetTo: feature.set(s.attribute, c.expand(s.value, feature)); break;
            case Rename: feature.rename(s.attribute, s.value); break;
            case Remove: feature.remove(s.attribute); break;
            // The value is copied as it stands, without expansion. Without the source attribute
            // the target keeps what it had instead of becoming empty.
            case Copy:
                if (feature.has(s.attribute))
                    feature.set(s.value, feature.value(s.attribute));
                break;
            case Nothing: break;
            }
        }
    });
}

// Sets pairs of name and value. An odd count is accepted and the last name gets an empty value:
// "a,1,b" sets a to 1 and b to nothing. Each value is expanded against the feature as the pairs
// before it left it, so a value may build on an attribute created just before.
void attributeCreator(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QStringList f = c.fields(QStringLiteral("NEW_ATTRIBUTES"));
    for (qsizetype i = 0; i < f.size(); i += 2)
        if (f.at(i).isEmpty())
            c.failParameter(QStringLiteral("NEW_ATTRIBUTES"), QStringLiteral("names an attribute without a name"));
    S::editEach(io, [&](ZYVFeature& feature) {
        for (qsizetype i = 0; i < f.size(); i += 2)
            feature.set(f.at(i), c.expand(i + 1 < f.size() ? f.at(i + 1) : QString(), feature));
    });
}

// The pairs apply one after another to the same feature, so with "a,b,b,c" the second rename works
// on the names the first one left. An odd count fails before a feature is touched.
void attributeRenamer(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QStringList f = c.fields(QStringLiteral("RENAME_LIST"));
    if (f.size() % 2 != 0)
        c.failParameter(QStringLiteral("RENAME_LIST"), QStringLiteral("does not hold pairs of old and new names"));
    S::editEach(io, [&](ZYVFeature& feature) {
        for (qsizetype i = 0; i + 1 < f.size(); i += 2)
            feature.rename(f.at(i), f.at(i + 1));
    });
}

void attributeRemover(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QStringList names = c.names(QStringLiteral("REMOVE_ATTRS"));
    S::editEach(io, [&](ZYVFeature& feature) {
        for (const QString& name : names)
            feature.remove(name);
    });
}

void attributeKeeper(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QStringList keepList = c.names(QStringLiteral("KEEP_ATTRS"));
    const QSet<QString> keep(keepList.cbegin(), keepList.cend());
    S::editEach(io, [&](ZYVFeature& feature) {
        // The feature is built anew rather than thinned out, so what is to survive must be carried
        // over by hand: a further member of ZYVFeature would need its own line here. The
        // attributes keep the feature's order, not that of KEEP_ATTRS, and a listed name the
        // feature lacks is not created.
        ZYVFeature kept;
        kept.featureType = feature.featureType;
        kept.geometry = feature.geometry;
        kept.coordinateSystem = feature.coordinateSystem;
        for (qsizetype i = 0; i < feature.names.size(); ++i)
            if (keep.contains(feature.names.at(i)))
                kept.set(feature.names.at(i), feature.values.at(i));
        feature = std::move(kept);
    });
}

// Exposing attributes tells the editor's schema about them; the features themselves do not change.
void attributeExposer(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    c.names(QStringLiteral("ATTRIBUTES_TO_EXPOSE"));
    S::editEach(io, [](ZYVFeature&) {});
}

// Sends each feature to one output, chosen by the value of FILTER_ATTR. With the outputs "Road",
// "<EMPTY>" and "UNFILTERED", the values "Road" and "ROAD" go to Road, an empty value goes to
// <EMPTY>, and "Rail" goes to UNFILTERED. So does a feature without the attribute, as there is no
// <MISSING> output.
void attributeFilter(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QString attribute = c.required(QStringLiteral("FILTER_ATTR"));
    const int unfiltered = io.output(QStringLiteral("UNFILTERED"));
    const int empty = io.output(QStringLiteral("<EMPTY>"));
    const int missing = io.output(QStringLiteral("<MISSING>"));
    // The other outputs are named by the values they take (exactly, else without regard to case).
    QHash<QString, int> byValue;
    // Outputs whose names differ only in case share one entry here, and the last one holds it; the
    // exact table still tells them apart.
    QHash<QString, int> byFoldedValue;
    for (qsizetype i = 0; i < io.outputNames().size(); ++i) {
        // The special outputs are not values: a feature whose value is the text "<EMPTY>" must not
        // land among the empty ones.
        if (i == unfiltered || i == empty || i == missing)
            continue;
        byValue.insert(io.outputNames().at(i), int(i));
        byFoldedValue.insert(io.outputNames().at(i).toCaseFolded(), int(i));
    }
    c.fields(QStringLiteral("FILTER_VALUES"));
    for (const ZYVFeature& feature : io.takeAll()) {
        const qsizetype at = feature.indexOf(attribute);
        if (at < 0) {
            io.send(missing >= 0 ? missing : unfiltered, feature);
            continue;
        }
        const QString v = feature.values.string(at);
        // Without an <EMPTY> output an empty value goes through the look-ups below like any other,
        // and normally ends at unfiltered.
        if (v.isEmpty() && empty >= 0) {
            io.send(empty, feature);
            continue;
        }
        // The exact spelling is tried first, so that "road" finds an output "road" even when there
        // is also a "Road".
        int port = byValue.value(v, -1);
        if (port < 0)
            port = byFoldedValue.value(v.toCaseFolded(), unfiltered);
        io.send(port, feature);
    }
}

// Replaces a value by the one paired with it. Without DEST_ATTR the source attribute itself is
// overwritten; without a matching pair and without a default the feature stays as it is.
void attributeValueMapper(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QString source = c.required(QStringLiteral("SOURCE_ATTR"));
    QString destination = c.text(QStringLiteral("DEST_ATTR"));
    if (destination.isEmpty())
        destination = source;
    const QStringList f = c.fields(QStringLiteral("VALUE_MAP"));
    if (f.size() % 2 != 0)
        c.failParameter(QStringLiteral("VALUE_MAP"), QStringLiteral("does not hold pairs of source and destination values"));
    QHash<QString, QString> map;
    // Walks from the last pair to the first, since insert() replaces: "a,1,a,2" stores 2 and then
    // 1, leaving 1. With no pairs the index starts at -2 and the loop does not run.
    for (qsizetype i = f.size() - 2; i >= 0; i -= 2)
        map.insert(f.at(i), f.at(i + 1)); // the first pair of a value counts
    // Asked of the raw parameter, so that a default whose text comes out empty still counts as
    // given.
    const bool hasDefault = !c.raw(QStringLiteral("DEFAULT_VALUE")).isEmpty();
    const QString fallback = c.text(QStringLiteral("DEFAULT_VALUE"));
    S::editEach(io, [&](ZYVFeature& feature) {
        const auto it = map.constFind(feature.value(source));
        // The has() test keeps a feature without the source attribute from matching a pair, such
        // as one for the empty value; it can only take the default.
        if (it != map.cend() && feature.has(source))
            feature.set(destination, c.expand(it.value(), feature));
        else if (hasDefault)
            feature.set(destination, c.expand(fallback, feature));
    });
}

// Parses the tests once, then runs them on each feature and sends it to PASSED or FAILED, a failed
// one with its reasons in an attribute. With "width,MIN,5" a width of 3 gives the reason "width
// fails MIN 5 (value '3')", and a feature without the attribute gives "width fails MIN 5
// (missing)".
void attributeValidator(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QString parameter = QStringLiteral("VALIDATION_RULES");
    const QStringList f = c.fields(parameter);
    if (f.size() % 3 != 0)
        c.failParameter(parameter, QStringLiteral("does not hold triples of attribute, test and value"));
    enum Kind { HasValue, IsNumber, IsInteger, Min, Max, MinLength, MaxLength, Matches, In, Unique };
    // One test in parsed form. Of number, regex and allowed only the one its kind needs is filled;
    // word and value are kept for the messages.
    struct Check
    {
        QString attribute;
        Kind kind;
        QString word;
        QString value;
        double number = 0;
        QRegularExpression regex;
        QSet<QString> allowed;
    };
    static const QHash<QString, Kind> kinds{
        {QStringLiteral("HAS_VALUE"), HasValue}, {QStringLiteral("IS_NUMBER"), IsNumber},
        {QStringLiteral("IS_INTEGER"), IsInteger}, {QStringLiteral("MIN"), Min},
        {QStringLiteral("MAX"), Max},            {QStringLiteral("MIN_LENGTH"), MinLength},
        {QStringLiteral("MAX_LENGTH"), MaxLength}, {QStringLiteral("MATCHES"), Matches},
        {QStringLiteral("IN"), In},              {QStringLiteral("UNIQUE"), Unique}};
    QList<Check> checks;
    for (qsizetype i = 0; i + 2 < f.size(); i += 3) {
        Check check;
        check.attribute = f.at(i);
        // Trimmed and in upper case, so " min " is accepted as MIN.
        check.word = f.at(i + 1).trimmed().toUpper();
        check.value = f.at(i + 2);
        // Needed before value(), which would answer an unknown word with the enum's zero,
        // HasValue, and so run the wrong test.
        if (!kinds.contains(check.word))
            c.failParameter(parameter, QStringLiteral("has the unknown test '%1'").arg(f.at(i + 1)));
        check.kind = kinds.value(check.word);
        if (check.attribute.isEmpty())
            c.failParameter(parameter, QStringLiteral("has a test without an attribute"));
        // Limits and patterns are parsed here, not per feature, so that an unusable one fails the
        // rule before any feature has been taken.
        bool ok = true;
        switch (check.kind) {
        case Min:
        case Max:
            check.number = ZYVExpression::toNumber(check.value.trimmed(), &ok);
            break;
        // Lengths must be whole numbers: "3.5" is unusable here, while MIN and MAX take whatever
        // ZYVExpression::toNumber() reads.
        case MinLength:
        case MaxLength:
            check.number = double(check.value.trimmed().toLongLong(&ok));
            break;
        case Matches:
            check.regex.setPattern(check.value);
            ok = check.regex.isValid();
            break;
        // The parts are not trimmed: "red| blue" allows " blue" with its blank. A bar at the end,
        // as in "red|", allows the empty value too.
        case In: {
            const QStringList values = check.value.split(QLatin1Char('|'));
            check.allowed = QSet<QString>(values.cbegin(), values.cend());
            break;
        }
        default: break;
        }
        if (!ok)
            c.failParameter(parameter, QStringLiteral("has the test %1 with the unusable value '%2'").arg(check.word, check.value));
        checks.append(std::move(check));
    }
    const bool all = c.yesNo(QStringLiteral("REPORT_ALL"));
    const int passed = io.output(QStringLiteral("PASSED"), true);
    const int failed = io.output(QStringLiteral("FAILED"));
    // The key is the position of the test, so two UNIQUE tests never mix their values, even on the
    // same attribute.
    QHash<qsizetype, QSet<QString>> seen; // per UNIQUE test
    for (ZYVFeature feature : io.takeAll()) {
        QStringList problems;
        // Without REPORT_ALL the first failed test ends the loop. A UNIQUE test after it is then
        // not run and does not record the value, so the next feature with that value counts as the
        // first.
        for (qsizetype k = 0; k < checks.size() && (all || problems.isEmpty()); ++k) {
            const Check& check = checks.at(k);
            const bool present = feature.has(check.attribute);
            const QString v = feature.value(check.attribute);
            bool ok = true;
            bool numeric = false;
            const double d = ZYVExpression::toNumber(v.trimmed(), &numeric);
            switch (check.kind) {
            // Fails for a missing attribute as well as for an empty value; the message tells the
            // two apart.
            case HasValue: ok = present && !v.isEmpty(); break;
            case IsNumber: ok = numeric; break;
            // The trimmed text must be a decimal integer that fits 64 bits; "5.0" passes IS_NUMBER
            // but not this test.
            case IsInteger: {
                bool integer = false;
                v.trimmed().toLongLong(&integer);
                ok = integer;
                break;
            }
            // The limits are inclusive, so 5 passes MIN 5. A value that is not a number fails both
            // tests.
            case Min: ok = numeric && d >= check.number; break;
            case Max: ok = numeric && d <= check.number; break;
            // Lengths count UTF-16 units of the untrimmed value: blanks count, and a character
            // outside the basic plane counts as two.
            case MinLength: ok = v.size() >= qsizetype(check.number); break;
            case MaxLength: ok = v.size() <= qsizetype(check.number); break;
            // A match anywhere in the value is enough: "\d" accepts "a1". A pattern for the whole
            // value needs its own anchors.
            case Matches: ok = check.regex.match(v).hasMatch(); break;
            case In: ok = present && check.allowed.contains(v); break;
            // The first feature with a value passes and later ones fail; the first is not called
            // back when a duplicate turns up. So the order of the features decides which one is
            // kept as valid.
            case Unique: {
                QSet<QString>& values = seen[k];
                ok = !values.contains(v);
                values.insert(v);
                break;
            }
            }
            if (!ok) {
                // Both texts go into one arg() call, and the value is added in a piece of its own,
                // so a "%1" inside user data is not filled in by mistake.
                QString problem = QStringLiteral("%1 fails %2").arg(check.attribute, check.word);
                if (!check.value.isEmpty())
                    problem += QLatin1Char(' ') + check.value;
                problem += present ? QStringLiteral(" (value '%1')").arg(v) : QStringLiteral(" (missing)");
                problems.append(problem);
            }
        }
        if (problems.isEmpty()) {
            io.send(passed, std::move(feature));
        } else {
            feature.set(QLatin1String(S::kReasonAttribute), problems.join(QStringLiteral("; ")));
            io.send(failed, std::move(feature));
        }
    }
}

// Fills the listed attributes whose value is empty; "0" or a single blank counts as a value and
// stays. The replacement is expanded at the moment it is needed, so it sees what was filled in for
// the names before.
void nullValueSetter(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QStringList names = c.names(QStringLiteral("ATTRS"));
    if (names.isEmpty())
        c.failParameter(QStringLiteral("ATTRS"), QStringLiteral("names no attribute"));
    const QString replacement = c.text(QStringLiteral("REPLACEMENT"));
    S::editEach(io, [&](ZYVFeature& feature) {
        for (const QString& name : names)
            if (feature.value(name).isEmpty())
                feature.set(name, c.expand(replacement, feature));
    });
}

// Cuts one value into numbered list elements. The delimiter "," turns "a,,b" into three elements
// with an empty middle one, while the widths "3s2s" turn "ABCDE" into ABC and DE.
void attributeSplitter(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QString source = c.required(QStringLiteral("SOURCE_ATTR"));
    const QString delimiter = c.text(QStringLiteral("DELIMITER"));
    if (delimiter.isEmpty())
        c.failParameter(QStringLiteral("DELIMITER"), QStringLiteral("a value is required"));
    QString list = c.text(QStringLiteral("LIST_NAME"));
    if (list.isEmpty())
        list = QStringLiteral("_list");
    // A format string of field widths ("3s2s4s") cuts fixed columns; any other text is a delimiter.
    static const QRegularExpression widthsFormat(QStringLiteral("^(\\d+s)+$"));
    // Stays empty for a plain delimiter, which is how the edit below chooses its way of cutting. A
    // lone "s" has no digits and is a delimiter, but a text such as "10s" is always read as a
    // width.
    QList<qsizetype> widths;
    if (widthsFormat.match(delimiter).hasMatch()) {
        for (const QString& w : delimiter.split(QLatin1Char('s'), Qt::SkipEmptyParts))
            widths.append(w.toLongLong());
    }
    S::editEach(io, [&](ZYVFeature& feature) {
        const qsizetype at = feature.indexOf(source);
        // Without the source attribute no elements are made, not even an empty one.
        if (at < 0)
            return;
        const QString v = feature.values.string(at);
        QStringList parts;
        if (widths.isEmpty()) {
            parts = v.split(delimiter);
        } else {
            // Each column starts where the one before ended: "3s2s4s" on "ABCDEFG" gives ABC, DE
            // and FG. Columns past the end come out empty, so the number of elements stays that of
            // the widths, and text after the last column is dropped.
            qsizetype from = 0;
            for (qsizetype w : std::as_const(widths)) {
                parts.append(v.mid(from, w));
                from += w;
            }
        }
        for (qsizetype i = 0; i < parts.size(); ++i)
            feature.set(S::listElement(list, i), parts.at(i));
    });
}

// Computes one number per feature from an expression that may refer to the feature's values.
void expressionEvaluator(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QString expression = c.required(QStringLiteral("EXPRESSION"));
    QString result = c.text(QStringLiteral("RESULT_ATTR"));
    if (result.isEmpty())
        result = QStringLiteral("_result");
    // Without functions the expression is the same for each feature, so one trial run reports a
    // mistake as a parameter failure at the start. With functions the operands are known only per
    // feature, and a mistake can only become a warning below.
    if (!ZYVRuleContext::hasFunctions(expression)) {
        QString error;
        if (!ZYVExpression::evaluate(expression, &error))
            c.failParameter(QStringLiteral("EXPRESSION"), QStringLiteral("cannot be evaluated: %1").arg(error));
    }
    S::editEach(io, [&](ZYVFeature& feature) {
        // The whole text is an expression: its values are operands, as inside @Evaluate(...).
        QString error;
        const QString text = ZYVExpression::expand(expression, feature, &error, 1);
        // After a failed expansion the evaluation is skipped, so that error still holds the first
        // cause for the warning.
        const auto v = error.isEmpty() ? ZYVExpression::evaluate(text, &error) : std::nullopt;
        if (!v)
            c.warnOnce(QStringLiteral("the expression cannot be evaluated: %1").arg(error));
        // The attribute is set even on failure, to an empty value, so the features leave with the
        // same attributes.
        feature.set(result, v ? ZYVExpression::formatNumber(*v) : QString());
    });
}

void variableSetter(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QString name = c.required(QStringLiteral("VAR_NAME"));
    const QString value = c.text(QStringLiteral("VAR_VALUE"));
    c.choice(QStringLiteral("VAR_SCOPE"), {"GLOBAL", "LOCAL"});
    // Features are handled in turn and write to the same entry, so after the run the variable
    // holds the value from the last one. Without services nothing is stored and the features stay
    // unchanged.
    S::editEach(io, [&](ZYVFeature& feature) {
        if (c.services)
            c.services->variables.insert(name, c.expand(value, feature));
    });
}

void variableRetriever(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QString name = c.required(QStringLiteral("VAR_NAME"));
    QString attribute = c.text(QStringLiteral("VAR_ATTRIBUTE"));
    if (attribute.isEmpty())
        attribute = QStringLiteral("_value");
    S::editEach(io, [&](ZYVFeature& feature) {
        // Looked up inside the edit, so each feature gets the value the variable has at that
        // moment. Without services the iterator is a mere placeholder; the next condition tests
        // services first and so never compares it.
        const auto it = c.services ? c.services->variables.constFind(name) : QHash<QString, QString>::const_iterator();
        if (!c.services || it == c.services->variables.cend()) {
            c.warnOnce(QStringLiteral("the variable '%1' has not been set").arg(name));
            // An unset variable still gives the attribute, empty, and the rule goes on after one
            // warning.
            feature.set(attribute, QString());
        } else {
            feature.set(attribute, it.value());
        }
    });
}

// Puts the value of a workspace parameter on each feature. An unset variable only warns, but an
// unknown parameter fails the rule.
void parameterFetcher(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QString name = c.required(QStringLiteral("PARAMETER_NAME"));
    QString attribute = c.text(QStringLiteral("TARGET_ATTR"));
    if (attribute.isEmpty())
        attribute = QStringLiteral("_parameter");
    // The callback itself may be unset, and calling an empty std::function would throw. No
    // services, no callback and an unknown name all end as an empty optional, and so in the
    // failure below, which the later *value depends on.
    const std::optional<QString> value =
        c.services && c.services->workspaceParameter ? c.services->workspaceParameter(name) : std::nullopt;
    if (!value)
        c.failParameter(QStringLiteral("PARAMETER_NAME"), QStringLiteral("names no parameter of the workspace"));
    S::editEach(io, [&](ZYVFeature& feature) { feature.set(attribute, *value); });
}

// Gives each feature a new random identifier of 36 characters, hyphens included. Another run gives
// other identifiers, and a value already in the attribute is replaced.
void uuidGenerator(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    QString attribute = c.text(QStringLiteral("UUID_ATTR"));
    if (attribute.isEmpty())
        attribute = QStringLiteral("_uuid");
    S::editEach(io, [&](ZYVFeature& feature) {
        feature.set(attribute, QUuid::createUuid().toString(QUuid::WithoutBraces));
    });
}

} // namespace

// The functions above are local to this source, so a new rule can be reached only through a line
// here. The key is the name the rule is found by, and it need not be spelled like the function:
// "UUIDGenerator" runs uuidGenerator.
void ZYVAttributeRules::addTo(ZYVRuleTable& table)
{
    table.insert(QStringLiteral("AttributeManager"), &attributeManager);
    table.insert(QStringLiteral("AttributeCreator"), &attributeCreator);
    table.insert(QStringLiteral("AttributeRenamer"), &attributeRenamer);
    table.insert(QStringLiteral("AttributeRemover"), &attributeRemover);
    table.insert(QStringLiteral("AttributeKeeper"), &attributeKeeper);
    table.insert(QStringLiteral("AttributeExposer"), &attributeExposer);
    table.insert(QStringLiteral("AttributeFilter"), &attributeFilter);
    table.insert(QStringLiteral("AttributeValueMapper"), &attributeValueMapper);
    table.insert(QStringLiteral("AttributeValidator"), &attributeValidator);
    table.insert(QStringLiteral("NullValueSetter"), &nullValueSetter);
    table.insert(QStringLiteral("AttributeSplitter"), &attributeSplitter);
    table.insert(QStringLiteral("ExpressionEvaluator"), &expressionEvaluator);
    table.insert(QStringLiteral("VariableSetter"), &variableSetter);
    table.insert(QStringLiteral("VariableRetriever"), &variableRetriever);
    table.insert(QStringLiteral("ParameterFetcher"), &parameterFetcher);
    table.insert(QStringLiteral("UUIDGenerator"), &uuidGenerator);
}
