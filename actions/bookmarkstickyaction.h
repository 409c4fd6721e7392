// "Move Contents With Bookmark": checked while the bookmark is sticky (it holds an explicit list of
// objects that travel with it). Toggling it picks up what lies inside the bookmark, or drops it, as one
// undoable step. Hidden while the bookmark is collapsed.
#pragma once

#include "actions/tlcanvastoggledaction.h"

#include <QPointer>

class TLGraphicsItem;

class BookmarkStickyAction : public TLCanvasToggledAction
{
    Q_OBJECT

public:
    BookmarkStickyAction(TLCanvas* canvas, TLGraphicsItem* bookmark, QObject* parent);

    void updateState() override;

public Q_SLOTS:
    void onToggled(bool on) override;

private:
    QPointer<TLGraphicsItem> item_;
    unsigned long long id_;
};
