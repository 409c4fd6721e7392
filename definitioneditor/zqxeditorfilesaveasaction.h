// File > Save As: see the source for what it does.
#pragma once

#include <widgets/qzyvabstracttriggeredaction.h>

class ZqxEditorFileSaveAsAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit ZqxEditorFileSaveAsAction(QObject* parent);
    void onTriggered() override;
    void updateState() override;
};
