#include "run/tlincompletecachehandlingstale.h"

#include "commands/tlcommandcontext.h"
#include "mainwindow/tlmainwindow.h"
#include "run/tlrunmodeparameters.h"
#include <QKeySequence>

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
    const bool enabled = tlrunmode::getWorkspaceParamCheckedStatus(QStringLiteral("ENABLE_DATA_CACHING"))
        && !tlcommand::startPageShowing(this);
    setEnabled(enabled);
    const bool inForce = enabled
        && tlrunmode::workspaceParamValue(QStringLiteral("INCOMPLETE_CACHE_HANDLING")) == QLatin1String("Stale");
    setCheckedSilently(inForce);
    // F7 always switches to the choice that is not in force.
    setShortcut(enabled && !inForce ? QKeySequence(Qt::Key_F7) : QKeySequence());
}

void TLIncompleteCacheHandlingStale::onToggled(bool checked)
{
    if (!checked || !isEnabled())
        return;
    tlrunmode::setMainDocParameterValue(QStringLiteral("INCOMPLETE_CACHE_HANDLING"), QStringLiteral("Stale"));
    if (TLMainWindow* window = tlcommand::mainWindowFor(this))
        window->setIncompleteCachesLearned();
}

#include "moc_tlincompletecachehandlingstale.cpp"
