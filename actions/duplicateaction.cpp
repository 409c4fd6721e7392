/*
 * Chooses which objects can be duplicated and supplies the base action with the operation and its
 * undo text. Filtering happens in two stages: the constructor drops objects by type, and
 * createOperation drops excluded nodes just before the operation is built.
 */
#include "actions/duplicateaction.h"

#include "actions/excludedvnodesfromoperation.h"
#include "canvas/tlcanvas.h"
#include "operations/objectduplicateoperation.h"
#include "wsmodel/tlobjprops.h"

#include <QKeySequence>

DuplicateAction::DuplicateAction(TLCanvas* canvas, const QList<TLObjProps*>& objects, QObject* parent)
    : TLCanvasAction(tr("Dup&licate"), QStringLiteral("NodeDuplicate"), parent ? parent : canvas)
{
    editTargets().setCanvas(canvas);
    QList<unsigned long long> ids;
    bool anyNode = false;
    for (TLObjProps* object : objects) {
        const unsigned type = object->objectType();
        if (type == TLObjProps::RecordNode && object->hasProperty(TLObjProps::Property(11))
            && object->property(TLObjProps::Property(11)).toBool())
            continue;
        // Keeps a type that has one of bits 0 to 6 or bit 8 set: 256 passes, 128 is skipped.
        // Passing is not enough to count as a node, which takes a type from 1 to 127.
        if (!(type & 0x17F))
            continue;
        ids.append(object->objectID());
        anyNode = anyNode || (type >= 1 && type <= 127);
    }
    editTargets().setIds(ids);
    setShortcut(QKeySequence(tr("Ctrl+D"), QKeySequence::NativeText));
    setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // An empty object list stands for the selection and is accepted without a node.
    finishSetup(objects.isEmpty() || anyNode);
}

void DuplicateAction::updateState()
{
    TLCanvasAction::updateState();
    enableDisableAction(canvas(), targets().ids(), this, TLNode::Duplicate);
}

TLSuperDocOperation* DuplicateAction::createOperation(const QList<unsigned long long>& ids)
{
    TLDoc* doc = targets().document();
    // The exclusion edits the list in place, so it works on a copy. With nothing left, no
    // operation is created.
    QList<unsigned long long> kept = ids;
    excludeDVNodesFromOperation(canvas(), kept, TLNode::Duplicate);
    return doc && !kept.isEmpty() ? new ObjectDuplicateOperation(doc, kept) : nullptr;
}

QString DuplicateAction::operationDescription(const QList<unsigned long long>&) const
{
    return tr("Duplicate Selected Objects");
}

#include "moc_duplicateaction.cpp"
