/*
 * Passes the document and the name to paste at on to the clipboard manager, and is enabled only
 * for one clipboard data type on a writable canvas.
 */
#include "pasteglobalparameteraction.h"

#include "navigatoritemactionsupport.h"

#include "document/clipboardmgr.h"
#include "resources/qzyvresicon.h"

PasteGlobalParameterAction::PasteGlobalParameterAction(TLDoc* doc, const QString& name, QObject* parent)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(qzyvres::Icon::kGenericPaste), tr("Paste"),
                                  QStringLiteral("PasteGlobalParameters"), parent),
      doc_(doc),
      name_(name)
{
    setText(tr("Paste User Parameter"));
    updateState();
}

void PasteGlobalParameterAction::updateState()
{
    // This class connects to no clipboard signal itself, so the state is as fresh as the last
    // updateState call.
    setEnabled(ClipboardMgr::dataType() == 4 && !tlnav::currentCanvasReadOnly());
}

void PasteGlobalParameterAction::onTriggered()
{
    if (doc_)
        ClipboardMgr::pasteParameter(doc_, name_);
}

#include "moc_pasteglobalparameteraction.cpp"
