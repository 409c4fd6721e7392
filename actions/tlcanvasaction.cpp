#include "actions/tlcanvasaction.h"

#include "canvas/tlcanvas.h"
#include "wsmodel/tlobject.h"
#include "wsmodel/tlsuperdocoperation.h"

TLCanvasAction::TLCanvasAction(const QString& objectName, QObject* parent)
    : QZYVAbstractTriggeredAction(objectName, parent)
{ }

TLCanvasAction::TLCanvasAction(const QString& text, const QString& objectName, QObject* parent)
    : QZYVAbstractTriggeredAction(text, objectName, parent)
{ }

TLCanvasAction::TLCanvasAction(const QString& iconKey, const QString& text, const QString& objectName, QObject* parent)
    : QZYVAbstractTriggeredAction(iconKey, text, objectName, parent)
{ }

TLCanvasAction::~TLCanvasAction() = default;

bool TLCanvasAction::bindWidget(QWidget* widget)
{
    const auto binding = targets_.bind(widget, this, [this](TLCanvas* canvas) { changeCanvas(canvas); });
    if (binding != TLCanvasActionTargets::Binding::Foreign)
        return true;
    setVisible(false);
    return false;
}

void TLCanvasAction::finishSetup(bool actsOnSomething)
{
    if (!actsOnSomething || targets_.hidesAction(objectName()))
        setVisible(false);
    updateState();
}

void TLCanvasAction::changeCanvas(TLCanvas* canvas)
{
    targets_.setCanvas(canvas);
    updateState();
}

void TLCanvasAction::updateState()
{
    setEnabled(targets_.meets(requirements_));
}

void TLCanvasAction::onTriggered()
{
    const QList<unsigned long long> ids = targets_.targetIds();
    if (ids.isEmpty())
        return;
    targets_.endEdits();
    QList<unsigned long long> existing;
    for (const TLObject* object : targets_.resolve(ids))
        existing.append(object->id());
    if (existing.isEmpty())
        return;
    TLCanvasActionTargets::execute(createOperation(existing), operationDescription(existing));
}

TLSuperDocOperation* TLCanvasAction::createOperation(const QList<unsigned long long>& ids)
{
    Q_UNUSED(ids);
    return nullptr;
}

QString TLCanvasAction::operationDescription(const QList<unsigned long long>& ids) const
{
    Q_UNUSED(ids);
    return toolbarText();
}

#include "moc_tlcanvasaction.cpp"
