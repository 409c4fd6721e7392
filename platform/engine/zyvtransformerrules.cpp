/*
 * Looks up what to do with a transformer's features in one table keyed by type name, and answers
 * questions about types and test operators. The rule families fill the table on first use and it
 * is only read after that, so run(), hasRule() and ruleTypes() agree on which types have a rule.
 * streams() and refusedTypes() answer from hand-kept lists, which nothing here checks against the
 * table. isOperator() and isComparison() likewise repeat by hand the operators that compare()
 * branches on, so a new operator has to be added in each place it concerns.
 */
#include "engine/zyvtransformerrules.h"

#include "engine/zyvattributerules.h"
#include "engine/zyvdatabaserules.h"
#include "engine/zyvdatasetrules.h"
#include "engine/zyvdatetimerules.h"
#include "engine/zyvdocumentrules.h"
#include "engine/zyvexpression.h"
#include "engine/zyvflowrules.h"
#include "engine/zyvgeometryrules.h"
#include "engine/zyvlistrules.h"
#include "engine/zyvoverlayrules.h"
#include "engine/zyvtextrules.h"

#include <QtCore/QSet>

#include <algorithm>

namespace {

// Built by the first call and shared by later ones. C++ guards the initialisation of a function's
// static, so two threads asking at once still get one finished table; being const, it needs no
// lock afterwards.
const ZYVRuleTable& table()
{
    static const ZYVRuleTable rules = [] {
        ZYVRuleTable t;
        ZYVAttributeRules::addTo(t);
        ZYVTextRules::addTo(t);
        ZYVDateTimeRules::addTo(t);
        ZYVListRules::addTo(t);
        ZYVDocumentRules::addTo(t);
        ZYVFlowRules::addTo(t);
        ZYVGeometryRules::addTo(t);
        ZYVOverlayRules::addTo(t);
        ZYVDatasetRules::addTo(t);
        ZYVDatabaseRules::addTo(t);
        return t;
    }();
    return rules;
}

} // namespace

void ZYVTransformerRules::run(const QString& transformerType, ZYVRuleIO& io, const ZYVRuleContext& context)
{
    // value() gives an empty rule for a type the table lacks, and the lookup is case-sensitive:
    // "tester" does not find "Tester". The call at the end needs a real rule, so refuse() must not
    // return.
    const ZYVRule rule = table().value(transformerType);
    if (!rule)
        context.refuse();
    rule(io, context);
}

bool ZYVTransformerRules::hasRule(const QString& transformerType)
{
    return table().contains(transformerType);
}

// A type missing from the set gets false, so its features are gathered first. That is the cautious
// answer: a new rule belongs here only once it is known to give the same result when its features
// come in several batches.
bool ZYVTransformerRules::streams(const QString& transformerType)
{
    // Not here: what samples, sorts, groups or compares features (Sampler,
    // DuplicateFilter, AttributeValidator's UNIQUE, the overlays), what acts once all have arrived or
    // reaches outside the run in order (variables, Logger, Inspector, Terminator, datasets, databases,
    // workspaces), and DateTimeStamper, whose features share one time.
    static const QSet<QString> types{
        QStringLiteral("AttributeManager"),   QStringLiteral("AttributeCreator"),     QStringLiteral("AttributeRenamer"),
        QStringLiteral("AttributeRemover"),   QStringLiteral("AttributeKeeper"),      QStringLiteral("AttributeExposer"),
        QStringLiteral("AttributeFilter"),    QStringLiteral("AttributeValueMapper"), QStringLiteral("NullValueSetter"),
        QStringLiteral("AttributeSplitter"),  QStringLiteral("ExpressionEvaluator"),  QStringLiteral("ParameterFetcher"),
        QStringLiteral("UUIDGenerator"),      QStringLiteral("DateTimeConverter"),    QStringLiteral("Tester"),
        QStringLiteral("Junction"),           QStringLiteral("Cloner"),               QStringLiteral("Decelerator"),
        QStringLiteral("AreaCalculator"),     QStringLiteral("LengthCalculator"),     QStringLiteral("BoundsExtractor"),
        QStringLiteral("CenterPointExtractor"), QStringLiteral("CoordinateExtractor"), QStringLiteral("VertexCreator"),
        QStringLiteral("Offsetter"),          QStringLiteral("Rotator"),              QStringLiteral("Scaler"),
        QStringLiteral("Bufferer"),           QStringLiteral("Deaggregator"),         QStringLiteral("GeometryFilter"),
        QStringLiteral("CoordinateSystemSetter"), QStringLiteral("Reprojector"),      QStringLiteral("Generalizer"),
        QStringLiteral("Chopper"),            QStringLiteral("GeometryValidator"),    QStringLiteral("StringReplacer"),
        QStringLiteral("StringConcatenator"), QStringLiteral("StringPadder"),         QStringLiteral("StringTrimmer"),
        QStringLiteral("StringSearcher"),     QStringLiteral("SubstringExtractor"),   QStringLiteral("CaseChanger"),
        QStringLiteral("NumberFormatter"),    QStringLiteral("URLEncoder"),           QStringLiteral("AttributeEncoder"),
        QStringLiteral("ListExploder"),       QStringLiteral("ListSummer"),
        // Counting goes on from batch to batch (the rule keeps its numbers in the context's state).
        QStringLiteral("Counter"),
    };
    return types.contains(transformerType);
}

