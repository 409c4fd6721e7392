/*
 * Provides the command that asks for a new reader, together with two helpers that the
 * add-as-resource command also calls. One helper decides whether adding is allowed, the other
 * sends the request to the active controller with a role string. The action itself only connects
 * them to its enabled state and its trigger.
 */
#include "actions/tlreadersaddreaderaction.h"

#include "commands/tlcommandcontext.h"
#include "document/documentcontroller.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "resources/qzyvresicon.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

namespace tlreaders {

// The state shared by the commands that add a dataset from the Build menu.
bool addDatasetAllowed(const QObject* command)
{
    const TLSuperDoc* superDoc = tlcommand::activeDocument();
    const TLSuperDocView* view = tlcommand::superViewFor(command);
    const TLMainWindow* window = tlcommand::mainWindowFor(command);
    // A view or window that can't be found does not block the command: each negated test fails
    // only when the object exists and objects. With neither present, a main document alone is
    // enough.
    return superDoc && superDoc->mainDocument() && !(view && !view->isStartViewOrMainViewActive())
        && !(window && window->isTranslating()) && !(view && view->currentCanvasReadOnly());
}

void requestReader(const QString& role)
{
    DocumentController* controller = tlcommand::activeController();
    TLSuperDoc* superDoc = tlcommand::activeDocument();
    // Without an active controller, document or main document the request is silently dropped.
    if (controller && superDoc && superDoc->mainDocument())
        controller->getDataset(superDoc->mainDocument(), QString(), role, true);
}

} // namespace tlreaders

TLReadersAddReaderAction::TLReadersAddReaderAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(qzyvres::Icon::kReader), tr("&Add Reader..."),
                                  QStringLiteral("ReadersAddReader"), parent),
      IAddToToolBarAction(true)
{
    setShortcut(QKeySequence(tr("Ctrl+Alt+R")));
    setIconText(tr("Reader"));
    // The tooltip spells out the shortcut, so a change of the key sequence has to be made in both
    // texts.
    setToolTip(tr("Add Reader (Ctrl+Alt+R)"));
    setStatusTip(tr("Add a new reader"));
}

void TLReadersAddReaderAction::updateState()
{
    setEnabled(tlreaders::addDatasetAllowed(this));
}

void TLReadersAddReaderAction::onTriggered()
{
    tlreaders::requestReader(QStringLiteral("READER"));
}

#include "moc_tlreadersaddreaderaction.cpp"
