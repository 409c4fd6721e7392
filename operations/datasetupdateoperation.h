// Replaces a reader or writer by a freshly read one while carrying over what the user set up: the
// dataset's enabled state, place in the list and parameter values with their user-parameter links
// (DatasetCfg), and, for each feature type that comes back under the same name, its position, size,
// state, links, annotations, breakpoints and attribute settings (RecordNodeCfg).
//
// Re-read mode (replaceFeatureTypes, or a reader with replaceReaderFeatureTypes): the old feature types
// are snapshotted and removed with the old dataset when the step is built; the new ones that the
// read-in makes get the snapshot of their namesake. Keep mode: the existing feature types move over to
// the new dataset and only the dataset header is replaced.
//
// The caller builds the step, reads the new dataset in, calls processAddedDataset once and pushes the
// step, which runs nothing when pushed; undo and redo restore the before and after states exactly
// (objects under the same ids). User parameters that only the old dataset referred to survive.
#pragma once

#include "operations/datasetcfg.h"

#include "wsmodel/tldocoperation.h"
#include "wsmodel/tlmodeljournal.h"
#include "wsmodel/tlmaindoc.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

class DatasetAddOperation;
class DatasetDeleteOperation;
class ObjectDeleteOperation;
class RecordNodeCfg;
class TLObject;

class DatasetUpdateOperation : public TLDocOperation<TLMainDoc>
{
    Q_OBJECT

public:
    DatasetUpdateOperation(TLMainDoc* doc, const QString& keyword, bool replaceFeatureTypes,
                           bool replaceReaderFeatureTypes);
    ~DatasetUpdateOperation() override;

    // Called once, after the new dataset was read in; `objects` are its new objects.
    void processAddedDataset(TLMainDoc* doc, const QString& newKeyword, const QList<TLObject*>& objects,
                             DatasetCfg::ValuesToUse valuesToUse);

    const QString& keyword() const { return oldKeyword_; }
    const QString& addedKeyword() const { return newKeyword_; }
    bool wasReader() const { return reader_; }
    bool rereadMode() const { return replaceFeatureTypes_ || (reader_ && replaceReaderFeatureTypes_); }

    bool getAutoExecute() const override { return false; }
    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return true; }
    void doOperation(TLMainDoc* doc) override;
    void undoOperation(TLMainDoc* doc) override;
    using TLDocOperation<TLMainDoc>::doOperation;
    using TLDocOperation<TLMainDoc>::undoOperation;

private:
    static void restorePrimaryReader(TLMainDoc* doc, const QString& keyword);
    // The settings, primary reader and after snapshot of the new dataset.
    void finishProcessing(TLMainDoc* doc, const QString& newKeyword, DatasetCfg::ValuesToUse valuesToUse);

    bool reader_ = false;
    bool replaceFeatureTypes_ = false;
    QString oldKeyword_;
    DatasetCfg before_;
    bool replaceReaderFeatureTypes_ = false;
    std::unique_ptr<DatasetDeleteOperation> deletion_;
    QHash<QString, std::shared_ptr<RecordNodeCfg>> snapshots_;
    QString newKeyword_;
    std::unique_ptr<DatasetCfg> after_;
    std::unique_ptr<DatasetAddOperation> addition_;
    // Re-read mode: the annotations the snapshots re-created, removed before the addition's undo.
    std::unique_ptr<ObjectDeleteOperation> annotations_;
    // Keep mode: the moves of the feature types, the removal of the old header and the settings put back,
    // as recorded when processAddedDataset made them.
    TLModelJournal keepJournal_;
    // The primary reader before the update and after it (the new dataset when the old one was it).
    QString primaryBefore_;
    QString primaryAfter_;
    // Set once processAddedDataset made its change; undo makes the next do a redo.
    bool processed_ = false;
    bool undone_ = false;
};
