// Removes objects of one document as one undoable step: nodes with the links at their ports, links,
// and what goes with them (the contents of collapsed bookmarks). The first do makes the changes and
// records them; undo gives every object back under its former id and in its former place (datasets
// keep their order), and selects the restored objects; redo replays the record. With smart delete the
// ports that fed the removed objects are reconnected to those they fed. The step asks nothing: the
// readers and writers it leaves without feature types stay unless its builder says they go
// (removeEmptiedDatasets), and the definitions of embedded custom transformers whose last instances it
// removes go unless its builder says they stay (keepDefinitions); a user's Delete or Cut asks first
// (actions/tldeletequestions.h). Identifiers that name nothing (objects already gone) are skipped;
// nothing left to remove makes a no-op.
// Readers stop listing the removed feature types among those to read (in their own value or in the
// user parameter it refers to), and dynamic writers stop taking their schema from removed readers.
#pragma once

#include "operations/tlrecordedoperation.h"
#include "operations/tloperationhelper.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>

class TLDoc;
class TLMainDoc;
class TLObject;
class DynamicSchemaUpdateOperation;
class SmartDeleteOperation;

class ObjectDeleteOperation : public TLRecordedOperation
{
    Q_OBJECT

public:
    // `smartDelete`: reconnect around the removed network nodes.
    ObjectDeleteOperation(TLDoc* doc, const QList<unsigned long long>& ids, bool smartDelete);
    ObjectDeleteOperation(TLDoc* doc, const QList<TLObject*>& objects, bool smartDelete);
    // The dataset form: removes whole readers and writers (with their feature types) and the objects
    // given, reconnecting around removed network nodes, without asking anything.
    ObjectDeleteOperation(TLMainDoc* doc, const QList<TLObject*>& objects, const QList<QString>& datasetKeywords);
    ~ObjectDeleteOperation() override;

    // Datasets that got new keywords since the step was built (old keyword to new one).
    void updateKeywordsToDelete(const QHash<QString, QString>& renames);

    // The ids to remove: the caller's, then the contents of collapsed bookmarks.
    const QList<unsigned long long>& ids() const { return ids_; }
    // Readers and writers that the step removed with their last feature types.
    const QList<QString>& datasetKeywords() const { return datasetKeywords_; }
    // Embedded custom transformers whose last instances the step removes, and whose definitions go too.
    const QList<QString>& definitionsToDrop() const { return definitionsToDrop_; }
    // The definitions stay (the user said so before the step ran).
    void keepDefinitions() { definitionsToDrop_.clear(); }
    // The readers and writers whose every feature type the step removes, by keyword.
    const QList<QString>& datasetsEmptied() const { return datasetsEmptied_; }
    // Whether the first do removes the readers and writers it leaves without feature types too.
    void setRemoveEmptiedDatasets(bool remove) { removeEmptied_ = remove; }
    // Whether the removed objects had links leaving or entering them.
    bool affectsNetworkAttributes() const { return crossesBoundary_; }
    bool affectsCacheState() const override { return true; }
    const SmartDeleteOperation* smartStep() const { return smartStep_.get(); }
    // Made by the first do that removes readers: their keywords leave dynamic writers' schema sources.
    const DynamicSchemaUpdateOperation* schemaStep() const { return schemaStep_.get(); }

    void undoOperation() override;

protected:
    bool record() override;

private:
    void init(TLDoc* doc, QList<TLObject*> objects);
    // The objects, then the contents of the collapsed bookmarks among them.
    static QList<TLObject*> withCollapsedContents(QList<TLObject*> objects);
    // Records what the removal of the objects takes: ids, smart step, whether links cross the
    // border. False when there is nothing to remove.
    bool initObjects(TLDoc* doc, const QList<TLObject*>& objects);

    QString docTitle_;
    QList<unsigned long long> ids_;
    QList<QString> datasetKeywords_;
    QList<QString> definitionsToDrop_;
    QList<QString> datasetsEmptied_;
    QSet<QString> touchedDatasets_;
    // Reader keyword to the names of its source feature types that the step removes.
    QHash<QString, QList<QString>> readerFeatureTypesRemoved_;
    // The attribute links of the feature links that stay: attributes that go with a removed node may
    // take them along, and the undo puts them back.
    TLOperationHelper objectInfo_;
    std::unique_ptr<DynamicSchemaUpdateOperation> schemaStep_;
    std::unique_ptr<SmartDeleteOperation> smartStep_;
    bool smartDelete_ = false;
    bool removeEmptied_ = false;
    bool crossesBoundary_ = false;
};
