/*
 * Turns JSON text entered in a code dialog into objects on the current canvas by feeding it to a
 * PasteOperation as clipboard data. The menu state and the handler each look up the view and
 * canvas afresh, and the handler gives up silently when view, canvas or document is absent.
 * Failures arrive as exceptions and are gathered into one message box.
 */
#include "commands/tltoolsimporttransformersfromjsonaction.h"

#include "canvas/tlcanvas.h"
#include "commands/tlcommandcontext.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "operations/pasteoperation.h"
#include "prompter/qzyvcodedialog.h"
#include "prompter/qzyvcodeeditor.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/workspaceloaderexception.h"
#include "wsmodel/zqwloader.h"


#include <exception>

TLToolsImportTransformersFromJsonAction::TLToolsImportTransformersFromJsonAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Import Transformers from JSON..."), QStringLiteral("toolsImportTransformerFromJson"),
                                  parent)
{
    setToolTip(tr("Import transformers from JSON text"));
    setStatusTip(toolTip());
}

void TLToolsImportTransformersFromJsonAction::updateState()
{
    const TLCanvas* canvas = tlcommand::currentCanvasFor(this);
    setEnabled(tlcommand::superViewFor(this) && canvas && !canvas->isReadOnly());
}

void TLToolsImportTransformersFromJsonAction::onTriggered()
{
    TLMainWindow* window = tlcommand::mainWindowFor(this);
    TLSuperDocView* view = tlcommand::superViewFor(this);
    TLCanvas* canvas = view ? view->currentCanvas() : nullptr;
    TLDoc* doc = canvas ? canvas->document() : nullptr;
    if (!doc)
        return;

    QZYVCodeDialog dialog(QZYVCodeEditor::Json, 0, window);
    dialog.setWindowTitle(tr("Import Transformers from JSON"));
    dialog.setMinimumSize(600, 400);
    dialog.setAccordionVisible(false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString text = dialog.text().trimmed();
    // Whitespace alone counts as no input, since the text was trimmed, and ends without a message.
    if (text.isEmpty())
        return;

    QString failure;
    try {
        auto* paste = new PasteOperation(doc, text.toUtf8(), QByteArray(), canvas->visibleDocCenter());
        // Set before execute() runs, because the constructor was handed the bytes without being
        // told that they are JSON.
        paste->setClipFormat(zqw::JSON);
        paste->setDescription(tr("Import Transformer from JSON"));
        paste->execute(false);
    } catch (const WorkspaceLoaderException& error) {
        failure = error.message();
    } catch (const vxk::Exception& error) {
        failure = error.message();
    } catch (const std::exception& error) {
        failure = QString::fromLocal8Bit(error.what());
    }
    if (!failure.isEmpty())
        QZYVMessageBox::critical(window, tr("Import Failed"), tr("Failed to import transformer from JSON:\n%1").arg(failure),
                                 QMessageBox::Ok);
}

#include "moc_tltoolsimporttransformersfromjsonaction.cpp"
