// Enables or disables objects (transformers, feature types, links, breakpoints and the rest) as one
// undoable step; undo gives each object, and each dataset the step touched, the state it had.
// Objects that are gone are passed over. A reader's or writer's feature types carry the dataset: it
// is enabled with one of them and disabled with the last one, unless the step's builder said it stays
// (keepDatasetEnabled: a reader that writer feature types take their schema from, whose question was
// answered No; document/tlenabledisablequestions.h asks). The step asks nothing. The first do decides;
// redo repeats that decision.
#pragma once

#include "wsmodel/tldocoperation.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

class TLMainDoc;
class TLRecordNode;

class TLEnableDisableObjectOperation : public TLDocOperation<TLDoc>
{
    Q_OBJECT

public:
    TLEnableDisableObjectOperation(TLDoc* doc, const QList<unsigned long long>& ids, bool enable);
    TLEnableDisableObjectOperation(TLDoc* doc, unsigned long long id, bool enable);

    bool enable() const { return enable_; }
    const QList<unsigned long long>& objectIds() const { return ids_; }
    // The readers and writers whose last enabled feature types a disabling step disables, by keyword,
    // in the order of the step's objects (worked out when the step is built).
    const QList<QString>& datasetsDisabled() const { return datasetsDisabled_; }
    // Works datasetsDisabled out again for a step that runs after these feature types were enabled.
    void assumeEnabled(const QSet<unsigned long long>& ids);
    // The dataset stays enabled although the step disables its last feature types.
    void keepDatasetEnabled(const QString& keyword) { keptEnabled_.append(keyword); }

    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return false; }
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    void doOperation(TLObject* object);
    void undoOperation(TLObject* object);

    // The dataset rule for a feature type that was just enabled or disabled.
    void enableDisableRecordNode(const TLRecordNode* node, bool enable);
    // Writer keyword to the names of its feature types that take their schema from the reader.
    static QHash<QString, QList<QString>> featureTypesWhereReaderUsedAsSchemaSource(const TLMainDoc* doc,
                                                                                  const QString& keyword);
    // The key under which the information box remembers that the user skips it.
    static const QString kSkipDisablingDatasetKey;

private:
    void findDatasetsDisabled(TLDoc* doc, const QSet<unsigned long long>& enabled);

    QList<unsigned long long> ids_;
    bool enable_;
    QHash<unsigned long long, bool> old_;
    // Datasets the first do enabled or disabled: keyword to the state before and after.
    QHash<QString, QPair<bool, bool>> datasets_;
    QList<QString> datasetsDisabled_;
    QList<QString> keptEnabled_;
};
