// Inserts annotations. Without objects (the canvas's Ctrl+K, the toolbar, the empty-canvas menu) it
// inserts one free annotation, else it attaches a new annotation to the chosen object; with several
// objects it attaches a new annotation to each attachable one, or, when exactly one of them is
// attachable, attaches the chosen annotations to it. Hidden connections are left out. When annotations
// are switched off in the view, the same step switches them on.
#pragma once

#include "actions/tlcanvasaction.h"
#include "commands/iaddtotoolbaraction.h"

#include <QSizeF>

class TLSuperDocView;

class AddAnnotationNodeAction : public TLCanvasAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    // The toolbar form: follows the view's current canvas (and, with the main window as parent, the
    // view the window shows).
    AddAnnotationNodeAction(TLSuperDocView* view, QObject* parent);
    // The node and connection menus: attaches to the objects; `anchorPosition` is the fraction along a
    // clicked connection (negative: none).
    AddAnnotationNodeAction(TLCanvas* canvas, const QList<TLObjProps*>& objects, double anchorPosition, QObject* parent);
    // The canvas's Ctrl+K and the empty-canvas menu (at `point`, document coordinates; (0, 0) for none).
    AddAnnotationNodeAction(TLCanvas* canvas, bool ignoreSelection, const QPointF& point, QObject* parent);

    void updateState() override;

    // One step that adds the annotation(s) for `objects` (none: a free annotation with `text` at `point`)
    // on the canvas's document; always executed. `anchorPosition` as for the menus.
    static void addAnnotation(const QList<TLObjProps*>& objects, const QString& text, TLCanvas* canvas,
                              const QPointF& point, const double& anchorPosition);

    // How a free annotation that arrives with its text is made.
    struct FreeText
    {
        // Its size in document units (negative: sized as the user's).
        QSizeF size{-1, -1};
        // Whether its text opens for editing in place.
        bool openForEditing = true;
    };
    static void addAnnotation(const QList<TLObjProps*>& objects, const QString& text, TLCanvas* canvas,
                              const QPointF& point, const double& anchorPosition, const FreeText& free);

public Q_SLOTS:
    void onTriggered() override;

private:
    void initializeConstructor();

    bool ignoreSelection_ = false;
    double anchorPosition_ = -1;
};
