// Base of the check-mark commands applied to canvas objects (word wrap, follow attached object, sticky
// bookmark ...): the same binding, targets and set-up as TLCanvasAction, with onToggled(bool) in place
// of onTriggered(). updateState() of a concrete action usually also sets its mark, silently.
#pragma once

#include "actions/tlcanvasactiontargets.h"
#include "widgets/qzyvabstracttoggledaction.h"

class TLCanvas;

class TLCanvasToggledAction : public QZYVAbstractToggledAction
{
    Q_OBJECT

public:
    TLCanvasToggledAction(const QString& objectName, QObject* parent);
    TLCanvasToggledAction(const QString& text, const QString& objectName, QObject* parent);
    TLCanvasToggledAction(const QString& iconKey, const QString& text, const QString& objectName, QObject* parent);
    ~TLCanvasToggledAction() override;

    TLCanvas* canvas() const { return targets_.canvas(); }
    const TLCanvasActionTargets& targets() const { return targets_; }

    void updateState() override;

public Q_SLOTS:
    void changeCanvas(TLCanvas* canvas);

protected:
    TLCanvasActionTargets& editTargets() { return targets_; }
    // As TLCanvasAction's.
    bool bindWidget(QWidget* widget);
    void setRequirements(unsigned requirements) { requirements_ = requirements; }
    unsigned requirements() const { return requirements_; }
    void finishSetup(bool actsOnSomething = true);

private:
    TLCanvasActionTargets targets_;
    unsigned requirements_ = TLCanvasActionTargets::NeedsWritableCanvas | TLCanvasActionTargets::NeedsTargets;
};
