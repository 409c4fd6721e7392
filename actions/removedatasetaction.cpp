#include "removedatasetaction.h"

#include "navigatoritemactionsupport.h"

#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"

#include <QKeySequence>

RemoveDatasetAction::RemoveDatasetAction(TLMainDoc* doc, const QString& keyword, QObject* parent)
    : QZYVAbstractTriggeredAction(doc && doc->isReader(keyword) ? tr("&Delete Reader") : tr("&Delete Writer"), QStringLiteral("RemoveDataset"), parent),
      doc_(doc),
      keyword_(keyword)
{
    setEnabled(doc && doc->canRemoveDataset(keyword) && !tlnav::currentCanvasReadOnly());
}

void RemoveDatasetAction::onTriggered()
{
    if (!doc_ || !doc_->canRemoveDataset(keyword_) || !doc_->parent())
        return;
    if (TLSuperDocDelegate* delegate = doc_->parent()->delegate())
        delegate->removeDataset(doc_, keyword_, true, true);
}

#include "moc_removedatasetaction.cpp"
