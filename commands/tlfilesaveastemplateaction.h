// File > Save as Template: saves the open workspace as a workspace template (.zqwt).
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "widgets/qzyvabstracttriggeredaction.h"

class TLFileSaveAsTemplateAction : public QZYVAbstractTriggeredAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    explicit TLFileSaveAsTemplateAction(QObject* parent);

    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;
};
