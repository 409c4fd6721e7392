// Replaces a dataset of the main document by a newly loaded one as one undoable
// step: the new dataset takes the old one's place in the dataset order and the
// old keyword goes. Feature types of the old dataset either move to the new
// one, or, when they are to be replaced (a reader whose feature types are
// updated, or a writer whose feature types are replaced), give way to the new
// dataset's same-named feature types, which take over their place and settings
// as the caller asks. The first do makes the changes and records them; undo and
// redo replay the record.
#pragma once

#include "wsmodel/tldocoperation.h"
#include "wsmodel/tlmaindoc.h"

#include <QList>
#include <QString>

#include <memory>

class TLObject;
class TLRecordedOperation;

// What a dataset's new feature types take over from the same-named ones they
// replace.
struct DatasetCfg
{
    enum ValuesToUse : int {
        OldValues = 0, // place, enabled state and settings of the old feature type
        OldPlace = 1, // its place only
        NewValues = 2, // nothing: the new feature types keep their own values
    };
};

class DatasetUpdateOperation : public TLDocOperation<TLMainDoc>
{
public:
    DatasetUpdateOperation(TLMainDoc* doc, const QString& keyword, bool replaceWriterFeatureTypes,
                           bool updateFeatureTypes);
    ~DatasetUpdateOperation() override;

    // The newly loaded dataset and the feature types it brought; `use` says what
    // they take over from the replaced ones.
    void processAddedDataset(TLMainDoc* doc, const QString& addedKeyword, const QList<TLObject*>& objects,
                             DatasetCfg::ValuesToUse use);

    // The dataset replaced, and the keyword the dataset has after the update.
    const QString& keyword() const { return keyword_; }
    const QString& addedKeyword() const { return addedKeyword_; }
    bool wasReader() const { return reader_; }

    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return true; }
    void doOperation(TLMainDoc* doc) override;
    void undoOperation(TLMainDoc* doc) override;
    using TLDocOperation<TLMainDoc>::doOperation;
    using TLDocOperation<TLMainDoc>::undoOperation;

private:
    bool replace(TLMainDoc* doc);

    QString keyword_;
    QString addedKeyword_;
    bool reader_ = false;
    bool replaceWriterFeatureTypes_ = false;
    bool updateFeatureTypes_ = false;
    // The old feature types to replace, by id, when the flags ask for it.
    QList<unsigned long long> featureTypesToReplace_;
    QList<unsigned long long> addedObjects_;
    DatasetCfg::ValuesToUse use_ = DatasetCfg::OldValues;
    // The replacement as the first do made it, replayed by undo and redo.
    std::unique_ptr<TLRecordedOperation> step_;
};
