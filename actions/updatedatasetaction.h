// "Update Reader..." / "Update Writer...": reads a dataset again from its source through the document
// controller. Without a keyword it asks for the dataset first; feature types in a collapsed bookmark
// are left alone after the user agrees; a data-virtualization dataset is downloaded first (and its
// update asks nothing, so its texts carry no ellipsis). beginUpdate() and endUpdate() follow the
// translation the update runs, from the trigger until the first report that none runs.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class UpdateDatasetAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    UpdateDatasetAction(bool reader, const QString& keyword, QObject* parent);

    bool isReader() const { return reader_; }
    QString keyword() const { return keyword_; }

    void updateState() override;
    void onTriggered() override;

Q_SIGNALS:
    void beginUpdate();
    void endUpdate();

private Q_SLOTS:
    void onTranslationStateChanged();

private:
    bool reader_;
    QString keyword_;
    QMetaObject::Connection translationState_;
};
