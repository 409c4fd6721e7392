/*
 * Enables the export only for a document of a fitting shape and, on trigger, has the active
 * controller save it as ZDS.
 */
#include "commands/tlfileexportcustomformataction.h"

#include "commands/tlcommandcontext.h"
#include "document/documentcontroller.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

TLFileExportCustomFormatAction::TLFileExportCustomFormatAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Export As C&ustom Format..."), QStringLiteral("FileExportCustomFormat"), parent)
{
    setToolTip(tr("Export As Custom Format"));
    setStatusTip(tr("Export this workspace as a custom format"));
}

void TLFileExportCustomFormatAction::updateState()
{
    const TLSuperDoc* doc = tlcommand::activeDocument();
    const TLMainDoc* main = doc ? doc->mainDocument() : nullptr;
    // The -1 for a missing document matches neither accepted kind.
    const int kind = doc ? doc->documentType() : -1;
    // The test of main has to come first, as the later terms call through it. Two readers and one
    // writer pass; one reader with two writers fails, and so does a document without readers.
    setEnabled(main && !tlcommand::startPageShowing(this) && (kind == 0 || kind == 2) && main->writers().size() <= 1
               && !main->readers().isEmpty());
}

void TLFileExportCustomFormatAction::onTriggered()
{
    if (DocumentController* controller = tlcommand::activeController())
        controller->saveAsZDS();
}

#include "moc_tlfileexportcustomformataction.cpp"
