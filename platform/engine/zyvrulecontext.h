// One transformer as its rule sees it: its name and type, its parameter values (read the way its
// catalogue parameters are written), the log, and the run's services. A value the rule cannot use fails
// the run naming the transformer and the parameter; the run checks every transformer this way, with no
// features, before it reads any source (a dry run).
#pragma once

#include "engine/zyvfeature.h"
#include "engine/zyvrunservices.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <any>
#include <functional>
#include <initializer_list>
#include <optional>

class ZYVRuleIO;
class ZYVRuleContext;

using ZYVRule = void (*)(ZYVRuleIO& io, const ZYVRuleContext& context);

class ZYVRuleContext
{
public:
    QString transformerName;
    QString transformerType;
    // The workspace file, which failure messages name.
    QString workspaceFile;
    // A parameter's value with its references expanded and its encoding kept, the catalogue's default
    // when the transformer stores none; nothing when the transformer has no such parameter.
    std::function<std::optional<QString>(const QString& name)> value;
    // Writes a log line at a level (4 information, 6 warning, 7 error).
    std::function<void(int level, const QString& text)> log;
    ZYVRunServices* services = nullptr;
    // The check before the run: the rule reads its parameters and does nothing else.
    bool dryRun = false;
    // What a rule that is given its features a batch at a time carries from one batch to the next (the
    // same context comes with every batch of one transformer).
    mutable std::any state;

    // --- parameters ----------------------------------------------------------------------------------
    // The value with its encoding kept (empty when missing).
    QString raw(const QString& name) const;
    // The value decoded from the parsable form.
    QString text(const QString& name) const;
    // The decoded value, which must not be empty.
    QString required(const QString& name) const;
    // A list of names (attributes, choices of a list box): separated by commas, blanks or '%', each
    // decoded.
    QStringList names(const QString& name) const;
    // A list value: comma-separated fields, each decoded.
    QStringList fields(const QString& name) const;
    // One of the choices (compared without regard to case), answered as the choice is spelled here.
    QString choice(const QString& name, std::initializer_list<const char*> choices) const;
    // "Yes" or "No" (also true/false, 1/0).
    bool yesNo(const QString& name) const;
    qint64 integer(const QString& name, qint64 min, qint64 max) const;
    double number(const QString& name) const;
    // The value as a regular expression; one that does not compile fails the run.
    QRegularExpression regex(const QString& name, bool caseSensitive = true) const;
    // A number given as a number or a text with @Value/@Evaluate, for one feature: nothing when the
    // feature's value is no number (`error` says why).
    std::optional<double> numberFor(const QString& text, const ZYVFeature& feature, QString* error) const;

    // --- values for features ------------------------------------------------------------------------
    // @Value(name) and @Evaluate(expression) replaced for the feature; an expression that cannot be
    // evaluated gives an empty text and one warning for the transformer.
    QString expand(const QString& text, const ZYVFeature& feature) const;
    static bool hasFunctions(const QString& text) { return text.contains(QLatin1Char('@')); }

    // --- failures -----------------------------------------------------------------------------------
    // Fails the run: "<workspace>: Transformer '<name>' (<type>): <reason>".
    [[noreturn]] void fail(const QString& reason) const;
    // Fails the run for a parameter: "... : parameter <NAME> '<value>': <reason>".
    [[noreturn]] void failParameter(const QString& name, const QString& reason) const;
    // Refuses the transformer: "<workspace>: Transformer '<name>' (<type>) cannot run in this engine",
    // with the reason after a colon when there is one.
    [[noreturn]] void refuse(const QString& reason = QString()) const;
    // One warning per transformer and kind of problem.
    void warnOnce(const QString& text) const;

    // Comma-separated fields, each decoded from the parsable form.
    static QStringList splitFields(const QString& value);
    // Names separated by commas, blanks or '%', each decoded.
    static QStringList splitNames(const QString& value);

private:
    mutable QStringList warned_;
};
