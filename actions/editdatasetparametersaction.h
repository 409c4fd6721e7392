// "Edit '<dataset>' Parameters...": opens the parameter dialog of a feature type's dataset (canvas form)
// or of a dataset named by keyword (navigator form); the dialog makes its own undo step.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

#include <QPointer>

class DatasetMgr;
class TLCanvas;
class TLMainDoc;

class EditDataSetParametersAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    EditDataSetParametersAction(TLCanvas* canvas, unsigned long long featureTypeId, QObject* parent);
    EditDataSetParametersAction(TLMainDoc* doc, const QString& keyword, QObject* parent);

    // The feature type's dataset while the identifier names one, else the keyword's.
    DatasetMgr* datasetMgr() const;
    // Enabled while the current canvas is editable.
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;

private:
    QString keyword() const;

    QString menuText_;
    unsigned long long featureTypeId_;
    TLMainDoc* doc_;
    QString keyword_;
    QPointer<TLCanvas> canvas_;
};
