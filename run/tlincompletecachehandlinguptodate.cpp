/*
 * Offers the "UpToDate" choice for incomplete caches as a checkable command whose state and effect
 * come from shared tlrunmode functions.
 */
#include "run/tlincompletecachehandlinguptodate.h"

#include "run/tlrunmodeparameters.h"

TLIncompleteCacheHandlingUpToDate::TLIncompleteCacheHandlingUpToDate(QObject* parent)
    : QZYVAbstractToggledAction(tr("Use Incomplete Caches (Mark as &Up-to-date)"),
                                QStringLiteral("IncompleteCacheHandlingUpToDate"), parent),
      IAddToToolBarAction(true)
{
    setToolTip(tr("Use Incomplete Caches (Mark as Up-to-date)"));
    setStatusTip(tr("Use Incomplete Caches (Mark as Up-to-date)"));
}

void TLIncompleteCacheHandlingUpToDate::updateState()
{
    // Passes the same word as onToggled, so the state read here belongs to the choice a click
    // makes.
    tlrunmode::updateIncompleteCacheChoice(*this, QStringLiteral("UpToDate"));
}

void TLIncompleteCacheHandlingUpToDate::onToggled(bool checked)
{
    tlrunmode::pickIncompleteCacheChoice(*this, checked, QStringLiteral("UpToDate"));
}

#include "moc_tlincompletecachehandlinguptodate.cpp"
