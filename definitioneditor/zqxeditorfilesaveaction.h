// File > Save, which also keeps whether the shown document has been saved since its last change.
#pragma once

#include <widgets/qzyvabstracttriggeredaction.h>

class ZqxEditorFileSaveAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit ZqxEditorFileSaveAction(QObject* parent);
    void onTriggered() override;
    void updateState() override;

    // True: the shown document needs no saving. Setting it enables the action exactly when false.
    bool getSaveStatus() const { return saveStatus_; }
    void setSaveStatus(bool saved);

public slots:
    // Any change of the undo stack may need saving.
    void updateStateOnStackChange();

private:
    bool saveStatus_ = false;
};
