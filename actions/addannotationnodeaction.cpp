/*
 * Turns the action's targets into one undoable step that adds or attaches annotations. Each
 * constructor stores its targets before it calls the common setup, because the label and the
 * enabled state are derived from them. On trigger the object list is filtered, filled from the
 * selection where that is allowed, and handed to the static addAnnotation, which builds a compound
 * operation according to the number and kinds of the objects.
 */
#include "actions/addannotationnodeaction.h"

#include "app/tldocumenttelemetry.h"
#include "canvas/tlcanvas.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "operations/addannotationoperation.h"
#include "operations/commentattachdetachoperation.h"
#include "operations/showhidenodeclassesoperation.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlobject.h"
#include "wsmodel/tlsuperdoc.h"

#include <QKeySequence>

namespace {

// Bit masks tested against an object type. They share no bit.
constexpr unsigned kAttachable = 0x173;
constexpr unsigned kAnnotations = 0xC;

// The test is on the property alone, not on the object type. A null record, or one without the
// property, counts as not hidden, so callers that go on to use the record check for null
// themselves.
bool isHiddenConnection(const TLObjProps* record)
{
    return record && record->hasProperty(TLObjProps::HiddenProperty)
        && record->property(TLObjProps::HiddenProperty).toBool();
}

// Gives an empty name when there is no document or the identifier no longer resolves.
QString annotationAnchorName(const TLDoc* doc, unsigned long long id)
{
    const TLObject* object = doc ? doc->objectWithID(id) : nullptr;
    return object ? object->name() : QString();
}

} // namespace

AddAnnotationNodeAction::AddAnnotationNodeAction(TLSuperDocView* view, QObject* parent)
    : TLCanvasAction(QStringLiteral(":/images/generic_annotation.svg"), QString(), QStringLiteral("NodeAddAnnotationNode"),
                     parent ? parent : (view ? static_cast<QObject*>(view->currentCanvas()) : nullptr)),
      IAddToToolBarAction(true)
{
    // The signals below report later changes only, so the current canvas is set by hand.
    editTargets().setCanvas(view ? view->currentCanvas() : nullptr);
    if (view)
        connect(view, &TLSuperDocView::currentCanvasChanged, this, &TLCanvasAction::changeCanvas);
    if (auto* window = qobject_cast<TLMainWindow*>(parent))
        connect(window, &TLMainWindow::superDocViewChanged, this, [this](TLSuperDocView* shown) {
            // Null is passed on when the window shows no view, so the action does not keep the
            // canvas of the view that went away.
            changeCanvas(shown ? shown->currentCanvas() : nullptr);
        });
    initializeConstructor();
}

AddAnnotationNodeAction::AddAnnotationNodeAction(TLCanvas* canvas, const QList<TLObjProps*>& objects,
                                                 double anchorPosition, QObject* parent)
    : TLCanvasAction(QStringLiteral(":/images/generic_annotation.svg"), QString(), QStringLiteral("NodeAddAnnotationNode"),
                     parent ? parent : canvas),
      IAddToToolBarAction(true),
      anchorPosition_(anchorPosition)
{
    editTargets().setCanvas(canvas);
    editTargets().setObjects(objects);
    initializeConstructor();
}

AddAnnotationNodeAction::AddAnnotationNodeAction(TLCanvas* canvas, bool ignoreSelection, const QPointF& point,
                                                 QObject* parent)
    : TLCanvasAction(QStringLiteral(":/images/generic_annotation.svg"), QString(), QStringLiteral("NodeAddAnnotationNode"),
                     parent ? parent : canvas),
      IAddToToolBarAction(true),
      ignoreSelection_(ignoreSelection)
{
    editTargets().setCanvas(canvas);
    editTargets().setPoint(point);
    initializeConstructor();
}

void AddAnnotationNodeAction::initializeConstructor()
{
    if (!targets().objects().isEmpty()) {
        setText(tr("&Attach Annotation"));
    } else {
        setText(tr("Insert &Annotation"));
        setToolTip(tr("Insert Annotation"));
        setStatusTip(tr("Insert an unattached annotation"));
    }
    setIconText(tr("Annotation"));
    setShortcut(QKeySequence(tr("Ctrl+K")));
    setShortcutContext(Qt::WidgetWithChildrenShortcut);
    setRequirements(TLCanvasActionTargets::NeedsWritableCanvas);
    // Runs during construction, so this class's own updateState is called even if a derived class
    // overrides it.
    updateState();
}

