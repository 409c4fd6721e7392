// "Disable '<dataset>'" / "Enable '<dataset>'": switches a reader or writer with its feature types as one
// undo step. Outside a menu it is a check action, checked while the dataset is disabled; in a menu a
// plain item whose text says what it does. Disabling a reader that writer feature types take their
// schema from asks first. A dataset served by a data-virtualization item is not switched.
#pragma once

#include "widgets/qzyvabstracttoggledaction.h"

class TLMainDoc;

class EnableDisableDatasetAction : public QZYVAbstractToggledAction
{
    Q_OBJECT

public:
    EnableDisableDatasetAction(TLMainDoc* doc, const QString& keyword, QObject* parent);
    // Follows the dataset of a feature type (its keyword is read again on each update).
    EnableDisableDatasetAction(TLMainDoc* doc, unsigned long long objectId, QObject* parent);

    QString keyword() const { return keyword_; }

    void updateState() override;
    void onToggled(bool checked) override;

private:
    void finishSetup(QObject* parent);

    TLMainDoc* doc_;
    QString keyword_;
    unsigned long long objectId_;
};
