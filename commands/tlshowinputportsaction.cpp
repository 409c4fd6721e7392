#include "commands/tlshowinputportsaction.h"

#include "log/zyvnotbuilt.h"

TLShowInputPortsAction::TLShowInputPortsAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Sh&ow Transformer Input Ports"), QStringLiteral("ShowInputPortsAction"), parent)
{
    setToolTip(tr("Show Input Ports on All Transformers"));
    setStatusTip(tr("Show a banner for the Input port on transformers where it is currently hidden"));
    updateState();
}

void TLShowInputPortsAction::updateState()
{
    // Shown only while some transformer hides its input port; the model keeps no hidden input ports.
    ZYV_NOT_BUILT("TLShowInputPortsAction: transformers whose input port is hidden");
    setVisible(false);
}

void TLShowInputPortsAction::onTriggered()
{
    // Hidden: nothing to show.
}

#include "moc_tlshowinputportsaction.cpp"
