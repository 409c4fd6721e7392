#include "commands/tlinserttransformeraction.h"

#include "log/zyvnotbuilt.h"

#include <QWidget>

TLInsertTransformerAction::TLInsertTransformerAction(const QString& name, bool embedded, QWidget* parent, int version,
                                                     int component, const QPointF& point, QWidget* dialogParent)
    : QAction(name, static_cast<QObject*>(parent)),
      name_(name),
      embedded_(embedded),
      version_(version),
      component_(component),
      point_(point)
{
    Q_UNUSED(dialogParent);
    setObjectName(QStringLiteral("InsertTransformer"));
    setStatusTip(tr("Insert a new %1 transformer").arg(name));
    connect(this, &QAction::triggered, this, &TLInsertTransformerAction::onTriggered);
}

void TLInsertTransformerAction::onTriggered()
{
    ZYV_NOT_BUILT("inserting a transformer: the transformer insertion operation");
}
