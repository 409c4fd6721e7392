// Deletes a custom transformer's definition (embedded or linked) through the gallery services, which ask
// first and make it one undoable step. Disabled while the canvas in front is read-only.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TransformerCfg;

class DeleteDefinitionTransformerAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    DeleteDefinitionTransformerAction(const QString& name, const TransformerCfg* definition, QObject* parent);
    ~DeleteDefinitionTransformerAction() override;

    bool isEmbedded() const { return embedded; }
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;

private:
    QString transformerName;
    bool embedded = false;
};
