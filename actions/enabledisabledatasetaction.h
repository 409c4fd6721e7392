// "Disable '<dataset>'" / "Enable '<dataset>'": checked while the dataset is disabled; toggling it
// switches the dataset as one undo step.
#pragma once

#include "widgets/qzyvabstracttoggledaction.h"

class TLMainDoc;

class EnableDisableDatasetAction : public QZYVAbstractToggledAction
{
    Q_OBJECT

public:
    EnableDisableDatasetAction(TLMainDoc* doc, const QString& keyword, QObject* parent);

    void onToggled(bool checked) override;

private:
    TLMainDoc* doc_;
    QString keyword_;
};
