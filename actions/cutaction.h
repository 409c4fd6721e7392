// Cut: puts the given objects, else the selection, on the clipboard and removes them as one undo
// step ("Cut Objects to Clipboard"); connections around them are joined unless Shift alone is held.
#pragma once

#include "actions/tlcanvasaction.h"
#include "commands/iaddtotoolbaraction.h"

class CutAction : public TLCanvasAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    CutAction(QWidget* widget, const QList<unsigned long long>& ids, QObject* parent);

    void updateState() override;
    void onTriggered() override;

private:
    bool reconnect_ = true;
};
