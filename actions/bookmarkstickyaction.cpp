/*
 * Mirrors a bookmark's sticky flag as a checkable action and turns a toggle into a pick-up or drop
 * operation. The bookmark is found by identifier in the canvas's document each time, and
 * updateState() runs at construction and both before and after the change.
 */
#include "actions/bookmarkstickyaction.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlgraphicsitem.h"
#include "operations/bookmarkpickupdropoperation.h"
#include "resources/qzyvthemesettings.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlobject.h"

#include <QIcon>

BookmarkStickyAction::BookmarkStickyAction(TLCanvas* canvas, TLGraphicsItem* bookmark, QObject* parent)
    : TLCanvasToggledAction(tr("Move Contents With Bookmark"), QStringLiteral("BookmarkSticky"), parent),
      item_(bookmark),
      id_(bookmark && bookmark->objectInfo() ? bookmark->objectInfo()->objectID() : TLObject::INVALID_ID)
{
    // The canvas has to be set before updateState() runs below, which reaches the document through
    // the targets.
    editTargets().setCanvas(canvas);
    const QString image = QZYVThemeSettings::instance()->findImageFile(QStringLiteral("bookmark"));
    if (!image.isEmpty())
        setIcon(QIcon(image));
    updateState();
}

void BookmarkStickyAction::updateState()
{
    // If the document or the bookmark is gone, the action becomes unchecked and its visibility
    // stays as it was.
    const TLDoc* doc = targets().document();
    const auto* bookmark = doc ? dynamic_cast<const TLBookmarkNode*>(doc->objectWithID(id_)) : nullptr;
    // The model's state: the item's record may wait for its refresh.
    setCheckedSilently(bookmark && bookmark->sticky());
    setEnabled(targets().canvasWritable());
    if (bookmark)
        setVisible(!bookmark->isCollapsed());
}

void BookmarkStickyAction::onToggled(bool on)
{
    // The user's click has already flipped the check mark. This puts it back to the model's value
    // and refreshes the enabled state tested below, while the request itself survives in `on`.
    updateState();
    TLDoc* doc = targets().document();
    auto* bookmark = doc ? dynamic_cast<TLBookmarkNode*>(doc->objectWithID(id_)) : nullptr;
    // A request that matches the model, such as `on` true for a bookmark already sticky, makes no
    // undo step.
    if (!isEnabled() || !bookmark || bookmark->sticky() == on)
        return;
    targets().endEdits();
    TLCanvasActionTargets::execute(new BookmarkPickupDropOperation(doc, bookmark, on),
                                   on ? tr("Pick Up All Objects in Bookmark") : tr("Drop All Objects in Bookmark"));
    // Reads the outcome from the model, so the check mark shows what the operation really did.
    updateState();
}

#include "moc_bookmarkstickyaction.cpp"
