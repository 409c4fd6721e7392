// "Edit Feature Types to Read Definition...": edits a user parameter that holds a reader's feature types
// to read, through the workspace's user-parameter dialog.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLDoc;

class EditFeatureTypesDefinitionAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    EditFeatureTypesDefinitionAction(TLDoc* doc, const QString& name, QObject* parent);

    void updateState() override;
    void onTriggered() override;

private:
    QString name_;
    TLDoc* doc_;
};
