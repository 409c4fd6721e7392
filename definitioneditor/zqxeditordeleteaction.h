// Edit > Delete (Delete, Backspace): deletes the selected ports, or the selected parameters of the GUI
// builder, as one step.
#pragma once

#include <widgets/qzyvabstracttriggeredaction.h>

class ZQXEditorDeleteAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit ZQXEditorDeleteAction(QObject* parent);
    void onTriggered() override;
    void updateState() override;
};
