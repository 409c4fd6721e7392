// Edit > Cut: copies the selected ports (of one kind) to the clipboard and deletes them, or cuts the GUI
// builder's selected parameters.
#pragma once

#include <widgets/qzyvabstracttriggeredaction.h>

class ZQXEditorCutAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit ZQXEditorCutAction(QObject* parent);
    void onTriggered() override;
    void updateState() override;
};
