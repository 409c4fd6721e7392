// What a canvas action acts on and the bookkeeping every canvas action shares: the canvas (not owned,
// followed through a guarded pointer), the objects given at construction (as identifiers or as the
// canvas records of the menu that built the action), a document point, how the action was bound (to a
// canvas, to the main window, or to neither) and the common steps of enabling and triggering: the
// targets (given, else the canvas selection), ending in-place edits before a change, resolving
// identifiers through the canvas's document, and running the built operation as one undo step.
// TLCanvasAction and TLCanvasToggledAction hold one each.
#pragma once

#include "wsmodel/tlobjprops.h"

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <functional>

class QKeySequence;
class QObject;
class QWidget;
class TLCanvas;
class TLDoc;
class TLObject;
class TLSuperDoc;
class TLSuperDocCompoundOperation;
class TLSuperDocOperation;

class TLCanvasActionTargets
{
public:
    // How a constructor that takes a widget was bound.
    enum class Binding {
        Canvas, // the widget is a canvas: it is the action's canvas (canvas and context forms)
        MainWindow, // the main window: the action follows its current canvas
        Foreign, // any other widget (or none): the action is invisible and inert
    };

    // What the common enablement test asks for.
    enum Requirement : unsigned {
        NeedsCanvas = 0x1,
        NeedsWritableCanvas = 0x3, // a canvas that is not read-only
        NeedsTargets = 0x4, // given objects or, without them, a canvas selection
    };

    TLCanvasActionTargets() = default;

    // Decides the form from the widget's type. A canvas becomes the action's canvas. For the main
    // window, the action takes its current canvas and follows it: each currentCanvasChanged calls
    // `follow` (with `receiver` as the connection's context). Any other widget binds nothing.
    Binding bind(QWidget* widget, QObject* receiver, const std::function<void(TLCanvas*)>& follow);
    // The Qt parent of an action built for a widget: the parent argument, else the widget.
    static QObject* parentOr(QObject* parent, QWidget* widget);

    TLCanvas* canvas() const;
    void setCanvas(TLCanvas* canvas);

    // The objects given at construction. Setting records also sets their identifiers, in order.
    const QList<unsigned long long>& ids() const { return ids_; }
    void setIds(const QList<unsigned long long>& ids) { ids_ = ids; }
    const QList<TLObjProps*>& objects() const { return objects_; }
    void setObjects(const QList<TLObjProps*>& objects);

    // A document point; (0, 0) means none.
    QPointF point() const { return point_; }
    void setPoint(const QPointF& point) { point_ = point; }
    bool hasPoint() const { return !point_.isNull(); }

    // The given identifiers, else those of the canvas's selected objects in the canvas's order.
    QList<unsigned long long> targetIds() const;
    // The canvas records of the given objects: the records themselves when given so, else looked up
    // on the canvas (identifiers without a record are left out).
    QList<TLObjProps*> targetRecords() const;

    bool hasCanvas() const { return canvas() != nullptr; }
    // A canvas is set and it is not read-only.
    bool canvasWritable() const;
    // Given objects, or a canvas with a selection.
    bool hasTargets() const;
    // The common enablement test for the given requirements.
    bool meets(unsigned requirements) const;

    // True when an object acted on lists `actionName` among the actions it does not offer.
    bool hidesAction(const QString& actionName) const;
    // True when `record` lists `actionName` among the actions its object does not offer.
    static bool recordHidesAction(const TLObjProps* record, const QString& actionName);

    // Ends in-place text edits on the canvas; call before any change to the model.
    void endEdits() const;

    // The model objects of the identifiers in the canvas's document; identifiers that no longer
    // resolve are skipped.
    QList<TLObject*> resolve(const QList<unsigned long long>& ids) const;
    // The canvas's document, or null.
    TLDoc* document() const;
    // The super document a command's steps belong to: the canvas document's, else the active one.
    TLSuperDoc* superDocument() const;
    // A new compound step on that super document, or null without one.
    TLSuperDocCompoundOperation* newCompound() const;

    // Sets the undo text and executes the step; the super document's stack owns it from here on.
    // A null step does nothing. True when it ran without an error.
    static bool execute(TLSuperDocOperation* op, const QString& description);

    // A tooltip template with "%0" filled with the standard key's first binding in portable text.
    static QString withPortableKeys(QString text, const QKeySequence& keys);

private:
    QPointer<TLCanvas> canvas_;
    QList<unsigned long long> ids_;
    QList<TLObjProps*> objects_;
    QPointF point_;
};
