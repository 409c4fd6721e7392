// Organize > Size: gives the selected nodes the width that fits their text, or their minimum width;
// several nodes end with the same width (the widest of them), as one undoable step. The canvas does the
// fitting (TLCanvas::resizeNodes) inside an edit group of the document's change notifier.
#pragma once

#include "actions/tltriggeredselectionaction.h"
#include "canvas/tlresizetype.h"
#include "commands/iaddtotoolbaraction.h"

class TLLayoutSizeAction : public TLTriggeredSelectionAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    TLLayoutSizeAction(TLResizeType type, QObject* trackerSource, QObject* parent, const QList<TLObjProps*>& objects);

    TLResizeType resizeType() const { return resizeType_; }

protected:
    void onTriggered(const QList<TLObjProps*>& objects) override;
    using TLTriggeredSelectionAction::onTriggered;

private:
    TLResizeType resizeType_;
};
