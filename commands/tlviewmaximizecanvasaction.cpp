#include "commands/tlviewmaximizecanvasaction.h"

#include "commands/tlcommandcontext.h"
#include "mainwindow/tlmainwindow.h"

#include <QKeySequence>

TLViewMaximizeCanvasAction::TLViewMaximizeCanvasAction(QObject* parent)
    : QZYVAbstractToggledAction(QStringLiteral(":/images/maximize.svg"), tr("Ma&ximize Canvas"),
                                QStringLiteral("ViewMaximizeCanvas"), parent),
      IAddToToolBarAction(true)
{
    const QKeySequence key(tr("Shift+F11"));
    setShortcut(key);
    setToolTip(tr("Maximize Canvas (%1)").arg(key.toString(QKeySequence::PortableText)));
    setStatusTip(tr("Toggle maximized canvas (show/hide all docked windows)"));
    setIconText(tr("Maximize"));
}

void TLViewMaximizeCanvasAction::updateState()
{
    if (const TLMainWindow* window = tlcommand::mainWindowFor(this))
        setCheckedSilently(window->isMaxCanvas());
}

void TLViewMaximizeCanvasAction::onToggled(bool checked)
{
    if (TLMainWindow* window = tlcommand::mainWindowFor(this))
        window->setMaxCanvas(checked, false);
}

#include "moc_tlviewmaximizecanvasaction.cpp"
