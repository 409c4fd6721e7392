#include "editors/tlbookmarkdetailsitem.h"

#include "editors/qzyvbookmarkeditorview.h"
#include "operations/bookmarksetpropertiesoperation.h"
#include "run/tlrunaction.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlmaindoc.h"

#include <QAction>

#include <memory>

TLBookmarkDetailsItem::TLBookmarkDetailsItem(TLBookmarkNode* bookmark, QWidget* parent)
    : TLQueryViewDetailsItem(bookmark ? bookmark->id() : TLObject::INVALID_ID, parent),
      doc_(bookmark ? bookmark->document() : nullptr)
{
}

TLBookmarkNode* TLBookmarkDetailsItem::bookmark() const
{
    return doc_ && !ids_.isEmpty() ? dynamic_cast<TLBookmarkNode*>(doc_->objectWithID(ids_.first())) : nullptr;
}

QZYVBookmarkEditorView* TLBookmarkDetailsItem::bookmarkView() const
{
    return qobject_cast<QZYVBookmarkEditorView*>(view_);
}

QWidget* TLBookmarkDetailsItem::getViewWidget(bool readOnly)
{
    if (!view_) {
        view_ = new QZYVBookmarkEditorView(bookmark(), nullptr);
        setupView();
    }
    view_->setReadOnly(readOnly);
    return view_;
}

QList<QAction*> TLBookmarkDetailsItem::actions(bool)
{
    // Made once: the run actions stay until the item goes, whatever the dock asks again.
    if (!actions_.isEmpty())
        return actions_;
    actions_.append(createHelpAction(tr("Launch Bookmark Help"), QZYVBookmarkEditorView::kHelpAboutBookmarks, true, this));
    TLBookmarkNode* shown = bookmark();
    auto* main = shown ? dynamic_cast<TLMainDoc*>(doc_) : nullptr;
    if (main
        && main->getParameterValue(QStringLiteral("ENABLE_DATA_CACHING"), TLParameterOwner::kUnpackDecoded)
            == QLatin1String("Yes")
        && TLRunAction::bookmarkHasRunnableNodes(shown)) {
        actions_.append(nullptr);
        for (TLRunType type : kRunTypes)
            actions_.append(new TLRunAction(type, main, {shown->id()}, TLRunAction::ObjectToolbar, this));
    }
    return actions_;
}

void TLBookmarkDetailsItem::applyChanges()
{
    QZYVBookmarkEditorView* view = bookmarkView();
    TLBookmarkNode* shown = bookmark();
    // A bookmark deleted while it was edited takes nothing.
    if (!view || !shown)
        return;
    // A colour left as shown stays as the bookmark keeps it (none of its own, for one drawn in the
    // theme's default colour).
    const QPair<QString, ui::core::Colour<int>> chosen = view->colourChanged()
        ? view->getColor()
        : qMakePair(shown->paletteColourName(), shown->colourValue());
    const BookmarkSetPropertiesOperation::Values values{view->getName(), chosen.second, chosen.first,
                                                        view->getBehavior(), view->isSticky()};
    if (!BookmarkSetPropertiesOperation::differs(shown, values))
        return;
    auto step = std::make_unique<BookmarkSetPropertiesOperation>(doc_, shown, values);
    step->setDescription(tr("Edit Bookmark Parameters"));
    step.release()->execute(false);
}

void TLBookmarkDetailsItem::processModifications(bool hasUnappliedEdits, const Modifications& modifications, bool&)
{
    // A change made elsewhere refreshes the view, but never over the user's own unapplied edits.
    if (!bookmarkView() || hasUnappliedEdits || ids_.isEmpty())
        return;
    if (!(modifications.value(ids_.first()) & (TLObjProps::PropertiesModified | TLObjProps::ToolbarModified)))
        return;
    if (TLBookmarkNode* shown = bookmark())
        bookmarkView()->updateFromNode(shown);
}

#include "moc_tlbookmarkdetailsitem.cpp"
