// What the engine does with the features entering a transformer, by transformer type. Types without a
// rule of their own pass each feature from their input to their first output.
#pragma once

#include "engine/zyvfeature.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class ZYVTransformerRules
{
public:
    struct Context
    {
        // A parameter's value with its references expanded and its encoding kept (fields of list values
        // are decoded one by one); empty when the transformer has none.
        std::function<QString(const QString& name)> parameter;
        // Writes a log line at a level (4 information, 6 warning, 7 error).
        std::function<void(int level, const QString& text)> log;
        // Where inspected features go (Inspector and the visualizer redirect).
        ZYVFeatureList* inspected = nullptr;
        QString transformerName;
    };

    // The features of each output port, in the order of `outputNames` (the transformer's output feature
    // types). Throws ZYVEngineError when the transformer stops the translation (Terminator).
    static QList<ZYVFeatureList> run(const QString& transformerType, const ZYVFeatureList& input,
                                     const QStringList& outputNames, const Context& context);

    // Whether the type has a rule of its own (others pass features through).
    static bool hasRule(const QString& transformerType);

    // The comma-separated fields of a list value, each decoded from the parsable form.
    static QStringList fields(const QString& value);

    // A test of two values (numbers when both are, else texts): =, ==, !=, <>, <, <=, >, >=, CONTAINS,
    // BEGINS_WITH; false for an unknown operator.
    static bool compare(const QString& left, const QString& op, const QString& right);
};
