// File > Close: see the source for what it does.
#pragma once

#include <widgets/qzyvabstracttriggeredaction.h>

class ZqxEditorFileCloseAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit ZqxEditorFileCloseAction(QObject* parent);
    void onTriggered() override;
    void updateState() override;
};
