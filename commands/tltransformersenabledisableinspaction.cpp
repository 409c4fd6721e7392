/*
 * Derives one check mark from the Inspector transformers of the current canvas's document and
 * switches those transformers together. updateState scans the nodes for the mark and the enabled
 * state; onToggled collects the nodes that differ from the new mark and hands their ids to a
 * single operation. Both look up the canvas afresh, so no document is held between calls.
 */
#include "commands/tltransformersenabledisableinspaction.h"

#include "canvas/tlcanvas.h"
#include "commands/tlcommandcontext.h"
#include "document/tlenabledisablequestions.h"
#include "operations/tlenabledisableobjectoperation.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tltransformernode.h"

namespace {

const QString kInspectorType = QStringLiteral("Inspector");

} // namespace

TLTransformersEnableDisableInspectorsAction::TLTransformersEnableDisableInspectorsAction(QObject* parent)
    : QZYVAbstractToggledAction(tr("Enable All &Inspectors"), QStringLiteral("TransformersEnableDisableInspectors"),
                                parent)
{
    setToolTip(tr("Enable/Disable Inspectors"));
    setStatusTip(tr("Enable/Disable All Inspectors"));
}

void TLTransformersEnableDisableInspectorsAction::updateState()
{
    const TLCanvas* canvas = tlcommand::currentCanvasFor(this);
    const TLDoc* doc = canvas ? canvas->document() : nullptr;
    const QList<TLTransformerNode*> transformers = doc ? doc->transformerNodes() : QList<TLTransformerNode*>();
    bool anyInspector = false;
    bool anyDisabled = false;
    for (const TLTransformerNode* node : transformers) {
        if (node->transformerTypeName() != kInspectorType)
            continue;
        anyInspector = true;
        anyDisabled = anyDisabled || !node->isEnabled();
    }
    // Three Inspectors with one off give an unchecked, enabled command. With no Inspector both
    // flags stay false, which leaves it checked but disabled.
    setCheckedSilently(!anyDisabled);
    setEnabled(anyDisabled || anyInspector);
}

void TLTransformersEnableDisableInspectorsAction::onToggled(bool checked)
{
    TLCanvas* canvas = tlcommand::currentCanvasFor(this);
    TLDoc* doc = canvas ? canvas->document() : nullptr;
    if (!doc)
        return;
    QList<unsigned long long> ids;
    // Only nodes whose state differs from the new mark are listed: with one of three Inspectors
    // off, checking the command passes one id.
    for (const TLTransformerNode* node : doc->transformerNodes()) {
        if (node->transformerTypeName() == kInspectorType && node->isEnabled() != checked)
            ids.append(node->id());
    }
    auto* step = new TLEnableDisableObjectOperation(doc, ids, checked);
    TLEnableDisableQuestions::ask(*step);
    step->setDescription(checked ? tr("Enable Inspectors") : tr("Disable Inspectors"));
    step->execute();
}

#include "moc_tltransformersenabledisableinspaction.cpp"
