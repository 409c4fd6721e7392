#include "schemareaderdeleteaction.h"

#include "navigatoritemactionsupport.h"

#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"

SchemaReaderDeleteAction::SchemaReaderDeleteAction(TLMainDoc* doc, const QString& keyword, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("&Delete"), QStringLiteral("SchemaReaderDelete"), parent),
      doc_(doc),
      keyword_(keyword)
{
    setEnabled(doc && doc->canRemoveDataset(keyword) && !tlnav::currentCanvasReadOnly());
}

void SchemaReaderDeleteAction::onTriggered()
{
    if (!doc_ || !doc_->canRemoveDataset(keyword_) || !doc_->parent())
        return;
    if (TLSuperDocDelegate* delegate = doc_->parent()->delegate())
        delegate->removeDataset(doc_, keyword_, true, true);
}

#include "moc_schemareaderdeleteaction.cpp"
