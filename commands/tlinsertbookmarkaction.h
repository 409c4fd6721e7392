// Inserts a bookmark around objects (Ctrl+B): "Insert &Bookmark" from the menus, the toolbar and the canvas
// (around the selection, or empty at a point), "Create &Bookmark" around the objects of a context menu.
#pragma once

#include "commands/tlinsertcontaineraction.h"

class TLInsertBookmarkAction : public TLInsertContainerAction
{
    Q_OBJECT

public:
    TLInsertBookmarkAction(QWidget* target, bool useSelection, const QPointF& point, QObject* parent);
    TLInsertBookmarkAction(TLCanvas* canvas, const QList<unsigned long long>& ids, QObject* parent);

    NodeInsertOperation* createContainerOp(const QList<unsigned long long>& ids, const QSizeF& size) override;

public Q_SLOTS:
    // Inserts the container, then records "bookmark_added" for the canvas's document.
    void onTriggered() override;
};
