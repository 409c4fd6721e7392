/*
 * Opens a tick list of the active document's transformers. updateState judges the current canvas,
 * while onTriggered takes its document from the tab view and passes every transformer node to
 * NodeEnableDlg, which does the rest.
 */
#include "commands/tltransformersenabledisabletransformersaction.h"

#include "canvas/tlcanvas.h"
#include "commands/tlcommandcontext.h"
#include "document/rundialog.h"
#include "navigator/tlsuperdocview.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tltransformernode.h"

TLTransformersEnableDisableTransformersAction::TLTransformersEnableDisableTransformersAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("&Enable/Disable Transformers..."),
                                  QStringLiteral("TransformersEnableDisableTransformers"), parent)
{
    setToolTip(tr("Enable/Disable Transformers"));
    setStatusTip(tr("Enable/Disable multiple transformers"));
}

void TLTransformersEnableDisableTransformersAction::updateState()
{
    const TLCanvas* canvas = tlcommand::currentCanvasFor(this);
    const TLDoc* doc = canvas ? canvas->document() : nullptr;
    // The order matters: doc is non-null only when canvas is, so the last test can use canvas
    // without checking it again.
    setEnabled(doc && !doc->transformerNodes().isEmpty() && !canvas->isReadOnly());
}

void TLTransformersEnableDisableTransformersAction::onTriggered()
{
    TLSuperDocView* view = tlcommand::superViewFor(this);
    TLDoc* doc = view ? view->activeDocument() : nullptr;
    if (!doc)
        return;
    QList<TLNode*> nodes;
    // Copied one by one because a QList of TLTransformerNode pointers does not convert to the
    // QList of TLNode pointers built here.
    for (TLTransformerNode* node : doc->transformerNodes())
        nodes.append(node);
    NodeEnableDlg(tr("Enable/Disable Multiple Transformers"), QStringLiteral("tl_enable_disable_zqx"), nodes);
}

#include "moc_tltransformersenabledisabletransformersaction.cpp"
