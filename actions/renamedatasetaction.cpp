#include "renamedatasetaction.h"

#include "navigatoritemactionsupport.h"

#include "app/tlapp.h"
#include "document/documentcontroller.h"
#include "wsmodel/tlmaindoc.h"

RenameDatasetAction::RenameDatasetAction(TLMainDoc* doc, const QString& keyword, QObject* parent)
    : QZYVAbstractTriggeredAction(doc && doc->isReader(keyword) ? tr("&Rename Reader...") : tr("&Rename Writer..."),
                                  QStringLiteral("RenameDataset"), parent),
      doc_(doc),
      keyword_(keyword)
{
    updateState();
}

void RenameDatasetAction::updateState()
{
    const bool enabled = doc_ && doc_->canRenameDataset(keyword_) && !tlnav::currentCanvasReadOnly();
    if (isEnabled() != enabled)
        setEnabled(enabled);
}

void RenameDatasetAction::onTriggered()
{
    if (!doc_ || !doc_->canRenameDataset(keyword_))
        return;
    if (DocumentController* controller = TLApp::instance_ ? TLApp::instance_->activeController() : nullptr)
        controller->renameDataset(doc_, keyword_);
}

#include "moc_renamedatasetaction.cpp"
