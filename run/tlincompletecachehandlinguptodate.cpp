#include "run/tlincompletecachehandlinguptodate.h"

#include "commands/tlcommandcontext.h"
#include "mainwindow/tlmainwindow.h"
#include "run/tlrunmodeparameters.h"
#include <QKeySequence>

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
    const bool enabled = tlrunmode::getWorkspaceParamCheckedStatus(QStringLiteral("ENABLE_DATA_CACHING"))
        && !tlcommand::startPageShowing(this);
    setEnabled(enabled);
    const bool inForce = enabled
        && tlrunmode::workspaceParamValue(QStringLiteral("INCOMPLETE_CACHE_HANDLING")) == QLatin1String("UpToDate");
    setCheckedSilently(inForce);
    // F7 always switches to the choice that is not in force.
    setShortcut(enabled && !inForce ? QKeySequence(Qt::Key_F7) : QKeySequence());
}

void TLIncompleteCacheHandlingUpToDate::onToggled(bool checked)
{
    if (!checked || !isEnabled())
        return;
    tlrunmode::setMainDocParameterValue(QStringLiteral("INCOMPLETE_CACHE_HANDLING"), QStringLiteral("UpToDate"));
    if (TLMainWindow* window = tlcommand::mainWindowFor(this))
        window->setIncompleteCachesLearned();
}

#include "moc_tlincompletecachehandlinguptodate.cpp"
