// "&Expose External Attribute..." of a custom transformer's input port: its editor view in a dialog
// titled "Edit Transformer Input", whose accepted changes the view applies as one step. Built for one
// port (the dialog editor's edit of an input node, triggered at once) or for a custom transformer's
// document, where it stands for the last published input and says so when no attribute reaches the
// transformer's uses.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

#include <QPointer>

class TLDoc;
class TLSubDocIONode;

class EditInputIoNodeAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    EditInputIoNodeAction(TLDoc* doc, QObject* parent);
    EditInputIoNodeAction(TLSubDocIONode* node, QObject* parent);

    TLSubDocIONode* node() const;

public Q_SLOTS:
    void onTriggered() override;

private:
    bool fromNode_ = false;
    TLDoc* doc_ = nullptr;
    unsigned long long nodeId_ = 0;
};
