#include "commands/tltoolsimporttransformersfromjsonaction.h"

#include "canvas/tlcanvas.h"
#include "commands/tlcommandcontext.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "operations/pasteoperation.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/workspaceloaderexception.h"
#include "wsmodel/zqwloader.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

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

    QDialog dialog(window);
    dialog.setObjectName(QStringLiteral("ImportTransformersFromJsonDialog"));
    dialog.setWindowTitle(tr("Import Transformers from JSON"));
    dialog.setMinimumSize(600, 400);
    auto* layout = new QVBoxLayout(&dialog);
    auto* editor = new QPlainTextEdit(&dialog);
    editor->setObjectName(QStringLiteral("JsonText"));
    editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(editor);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (QZYVInteraction::exec(&dialog) != QDialog::Accepted)
        return;
    const QString text = editor->toPlainText().trimmed();
    if (text.isEmpty())
        return;

    QString failure;
    try {
        auto* paste = new PasteOperation(doc, text.toUtf8(), QByteArray(), canvas->visibleDocCenter());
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
