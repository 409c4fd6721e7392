// "Edit User Parameter Default Values...": every user parameter of a document in one form (none
// required, every one shown, conditions set aside), the values the user changed set as one undo step.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class GlobalParameterMgr;

class EditGlobalParametersAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    // `focusName`: the parameter whose field has the focus when the form opens (empty: none).
    EditGlobalParametersAction(GlobalParameterMgr* manager, const QString& focusName, QObject* parent);

    // Enabled when the document has user parameters and the current canvas is not read-only.
    void updateState() override;
    void onTriggered() override;

private:
    GlobalParameterMgr* manager_;
    QString focusName_;
};
