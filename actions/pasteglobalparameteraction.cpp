#include "pasteglobalparameteraction.h"

#include "navigatoritemactionsupport.h"

#include "document/clipboardmgr.h"

#include <QKeySequence>

PasteGlobalParameterAction::PasteGlobalParameterAction(TLDoc* doc, const QString& group, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Paste User Parameter"), QStringLiteral("PasteGlobalParameters"), parent),
      doc_(doc),
      group_(group)
{
    setEnabled(ClipboardMgr::dataType() == 4 && !tlnav::currentCanvasReadOnly());
}

void PasteGlobalParameterAction::onTriggered()
{
    if (doc_)
        ClipboardMgr::pasteParameter(doc_, group_);
}

#include "moc_pasteglobalparameteraction.cpp"
