// Input and Output of the Edit menu and of the Port drop-down: adds a port "NewInput" or "NewOutput"
// (made unique) after the selected port of that kind, else at the end of its list. No shortcut of its
// own: Ctrl+P opens the drop-down, where the mnemonic chooses it.
#pragma once

#include "portidentifier.h"

#include <widgets/qzyvabstracttriggeredaction.h>

class ZQXEditorInsertPortMenuAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    ZQXEditorInsertPortMenuAction(bool isInput, QObject* parent);
    bool isInput() const { return isInput_; }
    void onTriggered() override;

private:
    bool isInput_;
};

// Where a new port of a kind goes: after the primary selected port when it is of that kind, else after
// the last port of that kind; when there is none, the port the selection starts with (or null), and the
// port manager then makes it the first of its list.
PortIdentifier getInsertEndLocation(bool isInput);
