// An entry of the node menu's "Pan to Upstream Node" and "Pan to Downstream Node" submenus: centres the
// view on that neighbour and selects it. The entry shows the node's name (long names shortened in the
// middle) and the icon of its kind.
#pragma once

#include "actions/tlcanvasaction.h"

class QMenu;
class TLNode;

class PanToNodeAction : public TLCanvasAction
{
    Q_OBJECT

public:
    PanToNodeAction(TLCanvas* canvas, TLNode* node, QMenu* menu, QObject* parent);

    void updateState() override { }
    // The name as a menu entry shows it: at most 50 characters, the middle left out beyond 53.
    static QString elidedName(const QString& name);

public Q_SLOTS:
    void onTriggered() override;

private:
    unsigned long long id_;
};
