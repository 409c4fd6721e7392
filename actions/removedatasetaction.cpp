#include "removedatasetaction.h"

#include "navigatoritemactionsupport.h"

#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"

RemoveDatasetAction::RemoveDatasetAction(TLMainDoc* doc, const QString& keyword, QObject* parent)
    : QZYVAbstractTriggeredAction(doc && doc->isReader(keyword) ? tr("&Delete Reader") : tr("&Delete Writer"),
                                  QStringLiteral("RemoveDataset"), parent),
      doc_(doc),
      keyword_(keyword)
{
    updateState();
}

void RemoveDatasetAction::updateState()
{
    const bool enabled = doc_ && !tlnav::isTranslating() && doc_->canRemoveDataset(keyword_)
        && !tlnav::currentCanvasReadOnly();
    if (isEnabled() != enabled)
        setEnabled(enabled);
}

void RemoveDatasetAction::onTriggered()
{
    if (!doc_ || !doc_->canRemoveDataset(keyword_) || !doc_->parent())
        return;
    if (TLSuperDocDelegate* delegate = doc_->parent()->delegate())
        delegate->removeDataset(doc_, keyword_, true, true);
}

#include "moc_removedatasetaction.cpp"
