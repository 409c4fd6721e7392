/*
 * The check mark is the inverse of the super document's document-order setting: true there shows
 * unchecked, and checking writes false back. Without a super document the action starts checked
 * and a toggle stores nothing.
 */
#include "tlworkspacedocumentbookmarksortaction.h"

#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"

TLWorkspaceDocumentBookmarkSortAction::TLWorkspaceDocumentBookmarkSortAction(TLDoc& doc, QObject* parent)
    : QZYVAbstractToggledAction(tr("Sort Alphabetical"), QStringLiteral("bm sort"), parent),
      doc_(doc)
{
    setCheckable(true);
    setCheckedSilently(doc.parent() ? !doc.parent()->bookmarkDocumentOrder() : true);
}

void TLWorkspaceDocumentBookmarkSortAction::onToggled(bool checked)
{
    if (doc_.parent())
        doc_.parent()->setBookmarkDocumentOrder(!checked);
}

#include "moc_tlworkspacedocumentbookmarksortaction.cpp"
