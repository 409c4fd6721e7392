// "Paste User Parameter": pastes the user parameters on the clipboard at a parameter (into a group, or
// at the top level when empty), as one undo step. Available only while the clipboard holds user
// parameters.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLDoc;

class PasteGlobalParameterAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    PasteGlobalParameterAction(TLDoc* doc, const QString& name, QObject* parent);

    void updateState() override;
    void onTriggered() override;

private:
    TLDoc* doc_;
    QString name_;
};
