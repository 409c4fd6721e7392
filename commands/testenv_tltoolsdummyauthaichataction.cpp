#include "commands/testenv_tltoolsdummyauthaichataction.h"

#include "commands/tlcommandcontext.h"
#include "mainwindow/tlmainwindow.h"

TESTENV_TLToolsDummyAuthAIChatAction::TESTENV_TLToolsDummyAuthAIChatAction(QObject* parent)
    : QZYVAbstractToggledAction(tr("AI Chat with dummy authentication"), QStringLiteral("ToolsDummyAuthAIChatAction"),
                                parent)
{
    setToolTip(tr("Initialize AI Chat with dummy authentication callback"));
    setStatusTip(toolTip());
}

void TESTENV_TLToolsDummyAuthAIChatAction::onToggled(bool checked)
{
    if (TLMainWindow* window = tlcommand::mainWindowFor(this))
        window->setDummyAuth(checked);
}

#include "moc_testenv_tltoolsdummyauthaichataction.cpp"