QStringList ZYVTransformerRules::ruleTypes()
{
    // QHash keeps its keys in no fixed order, so they are sorted to give the same list on each
    // run.
    QStringList types = table().keys();
    std::sort(types.begin(), types.end());
    return types;
}

// run() does not consult this list; what it refuses is a type without a rule. The entries are
// returned as written, with no sort, so a new one goes in at its sorted place.
const QStringList& ZYVTransformerRules::refusedTypes()
{
    // They would run a script or an outside program, reach the network, or render pages and maps this
    // engine has no renderer for; InlineQuerier runs free SQL over the features.
    static const QStringList types{
        QStringLiteral("Emailer"),         QStringLiteral("HTTPCaller"),    QStringLiteral("InlineQuerier"),
        QStringLiteral("MapnikRasterizer"), QStringLiteral("PDFPageFormatter"), QStringLiteral("PythonCaller"),
        QStringLiteral("PythonCreator"),   QStringLiteral("QuarnisAlgorithmRunner"), QStringLiteral("RCaller"),
        QStringLiteral("SystemCaller"),
    };
    return types;
}

QStringList ZYVTransformerRules::fields(const QString& value)
{
    return ZYVRuleContext::splitFields(value);
}

// Takes the operator with spaces around it and in any case, so " contains " is known.
bool ZYVTransformerRules::isOperator(const QString& op)
{
    static const QStringList known{QStringLiteral("="),  QStringLiteral("=="), QStringLiteral("!="), QStringLiteral("<>"),
                                   QStringLiteral("<"),  QStringLiteral("<="), QStringLiteral(">"),  QStringLiteral(">="),
                                   QStringLiteral("CONTAINS"), QStringLiteral("BEGINS_WITH"), QStringLiteral("ENDS_WITH")};
    return known.contains(op.trimmed(), Qt::CaseInsensitive);
}

// The symbols have no case, so an exact match after trimming is enough. CONTAINS, BEGINS_WITH and
// ENDS_WITH are left out because they work on the texts even when both values are numbers.
bool ZYVTransformerRules::isComparison(const QString& op)
{
    static const QStringList comparisons{QStringLiteral("="),  QStringLiteral("=="), QStringLiteral("!="),
                                         QStringLiteral("<>"), QStringLiteral("<"),  QStringLiteral("<="),
                                         QStringLiteral(">"),  QStringLiteral(">=")};
    return comparisons.contains(op.trimmed());
}

bool ZYVTransformerRules::compare(const QString& left, const QString& op, const QString& right)
{
    bool lok = false;
    bool rok = false;
    const double l = ZYVExpression::toNumber(left, &lok);
    // The right side is parsed only when the left is a number; otherwise rok stays false and the
    // texts are compared.
    const double r = lok ? ZYVExpression::toNumber(right, &rok) : 0;
    // One three-way result serves all the symbol operators. "10" against "9" compares as numbers
    // and gives 1, so > holds; "10" against "9a" compares as texts, where "1" sorts before "9", so
    // < holds.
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
    // Only the operator's own spelling ignores case here and in the next two tests; the values are
    // matched exactly, so "Main Road" does not contain "road".
    if (op.compare(QLatin1String("CONTAINS"), Qt::CaseInsensitive) == 0)
        return left.contains(right);
    if (op.compare(QLatin1String("BEGINS_WITH"), Qt::CaseInsensitive) == 0)
        return left.startsWith(right);
    if (op.compare(QLatin1String("ENDS_WITH"), Qt::CaseInsensitive) == 0)
        return left.endsWith(right);
    return false;
}
