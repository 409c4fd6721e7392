#include "actions/enablethisfeaturetypeonlyaction.h"

#include "actions/excludedvnodesfromoperation.h"
#include "actions/tldatasetsidecommands.h"
#include "document/tlenabledisablequestions.h"
#include "operations/tlenabledisableobjectoperation.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "document/tlsuperdoccompoundoperation.h"

EnableThisFeatureTypeOnlyAction::EnableThisFeatureTypeOnlyAction(TLCanvas* canvas, const QList<TLObjProps*>& objects,
                                                                 QObject* parent)
    : TLCanvasAction(QStringLiteral("EnableThisFeatureTypeOnly"), parent)
{
    editTargets().setCanvas(canvas);
    for (const TLObjProps* object : objects)
        if (object && object->objectType() == TLObjProps::RecordNode)
            chosen_.insert(object->objectID());
    setText(chosen_.size() > 1 ? tr("Enable Onl&y Selected Feature Types") : tr("Enable Onl&y Selected Feature Type"));
    setRequirements(TLCanvasActionTargets::NeedsWritableCanvas);
    finishSetup();
}

void EnableThisFeatureTypeOnlyAction::onTriggered()
{
    auto* doc = dynamic_cast<TLMainDoc*>(targets().document());
    if (!doc)
        return;
    targets().endEdits();
    QSet<unsigned long long> enable;
    QSet<unsigned long long> disable;
    for (unsigned long long id : std::as_const(chosen_)) {
        const auto* node = dynamic_cast<const TLRecordNode*>(doc->objectWithID(id));
        // A chosen feature type that is gone makes the whole command do nothing.
        if (!node)
            return;
        if (!node->isEnabled())
            enable.insert(id);
        for (const TLRecordNode* other : tldatasetside::featureTypes(doc, node->isSourceNode()))
            if (!chosen_.contains(other->id()) && other->isEnabled())
                disable.insert(other->id());
    }
    excludeDVNodesFromOperation(canvas(), disable, TLNode::EnableOnlySelected);
    if (enable.isEmpty() && disable.isEmpty())
        return;
    TLSuperDocCompoundOperation* step = targets().newCompound();
    if (!step)
        return;
    if (!enable.isEmpty())
        step->addOperation(new TLEnableDisableObjectOperation(doc, QList<unsigned long long>(enable.begin(), enable.end()), true));
    if (!disable.isEmpty()) {
        auto* disabling =
            new TLEnableDisableObjectOperation(doc, QList<unsigned long long>(disable.begin(), disable.end()), false);
        disabling->assumeEnabled(enable);
        TLEnableDisableQuestions::ask(*disabling);
        step->addOperation(disabling);
    }
    TLCanvasActionTargets::execute(step, tr("Enable Only Selected Feature Types"));
}

#include "moc_enablethisfeaturetypeonlyaction.cpp"
