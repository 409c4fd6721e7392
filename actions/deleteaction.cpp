/*
 * Deletes the given objects or, without any, the deletable part of the selection, as one compound
 * step. The trigger settles the identifiers first, then reads what it needs from the objects while
 * they still exist, and only then executes. If a dynamic writer was among them, the visible
 * dynamic writers that remain are refreshed afterwards.
 */
#include "actions/deleteaction.h"

#include "actions/excludedvnodesfromoperation.h"
#include "actions/tldeletequestions.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "operations/objectdeleteoperation.h"
#include "operations/tlselectaicontextoperation.h"
#include "resources/qzyvresicon.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlobject.h"
#include "wsmodel/tlobjprops.h"
#include "wsmodel/tlrecordnode.h"

#include <QGuiApplication>
#include <QKeySequence>
#include <QSet>

namespace {
// The words an unnamed object's undo text uses for it.
QString deleteactionTypeText(unsigned type)
{
    // The texts are translated in the action's own context, although this is a free function.
    // Kinds not listed fall back to "Object".
    switch (type) {
    case TLObjProps::FeatureLink: return DeleteAction::tr("Connection");
    case TLObjProps::AttributeLink: return DeleteAction::tr("Attribute Connection");
    case TLObjProps::Annotation: return DeleteAction::tr("Annotation");
    case TLObjProps::SummaryAnnotation: return DeleteAction::tr("Summary Annotation");
    default: return DeleteAction::tr("Object");
    }
}
// A writer's feature type whose schema comes from elsewhere.
bool deleteactionIsDynamicWriter(const TLObject* object)
{
    // The cast of a null pointer gives null, so an identifier that no longer resolves simply
    // counts as no dynamic writer.
    const auto* record = dynamic_cast<const TLRecordNode*>(object);
    return record && record->objectType() == TLObjProps::RecordNode && !record->isSourceNode()
        && record->dynamicSchemaEnabled();
}
} // namespace

DeleteAction::DeleteAction(QWidget* widget, const QList<unsigned long long>& ids, QObject* parent)
    : TLCanvasAction(QString::fromLatin1(qzyvres::Icon::kGenericDelete), tr("&Delete"),
                     QStringLiteral("EditNodeDelete"), TLCanvasActionTargets::parentOr(parent, widget)),
      IAddToToolBarAction(true),
      reconnect_(reconnectFromKeys())
{
    if (!bindWidget(widget))
        return;
    editTargets().setIds(ids);
    // Serves the tooltip only: the two keys in one sequence print as "Del, Backspace". As a
    // shortcut, this sequence would demand both keys in turn, which is why they are registered
    // below as two separate ones.
    const QKeySequence keys(QKeySequence(Qt::Key_Delete)[0], QKeySequence(Qt::Key_Backspace)[0]);
    setToolTip(tr("Delete (%0)").arg(keys.toString(QKeySequence::PortableText)));
    setStatusTip(tr("Delete the selected node"));
    setShortcuts({QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)});
    setShortcutContext(Qt::WidgetWithChildrenShortcut);
    finishSetup();
}

bool DeleteAction::reconnectFromKeys()
{
    // Other modifiers, such as the keypad flag, are masked out so they cannot spoil the
    // comparison. Shift with Ctrl still gives true, as the result differs from Shift alone.
    const Qt::KeyboardModifiers held =
        QGuiApplication::keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return held != Qt::ShiftModifier;
}

void DeleteAction::onTriggered()
{
    // Given identifiers are taken as they are; the filter by type below applies only to the
    // fallback.
    QList<unsigned long long> ids = targets().ids();
    if (ids.isEmpty()) {
        for (TLObjProps* record : targets().targetRecords()) {
            const unsigned type = record->objectType();
            const bool hidden =
                record->hasProperty(TLObjProps::Property(40)) && record->property(TLObjProps::Property(40)).toBool();
            // Types 1 to 0x7F pass whether hidden or not. Above that a bit of 0x300 is needed and
            // the object must not be hidden: 0x100 passes when visible, while 0x80 never does.
            if (((type & 0x7F) && type <= 0x7F) || ((type & 0x300) && !hidden))
                ids.append(record->objectID());
        }
    }
    TLDoc* doc = targets().document();
    if (ids.isEmpty() || !doc)
        return;
    targets().endEdits();
    excludeDVNodesFromOperation(canvas(), ids, TLNode::Delete);
    if (ids.isEmpty())
        return;
    bool dynamicWriterGoes = false;
    // Settled before the step runs, because afterwards these identifiers no longer lead to the
    // objects.
    for (unsigned long long id : std::as_const(ids))
        dynamicWriterGoes = dynamicWriterGoes || deleteactionIsDynamicWriter(doc->objectWithID(id));
    // The value kept from construction counts only if the keys allow it now as well.
    const bool reconnect = reconnectFromKeys() ? reconnect_ : false;
    QString description = tr("Delete Selected Objects");
    if (ids.size() == 1) {
        if (TLObject* object = doc->objectWithID(ids.first())) {
            const unsigned type = object->objectType();
            // The mask leaves out bits 0x04 and 0x08, so a type of 0x04 is described by its kind,
            // while 0x10 is described by its name.
            description = (type & 0x73) && type <= 0x7F ? tr("Delete '%0'").arg(object->name())
                                                        : tr("Delete %0").arg(deleteactionTypeText(type));
        }
    }
    // The objects leave the assistant's context with the deletion, in the same step.
    TLSuperDocCompoundOperation* step = targets().newCompound();
    if (!step)
        return;
    step->addOperation(new TLSelectAIContextOperation(doc, QSet<unsigned long long>(ids.cbegin(), ids.cend()), false));
    auto* deletion = new ObjectDeleteOperation(doc, ids, reconnect);
    // Asked before the deletion is added and executed, while its objects are still in the
    // document.
    TLDeleteQuestions::ask(*deletion);
    step->addOperation(deletion);
    TLCanvasActionTargets::execute(step, description);
    // The dynamic writers that stay take their schema from what is left: they redraw it.
    TLCanvas* view = canvas();
    if (!dynamicWriterGoes || !view || !view->sceneController())
        return;
    for (TLObjectID id : view->visibleObjects()) {
        if (!deleteactionIsDynamicWriter(doc->objectWithID(id)))
            continue;
        TLGraphicsItem* item = view->sceneController()->graphicsItemForID(id);
        if (item && item->topLevelCanvasItem())
            item->topLevelCanvasItem()->prepareForRefresh(TLObjProps::Modifications::fromInt(0x43F));
    }
}

void DeleteAction::updateState()
{
    TLCanvasAction::updateState();
    enableDisableAction(canvas(), targets().ids(), this, TLNode::Delete);
}

#include "moc_deleteaction.cpp"
