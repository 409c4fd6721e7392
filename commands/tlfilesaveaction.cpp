/*
 * Saves the active workspace through its document controller and offers the command only while
 * there is something to save. updateState works the enabled state out afresh from the start page,
 * the document and the canvas; onTriggered looks up the controller itself and does nothing without
 * one.
 */
#include "commands/tlfilesaveaction.h"

#include "actions/tlcanvasactiontargets.h"
#include "canvas/tlcanvas.h"
#include "commands/tlcommandcontext.h"
#include "document/documentcontroller.h"
#include "resources/qzyvresicon.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

TLFileSaveAction::TLFileSaveAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(qzyvres::Icon::kGenericSave), tr("&Save"),
                                  QStringLiteral("FileSave"), parent),
      IAddToToolBarAction(true)
{
    setShortcuts(QKeySequence::Save);
    // The tooltip quotes shortcut(), which is the first key of the list set above, so it has to be
    // built after setShortcuts.
    setToolTip(TLCanvasActionTargets::withPortableKeys(tr("Save (%0)"), shortcut()));
    setStatusTip(tr("Save the active workspace"));
}

void TLFileSaveAction::updateState()
{
    if (tlcommand::startPageShowing(this)) {
        setEnabled(false);
        return;
    }
    const TLSuperDoc* doc = tlcommand::activeDocument();
    const TLCanvas* canvas = tlcommand::currentCanvasFor(this);
    // An open edit on the canvas is enough by itself, even while the operation stack reports no
    // modification.
    setEnabled((doc && doc->operationStack().isModified()) || (canvas && canvas->isEditing()));
}

void TLFileSaveAction::onTriggered()
{
    if (DocumentController* controller = tlcommand::activeController())
        controller->saveDocument();
}

#include "moc_tlfilesaveaction.cpp"
