#include "commands/tlclosetabaction.h"

#include "commands/tlcommandcontext.h"
#include "navigator/tlsuperdocview.h"

TLCloseTabAction::TLCloseTabAction(QObject* parent, int tabIndex)
    : QZYVAbstractTriggeredAction(tr("&Close"), QStringLiteral("CloseTab"), parent),
      index_(tabIndex)
{
    setShortcuts(QKeySequence::Close);
}

void TLCloseTabAction::onTriggered()
{
    TLSuperDocView* view = tlcommand::superViewFor(this);
    if (!view)
        return;
    const int index = index_ == -1 ? view->currentIndex() : index_;
    if (TLSuperDocView::isStartpageWidget(view->widget(index)) && view->isStartPageActive()) {
        if (index_ == -1)
            tlcommand::recordStartPageEvent("hidden", 13, 2);
        else
            tlcommand::recordStartPageEvent("hidden", 6, 1);
    }
    if (index_ == -1)
        view->closeActiveViewTab();
    else
        view->closeViewTab(index_);
}

#include "moc_tlclosetabaction.cpp"
