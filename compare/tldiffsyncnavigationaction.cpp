/*
 * Passes each change of the action's check mark on to the synchronizer of the two sides, if one is
 * set.
 */
#include "compare/tldiffsyncnavigationaction.h"

#include "compare/tlsuperdocviewsynchronizer.h"

TLDiffSyncNavigationAction::TLDiffSyncNavigationAction(QObject* parent)
    : QZYVAbstractToggledAction(QStringLiteral(":/images/sync.svg"), tr("Sync"), QStringLiteral("DiffSync"), parent)
{
    setToolTip(tr("Synchronize navigation between left and right sides"));
}

TLDiffSyncNavigationAction::~TLDiffSyncNavigationAction() = default;

// Stores the pointer only; the present check mark is not passed on here.
void TLDiffSyncNavigationAction::setSynchronizer(TLSuperDocViewSynchronizer* synchronizer)
{
    synchronizer_ = synchronizer;
}

void TLDiffSyncNavigationAction::onToggled(bool checked)
{
    // The QPointer turns null when the synchronizer is deleted, so a later toggle does nothing.
    if (synchronizer_)
        synchronizer_->onSyncNavigationChanged(checked);
}

#include "moc_tldiffsyncnavigationaction.cpp"
