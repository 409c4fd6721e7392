// Inserts a transformer, named by the gallery, the quick-add popup, a canvas drop or a menu, as one
// undo step through the transformer insertion step: connected to the given objects, else to the
// canvas selection (a selected annotation stands for the object it is attached to), at the command's
// point. Each insertion from a named place of the user interface is recorded in telemetry.
#pragma once

#include "commands/tlinsertnodeaction.h"
#include "wsmodel/tllayout.h"

#include <QList>
#include <QString>

#include <optional>

class TLSubDoc;

class TLInsertTransformerAction : public TLInsertNodeAction
{
    Q_OBJECT

public:
    // From the gallery, the quick-add popup, drops and menus: the first insertion flag on, the second
    // off, no placement; `component` is the telemetry component (0 for none).
    TLInsertTransformerAction(const QString& name, bool embedded, QWidget* target, int version, int component,
                              const QPointF& point, QObject* parent);
    // Connected to the given objects with a placement beside them: not a custom transformer, newest
    // version, no telemetry.
    TLInsertTransformerAction(const QString& name, QWidget* target, const std::optional<QList<unsigned long long>>& ids,
                              TLLayout::Placement placement, bool connect, bool addFlag, QObject* parent);

    QString transformerName() const { return name_; }
    bool isEmbedded() const { return embedded_; }

    NodeInsertOperation* insertOp() override;

public Q_SLOTS:
    void onTriggered() override;

private:
    // Inserting an embedded custom transformer whose definition changed since it was embedded: asks
    // whether to upgrade it first. False when the user cancelled (or the upgrade failed).
    bool offerUpgrade(TLSubDoc* sub);

    QString name_;
    bool embedded_ = false;
    int version_ = -1;
    std::optional<QList<unsigned long long>> ids_;
    TLLayout::Placement placement_ = TLLayout::NoPlacement;
    bool connect_ = true;
    bool addFlag_ = false;
    int component_ = 0;
};
