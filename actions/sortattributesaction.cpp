/*
 * Resolves the given object to a feature type once, in the constructor, and keeps only its
 * identifier. A record node leads to its own feature type; a feature type object stands for
 * itself. updateState and onTriggered work from that identifier, and the reordering is left to
 * SortAttributesOperation.
 */
#include "actions/sortattributesaction.h"

#include "actions/sortattributesoperation.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"

SortAttributesAction::SortAttributesAction(TLCanvas* canvas, unsigned long long objectId, QObject* parent)
    : TLCanvasAction(tr("&Sort Attributes"), QStringLiteral("SortAttributes"), parent)
{
    editTargets().setCanvas(canvas);
    TLDoc* doc = targets().document();
    TLObject* object = doc ? doc->objectWithID(objectId) : nullptr;
    bool shown = false;
    if (const auto* record = dynamic_cast<const TLRecordNode*>(object)) {
        const auto* main = dynamic_cast<const TLMainDoc*>(doc);
        shown = !record->isSourceNode() && main && main->deflineAttrs(record->keyword());
        if (record->recordFeatureType())
            featureTypeId_ = record->recordFeatureType()->id();
    } else if (object && (unsigned(object->objectType()) & TLObjProps::FeatureTypes)) {
        shown = true;
        featureTypeId_ = objectId;
    }
    // The record branch may have stored a feature type even though the entry is not offered;
    // clearing it makes a trigger do nothing.
    if (!shown)
        featureTypeId_ = 0;
    finishSetup(shown);
}

void SortAttributesAction::updateState()
{
    const TLDoc* doc = targets().document();
    const auto* featureType = doc && featureTypeId_ ? dynamic_cast<const TLFeatureType*>(doc->objectWithID(featureTypeId_))
                                                    : nullptr;
    bool sortable = false;
    if (featureType && targets().canvasWritable()) {
        const QList<TLAttribute*> list = featureType->attributes();
        // One neighbouring pair that may trade places is enough. A list of zero or one attribute
        // has no pair and leaves the entry disabled.
        for (qsizetype i = 0; i + 1 < list.size() && !sortable; ++i)
            sortable = list[i]->mayMoveDown() && list[i + 1]->mayMoveUp();
    }
    setEnabled(sortable);
}

void SortAttributesAction::onTriggered()
{
    if (!featureTypeId_ || !targets().document())
        return;
    targets().endEdits();
    TLCanvasActionTargets::execute(new SortAttributesOperation(targets().document(), featureTypeId_),
                                   tr("Sort Attributes"));
}

#include "moc_sortattributesaction.cpp"
