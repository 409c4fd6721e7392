/*
 * Presets the general transformer command with a fixed name, then replaces the text, icon and tips
 * that came from the base constructors.
 */
#include "commands/tlinsertviewertransformeraction.h"

#include "resources/qzyvresicon.h"

// Component 0 means that the inherited trigger sends no telemetry event.
TLInsertViewerTransformerAction::TLInsertViewerTransformerAction(QWidget* target, const QPointF& point, QObject* parent)
    : TLInsertTransformerAction(QStringLiteral("Inspector"), false, target, -1, 0, point, parent)
{
    setObjectName(QStringLiteral("InsertInspector"));
    setText(tr("Inspector"));
    setIconKey(QString::fromLatin1(qzyvres::Icon::kGenericSearch));
    setToolTip(tr("Insert Inspector"));
    setStatusTip(tr("Insert an Inspector Transformer"));
}

void TLInsertViewerTransformerAction::onTriggered()
{
    TLInsertTransformerAction::onTriggered();
}

#include "moc_tlinsertviewertransformeraction.cpp"
