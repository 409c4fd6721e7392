// File > Open...: see the source for what it does.
#pragma once

#include <widgets/qzyvabstracttriggeredaction.h>

class ZqxEditorFileOpenAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit ZqxEditorFileOpenAction(QObject* parent);
    void onTriggered() override;
    void updateState() override;
};
