/*
 * Dry-runs a transformer's rule on empty input with one set of parameter values and turns the
 * parameter error it throws into a problem for the dialog. When the rule accepts the values, the
 * functions named in the value's text are looked at as well.
 */
#include "engine/zyvparametercheck.h"

#include "engine/zyvengineerror.h"
#include "engine/zyvexpression.h"
#include "engine/zyvrulecontext.h"
#include "engine/zyvruleio.h"
#include "engine/zyvrunservices.h"
#include "engine/zyvtransformerrules.h"

std::optional<ZYVParameterCheck::Problem> ZYVParameterCheck::check(const QString& transformerType,
                                                                   const QString& parameter,
                                                                   const QHash<QString, QString>& values,
                                                                   const QStringList& outputs,
                                                                   const QString& workspaceFolder)
{
    if (!ZYVTransformerRules::hasRule(transformerType) || !values.contains(parameter))
        return std::nullopt;
    // Declared before the context, which keeps a pointer to it through the run.
    ZYVRunServices services;
    services.workspaceFolder = workspaceFolder;
    ZYVRuleContext context;
    context.transformerName = transformerType;
    context.transformerType = transformerType;
    // A parameter missing from the values gives nothing, which the context's raw() turns into an
    // empty text; a rule that then demands it throws for that other name, and the answer below is
    // no problem.
    context.value = [&values](const QString& name) -> std::optional<QString> {
        const auto it = values.constFind(name);
        if (it == values.constEnd())
            return std::nullopt;
        return *it;
    };
    context.services = &services;
    context.dryRun = true;
    try {
        ZYVRuleIO io({}, {}, outputs);
        ZYVTransformerRules::run(transformerType, io, context);
    } catch (const ZYVParameterError& e) {
        if (e.parameter() == parameter)
            return Problem{parameter, e.problem()};
        return std::nullopt;
    } catch (const ZYVEngineError&) {
        return std::nullopt; // not about this parameter: the run says it
    }
    const QString unknown = ZYVExpression::unknownFunction(values.value(parameter));
    if (!unknown.isEmpty())
        return Problem{parameter, unknown};
    return std::nullopt;
}
