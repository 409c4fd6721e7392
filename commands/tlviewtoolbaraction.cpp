#include "commands/tlviewtoolbaraction.h"

#include "commands/tlcommandcontext.h"
#include "mainwindow/tlmainwindow.h"

TLViewToolBarAction::TLViewToolBarAction(QObject* parent)
    : QZYVAbstractToggledAction(tr("&Toolbar"), QStringLiteral("ViewToolbar"), parent)
{
    setToolTip(tr("Toolbar"));
    setStatusTip(tr("Show/hide the toolbar"));
    setCheckedSilently(true);
}

void TLViewToolBarAction::updateState()
{
    if (const TLMainWindow* window = tlcommand::mainWindowFor(this))
        setCheckedSilently(window->toolBarVisible());
}

void TLViewToolBarAction::onToggled(bool checked)
{
    if (TLMainWindow* window = tlcommand::mainWindowFor(this))
        window->showToolBar(checked);
}

#include "moc_tlviewtoolbaraction.cpp"
