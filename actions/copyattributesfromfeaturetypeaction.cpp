/*
 * Copies attributes between two feature types in three stages: pick a source, map all its names
 * for the target in one call, then let appendCopies add what the target lacks. The target is kept
 * as an id and looked up at each use, both for the enabled state and for the trigger. appendCopies
 * is static and takes its name mapping and its set of handled names from the caller, which lets
 * the transformer variant run it once per output port.
 */
#include "actions/copyattributesfromfeaturetypeaction.h"

#include "actions/runnodeselectdlg.h"
#include "catalogue/zyvdatatypemgr.h"
#include "document/tlsuperdocscopedoperation.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"

#include <QCoreApplication>
#include <QSet>

CopyAttributesFromFeatureTypeAction::CopyAttributesFromFeatureTypeAction(TLCanvas* canvas,
                                                                         unsigned long long featureTypeId,
                                                                         QObject* parent)
    : TLCanvasAction(tr("Copy Attributes &From Feature Type..."), QStringLiteral("CopyAttributesFromFeatureType"), parent)
{
    editTargets().setCanvas(canvas);
    targetId_ = featureTypeId;
    finishSetup(true);
}

TLRecordNode* CopyAttributesFromFeatureTypeAction::target() const
{
    TLDoc* doc = targets().document();
    // An id of zero means no target and is not looked up. An object of any other kind than
    // RecordNode also gives null, so callers have to test the result.
    TLObject* object = doc && targetId_ ? doc->objectWithID(targetId_) : nullptr;
    return object && object->objectType() == TLObjProps::RecordNode ? dynamic_cast<TLRecordNode*>(object) : nullptr;
}

bool CopyAttributesFromFeatureTypeAction::targetEditable() const
{
    const TLRecordNode* node = target();
    // The canvas, the node's attributes and the node's permission for EditAttributes must all
    // agree.
    return targets().canvasWritable() && node && node->canEditAttributes()
           && node->isOperationAllowed(TLNode::EditAttributes);
}

void CopyAttributesFromFeatureTypeAction::updateState()
{
    setEnabled(targetEditable());
}

void CopyAttributesFromFeatureTypeAction::appendCopies(TLRecordNode* target, const QList<TLAttribute*>& sources,
                                                       const ZYVDataTypeMgr* from, const ZYVDataTypeMgr* to,
                                                       const QHash<QString, QString>& mapped, QSet<QString>* handled)
{
    TLFeatureType* type = target->recordFeatureType();
    const auto* main = dynamic_cast<const TLMainDoc*>(target->document());
    if (!type)
        return;
    // The names the target has, kept up to date here rather than searched for each copy.
    const QStringList existing = type->attributeNames();
    QSet<QString> taken(existing.cbegin(), existing.cend());
    for (const TLAttribute* source : sources) {
        const QString& name = source->name();
        // The set holds source names, not mapped ones. The name goes in before the test for an
        // existing attribute, so a later source of the same name is passed over even if this one
        // was not added.
        if (handled->contains(name))
            continue;
        handled->insert(name);
        // A name without a mapping stands for itself. If "Area" maps to "AREA" and the target
        // already has "AREA", nothing is added.
        const QString newName = mapped.value(name, name);
        if (taken.contains(newName))
            continue;
        zqw::AttributeDef definition = source->attributeDef();
        definition.name = newName;
        // A definition already in the target's format carries the fitting type in formatType and
        // needs no conversion. Otherwise the source's manager converts it; with either manager
        // null the type stays as it was.
        if (to && to->format() == definition.formatName)
            definition.type = definition.formatType;
        else if (from && to)
            definition.type = from->convert(definition.type, to);
        // An empty type, such as from a conversion that found no match, falls back to the target's
        // default.
        if (definition.type.isEmpty() && to)
            definition.type = to->defaultAttributeTypeName();
        // Outside a TLMainDoc there is no record node manager to ask, and the attribute is added
        // as an ordinary one.
        const bool format = main && main->recordNodeMgr()->isFormatAttribute(target->keyword(), newName);
        type->addAttribute(definition, format, -1, TLObject::INVALID_ID);
        // Two sources can map to one new name; recording it here makes the first win and the
        // second be skipped.
        taken.insert(newName);
    }
}

void CopyAttributesFromFeatureTypeAction::onTriggered()
{
    TLRecordNode* node = target();
    TLDoc* doc = node ? node->document() : nullptr;
    if (!doc || !doc->parent())
        return;
    QList<TLRecordNode*> candidates = doc->recordNodes();
    // The target is not offered as its own source.
    candidates.removeAll(node);
    TLRecordNode* picked = RunNodeSelectDlg<TLRecordNode>(QCoreApplication::translate("QObject", "Copy Attributes"),
                                                          QCoreApplication::translate("QObject", "Copy Attributes From"),
                                                          candidates, {}, {}, nullptr);
    if (!picked || picked == node || !picked->recordFeatureType())
        return;
    targets().endEdits();
    // Opened after the dialog, so cancelling leaves no step, and before the first attribute is
    // added, so all of them fall within the step that lasts until the function returns.
    TLSuperDocScopedOperation scope(tr("Copy Attributes From Feature Type"), doc, doc->parent());
    const std::unique_ptr<ZYVDataTypeMgr> from = picked->zyvDataTypeMgr();
    const std::unique_ptr<ZYVDataTypeMgr> to = node->zyvDataTypeMgr();
    const QList<TLAttribute*> sources = picked->recordFeatureType()->exposedAttributes();
    QList<QString> names;
    names.reserve(sources.size());
    for (const TLAttribute* a : sources)
        names.append(a->name());
    const QHash<QString, QString> mapped = node->recordFeatureType()->mapAttributeNames(names);
    QSet<QString> handled;
    appendCopies(node, sources, from.get(), to.get(), mapped, &handled);
}

#include "moc_copyattributesfromfeaturetypeaction.cpp"
