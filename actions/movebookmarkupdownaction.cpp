/*
 * Moves a bookmark within the document's order, either by one place or to a given position. Both
 * the enabled state and the target are worked out from the order as it is at that moment.
 */
#include "movebookmarkupdownaction.h"

#include "navigatoritemactionsupport.h"

#include "wsmodel/tldoc.h"

#include <QKeySequence>

MoveBookmarkUpDownAction::MoveBookmarkUpDownAction(TLDoc* doc, unsigned long long bookmarkId, bool up, int index, QObject* parent)
    : QZYVAbstractTriggeredAction(up ? tr("Move Up") : tr("Move Down"), QStringLiteral("MoveBookmarkUpDownAction"), parent),
      doc_(doc),
      id_(bookmarkId),
      up_(up),
      index_(index)
{
    updateState();
}

MoveBookmarkUpDownAction::MoveBookmarkUpDownAction(TLDoc* doc, unsigned long long bookmarkId, bool up, QObject* parent)
    : MoveBookmarkUpDownAction(doc, bookmarkId, up, -1, parent)
{
}

void MoveBookmarkUpDownAction::updateState()
{
    tlnav::applyReadOnlyRule(*this);
    // With a given position the direction does not decide the target, so the end-of-order test is
    // skipped.
    if (index_ >= 0 || !doc_)
        return;
    // One step: not past either end of the order.
    const int at = doc_->indexOfBookmark(id_);
    // With three bookmarks, Move Up is off at index 0 and Move Down at index 2.
    if ((up_ && at == 0) || (!up_ && at >= int(doc_->orderedBookmarkNodes().size()) - 1))
        setEnabled(false);
}

void MoveBookmarkUpDownAction::onTriggered()
{
    if (!doc_)
        return;
    const int from = doc_->indexOfBookmark(id_);
    if (from < 0)
        return;
    const int count = int(doc_->orderedBookmarkNodes().size());
    int to = index_ < 0 ? (up_ ? from - 1 : from + 1) : index_;
    // A drop at 5 among three bookmarks lands at 2; if the bookmark is there already, no step is
    // made.
    to = std::min(to, count - 1);
    if (to < 0 || to == from)
        return;
    tlnav::runAsStep(doc_, up_ ? tr("Move Bookmark Up") : tr("Move Bookmark Down"),
                     [this, to] { doc_->moveBookmark(id_, to); });
}

#include "moc_movebookmarkupdownaction.cpp"
