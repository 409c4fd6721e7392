// "Collapse" / "Expand" of the context menus for containers and collapsible nodes: collapses every chosen
// object when any of them is expanded, else expands them all, in one undoable step. The scene controller
// also runs it on the spot for a collapsed feature type under a dragged attribute connection.
#pragma once

#include "actions/tlcanvasaction.h"

class NodeExpandCollapseAction : public TLCanvasAction
{
    Q_OBJECT

public:
    NodeExpandCollapseAction(TLCanvas* canvas, const QList<TLObjProps*>& objects, QObject* parent);

    bool collapses() const { return collapse_; }
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;

private:
    bool collapse_ = false;
};
