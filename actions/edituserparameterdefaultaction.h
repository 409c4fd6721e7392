// "Edit Value..." of a user (or server, or deployment) parameter: its value in the form that fits it,
// built by TLBuildGlobalParamForm with whatever the parameter needs beside it, as one undo step that
// also deletes user parameters the new value leaves unreferenced. Reached through a dataset's parameter
// (the referring name), the dataset's parameter dialog opens instead. A deployment parameter's form is
// read-only.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class GlobalParameterMgr;
class TLDoc;

class EditUserParameterDefaultAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    EditUserParameterDefaultAction(TLDoc* doc, const QString& name, const QString& referringName, QObject* parent);

    void updateState() override;
    void onTriggered() override;
    // Whether the last trigger's dialog was accepted.
    bool accepted() const { return accepted_; }

private:
    GlobalParameterMgr* manager_;
    QString name_;
    QString referringName_;
    TLDoc* doc_;
    bool accepted_ = false;
};
