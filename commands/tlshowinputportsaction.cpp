/*
 * Tests the active document for hidden input ports twice, once to show the command and once to
 * guard its trigger, then runs a single operation over that document.
 */
#include "commands/tlshowinputportsaction.h"

#include "commands/showalltransformerinputportsoperation.h"
#include "commands/tlcommandcontext.h"
#include "wsmodel/tlsuperdoc.h"

TLShowInputPortsAction::TLShowInputPortsAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Sh&ow Transformer Input Ports"), QStringLiteral("ShowInputPortsAction"), parent)
{
    setToolTip(tr("Show Input Ports on All Transformers"));
    setStatusTip(tr("Show a banner for the Input port on transformers where it is currently hidden"));
    // Called here so that the command starts with the right visibility.
    updateState();
}

void TLShowInputPortsAction::updateState()
{
    const TLSuperDoc* superDoc = tlcommand::activeDocument();
    const bool visible = superDoc && superDoc->hasTransformersWithHiddenInputPorts();
    // Visibility is set only when it differs, which spares needless calls on frequent refreshes.
    if (isVisible() != visible)
        setVisible(visible);
}

void TLShowInputPortsAction::onTriggered()
{
    TLSuperDoc* superDoc = tlcommand::activeDocument();
    // Tested again because the active document or its ports may have changed since the last
    // refresh.
    if (!superDoc || !superDoc->hasTransformersWithHiddenInputPorts())
        return;
    auto* operation = new ShowAllTransformerInputPortsOperation(*superDoc);
    operation->setDescription(tr("Show All Hidden Transformer Input Ports"));
    operation->execute(false);
}

#include "moc_tlshowinputportsaction.cpp"
