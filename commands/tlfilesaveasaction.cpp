/*
 * Passes the active workspace to its controller to be saved under a new name, for some document
 * types only. updateState hides the command outside full menus and settles which types qualify;
 * onTriggered does nothing without a controller.
 */
#include "commands/tlfilesaveasaction.h"

#include "actions/tlcanvasactiontargets.h"
#include "commands/tlcommandcontext.h"
#include "document/documentcontroller.h"
#include "uicore/tempdvdirectory.h"
#include "wsmodel/tlsuperdoc.h"

TLFileSaveAsAction::TLFileSaveAsAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Save &As..."), QStringLiteral("FileSaveAs"), parent)
{
    setShortcuts(QKeySequence::SaveAs);
    setToolTip(TLCanvasActionTargets::withPortableKeys(tr("Save As (%0)"), shortcut()));
    setStatusTip(tr("Save the active workspace with a new name"));
}

void TLFileSaveAsAction::updateState()
{
    const bool visible = tlcommand::fullMenus();
    setVisible(visible);
    const TLSuperDoc* doc = tlcommand::activeDocument();
    const int kind = doc ? doc->documentType() : -1;
    // Without a document kind is -1 and fails both tests, so doc is not null where its path is
    // read. Types 0 to 2 pass wherever they are stored, type 5 only when its path lies in that
    // directory.
    const bool savableKind = (kind >= 0 && kind <= 2) || (kind == 5 && ui::core::isInTempDVDirectory(doc->pathName()));
    setEnabled(visible && !tlcommand::startPageShowing(this) && savableKind);
}

void TLFileSaveAsAction::onTriggered()
{
    if (DocumentController* controller = tlcommand::activeController())
        controller->saveDocumentAs();
}

#include "moc_tlfilesaveasaction.cpp"
