// Records the addition of a reader or writer whose objects the caller has already put into the
// document (a dataset read in, feature types imported or added). Pushing the step runs nothing; undo
// removes the dataset with its objects, redo brings them back under the same ids. On a canvas the new
// objects are aligned on the side of their dataset (except those named in keepPositions) and
// selected. Each object may also be copied onto destination writers, each copy fed from it.
#pragma once

#include "wsmodel/tldocoperation.h"
#include "wsmodel/tlmaindoc.h"

#include <QList>
#include <QSet>
#include <QString>

#include <memory>

class DatasetDeleteOperation;
class TLObject;

class DatasetAddOperation : public TLDocOperation<TLMainDoc>
{
    Q_OBJECT

public:
    DatasetAddOperation(TLMainDoc* doc, const QList<TLObject*>& objects, const QString& keyword,
                        const QList<QString>& destinations, const QSet<QString>& keepPositions);
    ~DatasetAddOperation() override;

    bool getAutoExecute() const override { return false; }
    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return true; }
    void doOperation(TLMainDoc* doc) override;
    void undoOperation(TLMainDoc* doc) override;
    using TLDocOperation<TLMainDoc>::doOperation;
    using TLDocOperation<TLMainDoc>::undoOperation;

    // Whether undoing the addition also removes user parameters only the dataset referred to.
    void setRemoveUnreferencedParameters(bool remove);
    bool removeUnreferencedParameters() const;
    // The copies made on destination writers, in object then destination order.
    int duplicateCount() const { return int(duplicates_.size()); }

private:
    std::unique_ptr<DatasetDeleteOperation> deletion_;
    std::vector<std::unique_ptr<TLSuperDocOperation>> duplicates_;
};
