// Inserts a loop around objects (Ctrl+L): "Insert &Loop" from the menus, the toolbar and the canvas
// (around the selection, or empty at a point), "Create &Loop" around the objects of a context menu.
#pragma once

#include "commands/tlinsertcontaineraction.h"

class TLInsertLoopAction : public TLInsertContainerAction
{
    Q_OBJECT

public:
    TLInsertLoopAction(QWidget* target, bool useSelection, const QPointF& point, QObject* parent);
    TLInsertLoopAction(TLCanvas* canvas, const QList<unsigned long long>& ids, QObject* parent);

    NodeInsertOperation* createContainerOp(const QList<unsigned long long>& ids, const QSizeF& size) override;

public Q_SLOTS:
    // Inserts the container, then records "loop_added" for the canvas's document.
    void onTriggered() override;
    double horizontalSpacingMultiplier() const override { return 1.0; }
    double verticalSpacingMultiplier() const override { return 1.5; }
};
