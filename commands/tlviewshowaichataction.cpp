#include "commands/tlviewshowaichataction.h"

#include "commands/tlcommandcontext.h"
#include "mainwindow/tlmainwindow.h"
#include "prompter/zyvaccountmanager.h"

#include <QKeySequence>

TLViewShowAIChatAction::TLViewShowAIChatAction(QObject* parent)
    : QZYVAbstractToggledAction(QStringLiteral(":/images/ai_assist.svg"), tr("AI Assist"),
                                QStringLiteral("ViewShowAIChat"), parent),
      IAddToToolBarAction(true)
{
    setShortcut(QKeySequence(tr("Ctrl+Shift+A")));
    updateState();
}

void TLViewShowAIChatAction::updateState()
{
    setVisible(ui::prompter::ZYVAccountManager::instance()->isAIAllowed());
    const TLMainWindow* window = tlcommand::mainWindowFor(this);
    setCheckedSilently(window && window->isAIChatOpen());
}

void TLViewShowAIChatAction::onToggled(bool checked)
{
    if (TLMainWindow* window = tlcommand::mainWindowFor(this))
        window->showAIChat(checked);
}

#include "moc_tlviewshowaichataction.cpp"
