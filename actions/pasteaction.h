// Paste: pastes what the clipboard holds into the canvas's document at the given point, else at the
// mouse, else at the centre of the visible area. Follows the clipboard: enabled while it holds
// something to paste and the canvas is not read-only.
#pragma once

#include "actions/tlcanvasaction.h"
#include "commands/iaddtotoolbaraction.h"

#include <QPointF>

class PasteAction : public TLCanvasAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    PasteAction(QWidget* widget, const QPointF& point, QWidget* parent);

    void updateState() override;
    void onTriggered() override;
    // The document point a paste goes to.
    QPointF pastePosition() const;

private:
    // Hidden because the clipboard held nothing at all when the action was made: shown again once it
    // holds something (the canvas's and the Edit menu's paste live longer than that moment).
    bool hiddenWhileEmpty_ = false;
};
