// Enables or disables a dataset as one undoable step, optionally with its feature types. Disabling
// with feature types remembers which feature types were enabled; enabling restores exactly those
// (a feature type added since comes back enabled).
#pragma once

#include "wsmodel/tldocoperation.h"
#include "wsmodel/tlmaindoc.h"

#include <QHash>

class DatasetEnableOperation : public TLDocOperation<TLMainDoc>
{
    Q_OBJECT

public:
    DatasetEnableOperation(TLMainDoc* doc, const QString& keyword, bool enable, bool withFeatureTypes);
    ~DatasetEnableOperation() override;

    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return false; }
    void doOperation(TLMainDoc* doc) override;
    void undoOperation(TLMainDoc* doc) override;
    using TLDocOperation<TLMainDoc>::doOperation;
    using TLDocOperation<TLMainDoc>::undoOperation;

    // Sets every feature type of the dataset: disabled, or back to the state it had before the last
    // disabling (enabled when it was not there then).
    void enableDisableRecordNodes(TLMainDoc* doc, bool enable);

private:
    void setEnabled(TLMainDoc* doc, bool enable);

    bool enable_;
    bool withFeatureTypes_;
    QString keyword_;
    QHash<QString, bool> states_;
};
