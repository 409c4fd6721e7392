/*
 * Includes the full node type, which the header only declares, because the base template calls the
 * chosen object's methods when it is instantiated here.
 */
#include "actions/attachtorecordnodeaction.h"

#include "wsmodel/tlrecordnode.h"

AttachToRecordNodeAction::AttachToRecordNodeAction(TLCanvas* canvas, unsigned long long annotationId, QObject* parent)
    : AbstractAttachAction<TLRecordNode>(
          canvas, annotationId, [](const TLDoc* doc) { return doc->recordNodes(); }, QStringLiteral("AttachToTransformer"),
          QStringLiteral("Feature Type"), parent)
{
    setText(tr("Attach to &Feature Type..."));
}

#include "moc_attachtorecordnodeaction.cpp"
