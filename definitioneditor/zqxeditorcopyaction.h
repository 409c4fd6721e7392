// Edit > Copy: copies the selected ports (of one kind) to the clipboard, or the GUI builder's selected
// parameters.
#pragma once

#include <widgets/qzyvabstracttriggeredaction.h>

class ZQXEditorCopyAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit ZQXEditorCopyAction(QObject* parent);
    void onTriggered() override;
    void updateState() override;
};
