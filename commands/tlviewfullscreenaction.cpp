#include "commands/tlviewfullscreenaction.h"

#include "commands/tlcommandcontext.h"
#include "mainwindow/tlmainwindow.h"

#include <QKeySequence>

TLViewFullScreenAction::TLViewFullScreenAction(QObject* parent)
    : QZYVAbstractToggledAction(QStringLiteral(":/images/full_screen.svg"), tr("&Full Screen"),
                                QStringLiteral("ViewFullScreen"), parent),
      IAddToToolBarAction(false)
{
    setShortcut(QKeySequence::FullScreen);
    setToolTip(tr("Full Screen (%1)").arg(QKeySequence(QKeySequence::FullScreen).toString(QKeySequence::PortableText)));
    setStatusTip(tr("Toggle full screen mode"));
    setIconText(tr("Full Screen"));
}

void TLViewFullScreenAction::updateState()
{
    if (const TLMainWindow* window = tlcommand::mainWindowFor(this))
        setCheckedSilently(window->isFullScreen());
}

void TLViewFullScreenAction::onToggled(bool checked)
{
    if (TLMainWindow* window = tlcommand::mainWindowFor(this))
        window->setFullScreen(checked);
}

#include "moc_tlviewfullscreenaction.cpp"
