/*
 * One helper, apply, serves both directions: do passes it new_, undo passes it old_. valuesOf
 * reads the same fields back, for the undo copy and for the comparison in differs. A field added
 * to Values therefore has to be handled in valuesOf, apply and differs alike, or it would be lost
 * on undo or not seen as a change.
 */
#include "operations/bookmarksetpropertiesoperation.h"

BookmarkSetPropertiesOperation::BookmarkSetPropertiesOperation(TLDoc* doc, TLBookmarkNode* bookmark,
                                                               const Values& values)
    : NodeOperation<TLBookmarkNode>(doc, bookmark),
      new_(values)
{
    if (!bookmark)
        setNoOp(true);
}

BookmarkSetPropertiesOperation::Values BookmarkSetPropertiesOperation::valuesOf(const TLBookmarkNode* bookmark)
{
    return {bookmark->name(), bookmark->colourValue(), bookmark->paletteColourName(), bookmark->navigatorSetting(),
            bookmark->sticky()};
}

bool BookmarkSetPropertiesOperation::differs(const TLBookmarkNode* bookmark, const Values& values)
{
    // No bookmark counts as no difference, which matches the constructor, where a null bookmark
    // makes the step a no-op.
    if (!bookmark)
        return false;
    const Values now = valuesOf(bookmark);
    // The palette name counts by itself: the same colour taken from another palette entry is still
    // a difference.
    return now.name != values.name || !(now.colour == values.colour) || now.paletteName != values.paletteName
        || now.navigatorSetting != values.navigatorSetting || now.sticky != values.sticky;
}

void BookmarkSetPropertiesOperation::apply(TLBookmarkNode* bookmark, const Values& values)
{
    bookmark->setName(values.name);
    bookmark->setColour(values.colour, values.paletteName);
    bookmark->setNavigatorSetting(values.navigatorSetting);
    bookmark->setSticky(values.sticky);
}

void BookmarkSetPropertiesOperation::doOperation(TLBookmarkNode* bookmark)
{
    // What the bookmark holds when the step is carried out (not when it was built) comes back on undo.
    if (!isRedo()) {
        old_ = valuesOf(bookmark);
        const QSet<TLObjectID>& stored = bookmark->storedContents();
        // Copied before the bookmark is touched, since updateContents below may change what it
        // stores.
        oldContents_ = QList<TLObjectID>(stored.cbegin(), stored.cend());
    }
    apply(bookmark, new_);
    bookmark->updateContents();
}

void BookmarkSetPropertiesOperation::undoOperation(TLBookmarkNode* bookmark)
{
    apply(bookmark, old_);
    bookmark->clearContents();
    bookmark->addToContents(oldContents_);
}
