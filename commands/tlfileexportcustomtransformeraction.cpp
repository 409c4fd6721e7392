/*
 * Exports one custom transformer, either fixed at construction or looked up from the current
 * canvas. Both updateState() and onTriggered() go through target(), so the enabled state and the
 * export follow the same choice.
 */
#include "commands/tlfileexportcustomtransformeraction.h"

#include "canvas/tlcanvas.h"
#include "commands/tlcommandcontext.h"
#include "document/documentcontroller.h"
#include "wsmodel/tlsubdoc.h"

TLFileExportCustomTransformerAction::TLFileExportCustomTransformerAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Export As Custom &Transformer..."),
                                  QStringLiteral("FileExportCustomTransformer"), parent)
{
    setToolTip(tr("Export As Custom Transformer"));
    setStatusTip(tr("Export the active document as a custom transformer"));
}

TLFileExportCustomTransformerAction::TLFileExportCustomTransformerAction(TLSubDoc* subDoc, QObject* parent)
    : TLFileExportCustomTransformerAction(parent)
{
    subDoc_ = subDoc;
    // Kept apart from the pointer so that a null document given here still counts as given:
    // target() then answers null and the entry is disabled, instead of falling back to the canvas.
    given_ = true;
}

TLSubDoc* TLFileExportCustomTransformerAction::target() const
{
    if (given_)
        return subDoc_;
    const TLCanvas* canvas = tlcommand::currentCanvasFor(this);
    return canvas ? dynamic_cast<TLSubDoc*>(canvas->document()) : nullptr;
}

void TLFileExportCustomTransformerAction::updateState()
{
    setEnabled(target() != nullptr);
}

void TLFileExportCustomTransformerAction::onTriggered()
{
    DocumentController* controller = tlcommand::activeController();
    if (controller)
        controller->saveAsZQX(target());
}

#include "moc_tlfileexportcustomtransformeraction.cpp"
