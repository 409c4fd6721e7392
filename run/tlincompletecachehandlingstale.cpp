/*
 * Binds a checkable command to the "Stale" choice for incomplete caches and leaves refreshing and
 * picking to shared tlrunmode functions.
 */
#include "run/tlincompletecachehandlingstale.h"

#include "run/tlrunmodeparameters.h"

TLIncompleteCacheHandlingStale::TLIncompleteCacheHandlingStale(QObject* parent)
    : QZYVAbstractToggledAction(tr("Re&generate Incomplete Caches (Mark as Stale)"),
                                QStringLiteral("IncompleteCacheHandlingStale"), parent),
      IAddToToolBarAction(true)
{
    setToolTip(tr("Regenerate Incomplete Caches (Mark as Stale)"));
    setStatusTip(tr("Regenerate Incomplete Caches (Mark as Stale)"));
}

void TLIncompleteCacheHandlingStale::updateState()
{
    tlrunmode::updateIncompleteCacheChoice(*this, QStringLiteral("Stale"));
}

void TLIncompleteCacheHandlingStale::onToggled(bool checked)
{
    // The word must match the one in updateState, or the check mark would follow a different
    // choice from the one picked.
    tlrunmode::pickIncompleteCacheChoice(*this, checked, QStringLiteral("Stale"));
}

#include "moc_tlincompletecachehandlingstale.cpp"
