// "Edit Value..." of a user parameter: asks for its new default value and sets it as one undo step.
// A password is asked for hidden, without showing the value it replaces.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLDoc;

class EditUserParameterDefaultAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    EditUserParameterDefaultAction(TLDoc* doc, const QString& userParameterName, const QString& parameterName,
                                   QObject* parent);

    void onTriggered() override;

private:
    TLDoc* doc_;
    QString userParameter_;
    QString parameter_;
};
