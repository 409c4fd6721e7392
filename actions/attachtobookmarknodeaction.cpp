/*
 * Gives the base class a function that lists the bookmarks; it needs no null check because the
 * base calls it only with a document.
 */
#include "actions/attachtobookmarknodeaction.h"

#include "wsmodel/tlbookmarknode.h"

AttachToBookmarkNodeAction::AttachToBookmarkNodeAction(TLCanvas* canvas, unsigned long long annotationId, QObject* parent)
    : AbstractAttachAction<TLBookmarkNode>(
          canvas, annotationId, [](const TLDoc* doc) { return doc->bookmarkNodes(); }, QStringLiteral("AttachToBookmarkNode"),
          QStringLiteral("Bookmark"), parent)
{
    setText(tr("Attach to &Bookmark..."));
}

#include "moc_attachtobookmarknodeaction.cpp"
