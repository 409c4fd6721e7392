// Copy: puts the given objects, else the canvas selection, on the clipboard. Also enabled on a
// read-only canvas; builds no undo step.
#pragma once

#include "actions/tlcanvasaction.h"
#include "commands/iaddtotoolbaraction.h"

class CopyAction : public TLCanvasAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    CopyAction(QWidget* widget, const QList<unsigned long long>& ids, QObject* parent);

    void updateState() override;
    void onTriggered() override;
};
