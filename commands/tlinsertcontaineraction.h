// Base of the bookmark and loop insertion commands: the container is made around the given objects
// (or the canvas selection, when the command uses it) and what is attached to them, grown from their
// bounding box by the theme's spacings, and placed at the box's corner; with no members it is an empty
// container at the command's point. Every trigger starts again from the point given at construction.
#pragma once

#include "commands/tlinsertnodeaction.h"

#include <QList>
#include <QSet>
#include <QSizeF>

class TLInsertContainerAction : public TLInsertNodeAction
{
    Q_OBJECT

public:
    TLInsertContainerAction(const QString& iconKey, const QString& text, const QString& identifier, QWidget* target,
                            const QPointF& point, const QSet<unsigned long long>& ids, bool useSelection,
                            QObject* parent);

    NodeInsertOperation* insertOp() override;
    virtual NodeInsertOperation* createContainerOp(const QList<unsigned long long>& ids, const QSizeF& size) = 0;
    virtual double horizontalSpacingMultiplier() const { return 0.5; }
    virtual double verticalSpacingMultiplier() const { return 1.0; }

public Q_SLOTS:
    void onTriggered() override;

private:
    QSet<unsigned long long> ids_;
    bool useSelection_;
};
