/*
 * Starts the adding of a writer and leaves the dialog and the insertion to the document
 * controller. The enabled state is worked out from the active workspace, its view and its main
 * window, each looked up anew on every refresh.
 */
#include "actions/tlwritersaddwriteraction.h"

#include "commands/tlcommandcontext.h"
#include "document/documentcontroller.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "resources/qzyvresicon.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

TLWritersAddWriterAction::TLWritersAddWriterAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(qzyvres::Icon::kWriter), tr("&Add Writer..."),
                                  QStringLiteral("WritersAddWriter"), parent),
      IAddToToolBarAction(true)
{
    setShortcut(QKeySequence(tr("Ctrl+Alt+W")));
    setIconText(tr("Writer"));
    setToolTip(tr("Add Writer (Ctrl+Alt+W)"));
    setStatusTip(tr("Add a new writer"));
}

void TLWritersAddWriterAction::updateState()
{
    const TLSuperDoc* superDoc = tlcommand::activeDocument();
    const TLSuperDocView* view = tlcommand::superViewFor(this);
    const TLMainWindow* window = tlcommand::mainWindowFor(this);
    // A missing view or window blocks nothing, as their tests count only when the object exists; a
    // missing workspace or main document does disable the action.
    setEnabled(superDoc && superDoc->mainDocument() && superDoc->documentType() != 1
               && !(view && !view->isStartViewOrMainViewActive()) && !(window && window->isTranslating())
               && !(view && view->currentCanvasReadOnly()));
}

void TLWritersAddWriterAction::onTriggered()
{
    DocumentController* controller = tlcommand::activeController();
    TLSuperDoc* superDoc = tlcommand::activeDocument();
    // Controller and document are looked up at the trigger, so they are tested here instead of
    // relying on the last updateState().
    if (controller && superDoc && superDoc->mainDocument())
        controller->getDataset(superDoc->mainDocument(), QString(), QStringLiteral("WRITER"), false);
}

#include "moc_tlwritersaddwriteraction.cpp"
