#include "actions/tlcanvastoggledaction.h"

#include "canvas/tlcanvas.h"

TLCanvasToggledAction::TLCanvasToggledAction(const QString& objectName, QObject* parent)
    : QZYVAbstractToggledAction(objectName, parent)
{ }

TLCanvasToggledAction::TLCanvasToggledAction(const QString& text, const QString& objectName, QObject* parent)
    : QZYVAbstractToggledAction(text, objectName, parent)
{ }

TLCanvasToggledAction::TLCanvasToggledAction(const QString& iconKey, const QString& text, const QString& objectName,
                                             QObject* parent)
    : QZYVAbstractToggledAction(iconKey, text, objectName, parent)
{ }

TLCanvasToggledAction::~TLCanvasToggledAction() = default;

bool TLCanvasToggledAction::bindWidget(QWidget* widget)
{
    const auto binding = targets_.bind(widget, this, [this](TLCanvas* canvas) { changeCanvas(canvas); });
    if (binding != TLCanvasActionTargets::Binding::Foreign)
        return true;
    setVisible(false);
    return false;
}

void TLCanvasToggledAction::finishSetup(bool actsOnSomething)
{
    if (!actsOnSomething || targets_.hidesAction(objectName()))
        setVisible(false);
    updateState();
}

void TLCanvasToggledAction::changeCanvas(TLCanvas* canvas)
{
    targets_.setCanvas(canvas);
    updateState();
}

void TLCanvasToggledAction::updateState()
{
    setEnabled(targets_.meets(requirements_));
}

#include "moc_tlcanvastoggledaction.cpp"
