/*
 * Supplies the bookmark's part of inserting a container: the texts, the key and the operation to
 * execute. The base class gathers the objects and measures the frame, then calls createContainerOp
 * with the result. The two constructors differ in where the objects come from, the current
 * selection or a fixed list of ids.
 */
#include "commands/tlinsertbookmarkaction.h"

#include "app/tldocumenttelemetry.h"
#include "canvas/tlcanvas.h"
#include "operations/bookmarkinsertoperation.h"
#include "resources/qzyvresicon.h"
#include "wsmodel/tldoc.h"

TLInsertBookmarkAction::TLInsertBookmarkAction(QWidget* target, bool useSelection, const QPointF& point,
                                               QObject* parent)
    : TLInsertContainerAction(QString::fromLatin1(qzyvres::Icon::kGenericBookmark), tr("Insert &Bookmark"),
                              QStringLiteral("InsertBookmark"), target, point, {}, useSelection, parent)
{
    setShortcut(QKeySequence(tr("Ctrl+B"), QKeySequence::NativeText));
    // With this context the key works only while a widget holding the action has the focus.
    setShortcutContext(Qt::WidgetShortcut);
    setToolTip(tr("Insert Bookmark (Ctrl+B)"));
    setStatusTip(tr("Insert a bookmark"));
    setIconText(tr("Bookmark"));
}

// The set drops duplicate ids. Selection use is off, so an empty list does not fall back to
// whatever is selected.
TLInsertBookmarkAction::TLInsertBookmarkAction(TLCanvas* canvas, const QList<unsigned long long>& ids, QObject* parent)
    : TLInsertContainerAction(QString::fromLatin1(qzyvres::Icon::kGenericBookmark), tr("Create &Bookmark"),
                              QStringLiteral("InsertBookmark"), canvas, QPointF(),
                              QSet<unsigned long long>(ids.cbegin(), ids.cend()), false, parent)
{
    setShortcut(QKeySequence(tr("Ctrl+B"), QKeySequence::NativeText));
    setStatusTip(tr("Insert a bookmark"));
    setIconText(tr("Bookmark"));
}

// Receives the ids in ascending order and the size with its margins; for an empty bookmark the
// list is empty and the size is 0 by 0. Without a document it returns null.
NodeInsertOperation* TLInsertBookmarkAction::createContainerOp(const QList<unsigned long long>& ids, const QSizeF& size)
{
    TLDoc* doc = canvas() ? canvas()->document() : nullptr;
    return doc ? new BookmarkInsertOperation(doc, ids, size) : nullptr;
}

void TLInsertBookmarkAction::onTriggered()
{
    TLInsertContainerAction::onTriggered();
    if (const TLDoc* doc = canvas() ? canvas()->document() : nullptr)
        tl::sendDocumentAddedEvent(*doc, QStringLiteral("bookmark_added"),
                                   zyv::internal::_v0::telemetry::ActionContextComponent::MainMenuBar);
}

#include "moc_tlinsertbookmarkaction.cpp"
