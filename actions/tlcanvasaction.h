// Base of the plain commands applied to canvas objects: context-menu entries, floating-toolbar buttons,
// canvas shortcuts and the Edit commands of the main window. A concrete action's constructor calls a
// base constructor with its object name (and text and icon key where fixed), binds its canvas or widget,
// stores its objects, sets its texts and shortcut, and ends with finishSetup(), which hides the action
// when it has nothing to act on (or the object refuses it) and runs a first updateState().
//
// The default updateState() enables the action when its requirements are met (by default a canvas that
// is not read-only with a selection or given objects). The default onTriggered() takes the targets (the
// given objects, else the canvas selection), stops without any, ends in-place edits, asks
// createOperation() for one step and executes it under operationDescription() as its undo text; actions
// that need more override onTriggered() and use the same helpers.
#pragma once

#include "actions/tlcanvasactiontargets.h"
#include "widgets/qzyvabstracttriggeredaction.h"

class TLCanvas;
class TLSuperDocOperation;

class TLCanvasAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    TLCanvasAction(const QString& objectName, QObject* parent);
    TLCanvasAction(const QString& text, const QString& objectName, QObject* parent);
    TLCanvasAction(const QString& iconKey, const QString& text, const QString& objectName, QObject* parent);
    ~TLCanvasAction() override;

    TLCanvas* canvas() const { return targets_.canvas(); }
    const TLCanvasActionTargets& targets() const { return targets_; }

    void updateState() override;

public Q_SLOTS:
    // The main-window form follows the current canvas (null allowed) through this slot.
    void changeCanvas(TLCanvas* canvas);
    void onTriggered() override;

protected:
    TLCanvasActionTargets& editTargets() { return targets_; }

    // Binds the widget a constructor received: a canvas, or the main window whose current canvas the
    // action follows. Any other widget makes the action invisible; the constructor then returns at
    // once (false).
    bool bindWidget(QWidget* widget);
    void setRequirements(unsigned requirements) { requirements_ = requirements; }
    unsigned requirements() const { return requirements_; }

    // The last constructor step: invisible when `actsOnSomething` is false or when an object acted on
    // refuses this action's object name; then the first updateState().
    void finishSetup(bool actsOnSomething = true);

    // The step for the targets (identifiers of objects that still exist); null does nothing.
    virtual TLSuperDocOperation* createOperation(const QList<unsigned long long>& ids);
    // The undo text of that step.
    virtual QString operationDescription(const QList<unsigned long long>& ids) const;

private:
    TLCanvasActionTargets targets_;
    unsigned requirements_ = TLCanvasActionTargets::NeedsWritableCanvas | TLCanvasActionTargets::NeedsTargets;
};
