/*
 * Connects the signals of two tree views crosswise and remembers the connections in three lists,
 * for hover, scrolling and expansion, so that one kind can be linked or unlinked without touching
 * the others. Each sync method first drops its own list and connects again only if asked, so
 * calling one twice still leaves a single set of links. Which links are made depends on the actual
 * classes of the two views.
 */
#include "compare/tlitemviewsynchronizer.h"

#include "compare/tldiffsummaryview.h"
#include "navigator/tlworkspacedocumentitem.h"
#include "navigator/tlworkspacedocumentview.h"

#include <QScrollBar>

TLItemViewSynchronizer::TLItemViewSynchronizer(QTreeView* first, QTreeView* second, QObject* parent)
    : QObject(parent), firstView_(first), secondView_(second)
{ }

TLItemViewSynchronizer::~TLItemViewSynchronizer()
{
    // The links run straight from one view to the other and not through this object, so they would
    // outlive it if they were not cut here.
    deSyncViews();
}

void TLItemViewSynchronizer::drop(QList<QMetaObject::Connection>& connections)
{
    // Disconnecting a link whose view is already gone does nothing, so the list may hold stale
    // entries.
    for (const QMetaObject::Connection& connection : std::as_const(connections))
        QObject::disconnect(connection);
    connections.clear();
}

void TLItemViewSynchronizer::syncViews() const
{
    syncHover(true);
    syncScrollBars(true);
    syncExpandState(true);
}

void TLItemViewSynchronizer::deSyncViews() const
{
    syncHover(false);
    syncScrollBars(false);
    syncExpandState(false);
}

void TLItemViewSynchronizer::syncHover(bool sync) const
{
    drop(hover_);
    auto* first = qobject_cast<TLDiffSummaryView*>(firstView_.data());
    auto* second = qobject_cast<TLDiffSummaryView*>(secondView_.data());
    // Navigator trees fail the casts, and so does a view that has been deleted, so hover is linked
    // between two summary views only.
    if (!sync || !first || !second)
        return;
    hover_ << connect(first, &TLDiffSummaryView::indexHovered, second, &TLDiffSummaryView::onIndexHovered)
           << connect(second, &TLDiffSummaryView::indexHovered, first, &TLDiffSummaryView::onIndexHovered);
}

void TLItemViewSynchronizer::syncScrollBars(bool sync) const
{
    drop(scroll_);
    if (!sync || !firstView_ || !secondView_)
        return;
    const auto follow = [this](QScrollBar* from, QScrollBar* to) {
        scroll_ << connect(from, &QScrollBar::valueChanged, to, [to](int value) {
            // Breaks the echo: when the first view scrolls from 0 to 40, the second is set to 40
            // and signals back, and the first, already at 40, is left alone.
            if (to->value() != value)
                to->setValue(value);
        });
    };
    follow(firstView_->verticalScrollBar(), secondView_->verticalScrollBar());
    follow(secondView_->verticalScrollBar(), firstView_->verticalScrollBar());
    follow(firstView_->horizontalScrollBar(), secondView_->horizontalScrollBar());
    follow(secondView_->horizontalScrollBar(), firstView_->horizontalScrollBar());
}

void TLItemViewSynchronizer::syncExpandState(bool sync) const
{
    drop(expansion_);
    if (!sync || !firstView_ || !secondView_)
        return;
    auto* firstSummary = qobject_cast<TLDiffSummaryView*>(firstView_.data());
    auto* secondSummary = qobject_cast<TLDiffSummaryView*>(secondView_.data());
    if (firstSummary && secondSummary) {
        expansion_ << connect(firstSummary, &TLDiffSummaryView::expandGroup, secondSummary, &QTreeView::expand)
                   << connect(firstSummary, &TLDiffSummaryView::collapseGroup, secondSummary, &QTreeView::collapse)
                   << connect(secondSummary, &TLDiffSummaryView::expandGroup, firstSummary, &QTreeView::expand)
                   << connect(secondSummary, &TLDiffSummaryView::collapseGroup, firstSummary, &QTreeView::collapse);
        return;
    }
    // A summary view paired with a navigator tree matches neither branch and gets no expansion
    // link.
    auto* firstTree = qobject_cast<TLWorkspaceDocumentView*>(firstView_.data());
    auto* secondTree = qobject_cast<TLWorkspaceDocumentView*>(secondView_.data());
    if (firstTree && secondTree) {
        expansion_ << connect(firstTree, &TLWorkspaceDocumentView::itemExpanded, secondTree,
                              &TLWorkspaceDocumentView::onSyncExpanded)
                   << connect(firstTree, &TLWorkspaceDocumentView::itemCollapsed, secondTree,
                              &TLWorkspaceDocumentView::onSyncCollapsed)
                   << connect(secondTree, &TLWorkspaceDocumentView::itemExpanded, firstTree,
                              &TLWorkspaceDocumentView::onSyncExpanded)
                   << connect(secondTree, &TLWorkspaceDocumentView::itemCollapsed, firstTree,
                              &TLWorkspaceDocumentView::onSyncCollapsed);
    }
}

#include "moc_tlitemviewsynchronizer.cpp"
