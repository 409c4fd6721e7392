#include "commands/tlinserttransformeraction.h"

#include "canvas/tlcanvas.h"
#include "gallery/qzyvtgnotifier.h"
#include "operations/transformerinsertoperation.h"
#include "resources/qzyvresicon.h"
#include "telemetry/tracer.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tldoc.h"

TLInsertTransformerAction::TLInsertTransformerAction(const QString& name, bool embedded, QWidget* target, int version,
                                                     int component, const QPointF& point, QObject* parent)
    : TLInsertNodeAction(QString::fromLatin1(qzyvres::Icon::kTransformer),
                         QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")),
                         QStringLiteral("InsertTransformer"), target, point, parent),
      name_(name),
      embedded_(embedded),
      version_(version),
      component_(component)
{
    setStatusTip(tr("Insert a new %1 transformer").arg(name));
}

TLInsertTransformerAction::TLInsertTransformerAction(const QString& name, QWidget* target,
                                                     const std::optional<QList<unsigned long long>>& ids,
                                                     TLLayout::Placement placement, bool connect, bool addFlag,
                                                     QObject* parent)
    : TLInsertNodeAction(QStringLiteral("InsertTransformer"), target, parent),
      name_(name),
      ids_(ids),
      placement_(placement),
      connect_(connect),
      addFlag_(addFlag)
{
    setStatusTip(tr("Insert a new %1 transformer").arg(name));
}

NodeInsertOperation* TLInsertTransformerAction::insertOp()
{
    TLCanvas* canvas = this->canvas();
    TLDoc* doc = canvas ? canvas->document() : nullptr;
    if (!doc)
        return nullptr;
    if (QZYVTgNotifier* notifier = QZYVTgNotifier::instance())
        notifier->transformerUsed(name_);

    QList<unsigned long long> targets;
    if (ids_) {
        targets = *ids_;
    } else {
        for (const TLObjProps* record : canvas->selectedObjects()) {
            unsigned long long id = record->objectID();
            if (const auto* note = dynamic_cast<const TLAnnotationNode*>(doc->objectWithID(id))) {
                if (note->anchorID() != TLObject::INVALID_ID)
                    id = note->anchorID();
            }
            targets.append(id);
        }
    }
    return new TransformerInsertOperation(doc, name_, embedded_, version_, targets, placement_, connect_, addFlag_,
                                          QPointF(0, 0));
}

void TLInsertTransformerAction::onTriggered()
{
    TLInsertNodeAction::onTriggered();
    if (component_ == 0 || !canvas() || !canvas()->document())
        return;
    const zyv::internal::_v0::telemetry::Attributes attributes{
        {QStringLiteral("action_context_component"), component_},
        {QStringLiteral("transformer_name"), embedded_ ? QStringLiteral("Custom User Transformer") : name_}};
    if (auto tracer = getTracer())
        if (auto span = tracer->startSpan(QStringLiteral("transformer_added")))
            span->addEvent(QStringLiteral("transformer_added"), attributes);
}