void AddAnnotationNodeAction::updateState()
{
    bool enabled = targets().canvasWritable();
    const QList<TLObjProps*>& objects = targets().objects();
    // A hidden connection together with a transformer leaves the entry enabled; hidden connections
    // alone disable it. Without objects a writable canvas is enough.
    if (enabled && !objects.isEmpty())
        enabled = std::any_of(objects.cbegin(), objects.cend(),
                              [](const TLObjProps* record) { return !isHiddenConnection(record); });
    setEnabled(enabled);
}

void AddAnnotationNodeAction::onTriggered()
{
    TLCanvas* c = canvas();
    if (!c || !c->document())
        return;
    QList<TLObjProps*> objects = targets().objects();
    // Taken before the filter, so that a list emptied by deletions returns below instead of
    // falling back to the selection.
    const bool given = !objects.isEmpty();
    // Objects gone since the entry was made take no annotation; when all are gone there is nothing to do.
    objects.removeIf([c](const TLObjProps* record) { return !record || !c->document()->objectWithID(record->objectID()); });
    if (given && objects.isEmpty())
        return;
    if (objects.isEmpty() && !ignoreSelection_)
        objects = c->selectedObjects();
    // Runs after the fallback, so that it covers the selection as well as the given objects.
    objects.removeIf([](const TLObjProps* record) { return !record || isHiddenConnection(record); });
    targets().endEdits();
    addAnnotation(objects, QString(), c, targets().point(), anchorPosition_);
    tl::sendDocumentAddedEvent(*c->document(), QStringLiteral("annotation_added"),
                               zyv::internal::_v0::telemetry::ActionContextComponent(0));
}

void AddAnnotationNodeAction::addAnnotation(const QList<TLObjProps*>& objects, const QString& text, TLCanvas* canvas,
                                            const QPointF& point, const double& anchorPosition)
{
    addAnnotation(objects, text, canvas, point, anchorPosition, FreeText());
}

void AddAnnotationNodeAction::addAnnotation(const QList<TLObjProps*>& objects, const QString& text, TLCanvas* canvas,
                                            const QPointF& point, const double& anchorPosition, const FreeText& free)
{
    TLDoc* doc = canvas ? canvas->document() : nullptr;
    TLSuperDoc* super = doc ? doc->parent() : nullptr;
    if (!doc || !super)
        return;
    // Created only after the checks above, so that an early return leaves nothing allocated.
    auto* step = new TLSuperDocCompoundOperation(*super);
    QString description;
    // Passes a null point, a negative size and no text: of the caller's placement values only the
    // anchor position is used for an attached annotation.
    const auto attachNew = [&](unsigned long long anchor) {
        step->addOperation(new AddAnnotationOperation(doc, false, anchor, QPointF(), QSizeF(-1, -1), QString(),
                                                      anchorPosition));
    };
    if (objects.size() == 1) {
        const TLObjProps* only = objects.first();
        if (unsigned(only->objectType()) & kAttachable)
            attachNew(only->objectID());
        description = tr("Attach Annotation to '%0'").arg(annotationAnchorName(doc, only->objectID()));
    } else if (objects.size() > 1) {
        QList<unsigned long long> attachable;
        QList<unsigned long long> annotations;
        for (const TLObjProps* record : objects) {
            const unsigned type = unsigned(record->objectType());
            if (type & kAttachable)
                attachable.append(record->objectID());
            else if (type & kAnnotations)
                annotations.append(record->objectID());
        }
        // One transformer and three annotations give three attach operations and no new
        // annotation. Two transformers and one annotation give two new annotations, and the chosen
        // annotation is left as it is.
        if (attachable.size() == 1) {
            for (unsigned long long annotation : annotations)
                step->addOperation(new CommentAttachDetachOperation(doc, annotation, attachable.first(), false));
            description = tr("Attach Annotation to '%0'").arg(annotationAnchorName(doc, attachable.first()));
        } else {
            for (unsigned long long anchor : attachable)
                attachNew(anchor);
            description = tr("Attach Annotation(s)");
        }
    } else {
        // There is no anchor, so the caller's anchorPosition is not used and -1 goes in its place.
        auto* added = new AddAnnotationOperation(doc, false, TLObject::INVALID_ID, point, free.size, text, -1);
        added->setOpensForEditing(free.openForEditing);
        step->addOperation(added);
        description = tr("Insert Annotation");
    }
    // Part of the same step, so that one undo takes back the annotation and the visibility change
    // together.
    if (!super->showHideNodeState(TLObjProps::Annotation))
        step->addOperation(new ShowHideNodeClassesOperation(*super, true, TLObjProps::Annotation));
    TLCanvasActionTargets::execute(step, description);
}

#include "moc_addannotationnodeaction.cpp"
