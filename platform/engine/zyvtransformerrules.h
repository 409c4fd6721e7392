// What the engine does with the features entering a transformer, by transformer type: the rule table,
// gathered from the rule families (attributes, text, flow, lists and documents, geometry, overlays,
// datasets, databases). A type without a rule does not run: the run refuses it before it starts, and
// some types are refused by design (they would run outside programs, scripts or network calls).
#pragma once

#include "engine/zyvrulecontext.h"
#include "engine/zyvruleio.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

using ZYVRuleTable = QHash<QString, ZYVRule>;

class ZYVTransformerRules
{
public:
    // Runs the rule of the type on the features of `io`. Throws ZYVEngineError when the transformer stops
    // the translation (Terminator) or cannot use its parameters or its features.
    static void run(const QString& transformerType, ZYVRuleIO& io, const ZYVRuleContext& context);

    // Whether the type has a rule.
    static bool hasRule(const QString& transformerType);
    // Whether the type's rule treats each feature on its own, with nothing carried from one to the next
    // and nothing done once all have arrived: the run may then give it its features a batch at a time, so
    // that they stream through it instead of gathering in front of it.
    static bool streams(const QString& transformerType);
    // The types that have a rule, sorted.
    static QStringList ruleTypes();
    // The catalogue's transformers this engine refuses by design, sorted.
    static const QStringList& refusedTypes();

    // The comma-separated fields of a list value, each decoded from the parsable form.
    static QStringList fields(const QString& value);

    // A test of two values (numbers when both are, else texts): =, ==, !=, <>, <, <=, >, >=, CONTAINS,
    // BEGINS_WITH, ENDS_WITH; false for an unknown operator.
    static bool compare(const QString& left, const QString& op, const QString& right);
    // Whether the operator is one compare() knows.
    static bool isOperator(const QString& op);
    // Whether it is one of the comparisons (=, ==, !=, <>, <, <=, >, >=), which compare numbers as numbers.
    static bool isComparison(const QString& op);
};
