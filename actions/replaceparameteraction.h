// "Replace...": every reference to a global parameter, in each of its written forms (a plain
// reference, the Python and Tcl macro-value forms), becomes the same reference to another parameter
// chosen from a list (or named by the caller), as one undo step that deletes user parameters left
// without references. The usages are those of the moment the action is made.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlparameterownerentry.h"

class GlobalParameterMgr;
class TLDoc;

class ReplaceParameterAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    ReplaceParameterAction(TLDoc* doc, GlobalParameterKind kind, const QString& name, QObject* parent);

    // Enabled when the parameter has usages and the current canvas is not read-only.
    void updateState() override;
    void onTriggered() override;

    // `value` with every reference form written for `from` replaced by the same form for `to`.
    static QString replaceReferences(const QString& value, const QString& from, const QString& to);

    // The replacement to use without asking (empty: the user chooses).
    QString presetReplacement;
    // The preset replacement is a deployment parameter the workspace does not hold yet: the same step
    // adds it before the uses change.
    bool addPresetAsDeploymentParameter = false;

private:
    TLDoc* doc_;
    GlobalParameterMgr* manager_;
    QList<TLParameterOwnerEntry> usages_;
    GlobalParameterKind kind_;
    QString name_;
};
