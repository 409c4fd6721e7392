// What the engine makes of a transformer's parameter values before it runs them, for the editor's
// dialogs: the check every run makes of every transformer (its rule reads its values with no features)
// and the functions its texts use, so that a value the engine would refuse or misread is refused where
// it is typed, with the engine's own words.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

class ZYVParameterCheck
{
public:
    struct Problem
    {
        QString parameter;
        // What is wrong with the value, as the engine says it ("has the unknown operator '>>'").
        QString reason;
    };

    // The problem the engine finds with the value of `parameter` among `values` (every parameter of the
    // transformer, encoded as stored, user-parameter references already replaced), or nothing. Problems
    // with other parameters are not reported. `outputs` are the node's output ports, `workspaceFolder` the
    // folder its relative paths resolve in. A type the engine has no rule for gives nothing: the run
    // names it.
    static std::optional<Problem> check(const QString& transformerType, const QString& parameter,
                                        const QHash<QString, QString>& values, const QStringList& outputs,
                                        const QString& workspaceFolder);
};
