// Copies objects into a document through a workspace clip as one undoable step: built on ids it
// duplicates them in their own document, each copy at its original's place plus (50, -50); built
// on a clip and a point it is the base of the paste. The first do learns which clip id became which
// new id, so that redo gives every copy the same id (and persistent id) again and undo deletes
// exactly the copies. The clip's text is read once, on the first do; redo loads from that reading.
#pragma once

#include "wsmodel/tldocoperation.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/zqwloader.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class ObjectDuplicateOperation : public TLDocOperation<TLDoc>
{
public:
    struct MergeModifiedDataset
    {
        QString keyword;
        QString addedKeyword;
        bool operator==(const MergeModifiedDataset&) const = default;
    };

    // Repeated pastes of one clip at one point step by this, nine times, then start over.
    static const QPointF kIncrementalOffset;

    ObjectDuplicateOperation(TLDoc* doc, const QList<unsigned long long>& ids);
    ObjectDuplicateOperation(TLDoc* doc, const QByteArray& clip, const QPointF& position);
    ~ObjectDuplicateOperation() override;

    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return true; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;
    // Called by the loader for an existing object that a pasted one replaces.
    virtual void renameObject(TLDoc* doc, unsigned long long id);

    // Clip id to the id of its copy, links and nodes together.
    QHash<unsigned long long, unsigned long long> makeObjDict() const;

    void setClipFormat(zqw::Format format)
    {
        clipFormat_ = format;
        parsedClip_.reset();
        parsed_ = false;
    }
    zqw::Format clipFormat() const { return clipFormat_; }
    const QByteArray& clip() const { return clip_; }
    QPointF position() const { return position_; }

    // The process-wide repeat state (tests start from a known state).
    static void resetRepeatOffset();

protected:
    QHash<unsigned long long, unsigned long long> nodeMap_;
    QHash<unsigned long long, unsigned long long> linkMap_;
    QHash<QString, QString> keywordRenames_;
    QSet<QString> addedKeywords_;
    QHash<QString, QString> macroRenames_;
    QByteArray clip_;
    QHash<unsigned long long, unsigned long long> replacedNodes_;
    QList<unsigned long long> objectsToDelete_;
    QStringList keptParameters_;
    QStringList parametersToDelete_;
    QList<QPair<TLParameterDef, QString>> parameterDefinitions_;
    QHash<QString, QString> managerValues_;
    QHash<QString, QString> documentValues_;
    bool paste_ = false;
    QStringList mergedDatasets_;
    QList<MergeModifiedDataset> modifiedDatasets_;
    QList<ZQWLoader::ModifiedLink> modifiedLinks_;
    bool positionIsOffset_ = true;
    zqw::Format clipFormat_ = zqw::XML;
    QPointF position_;

private:
    bool learnt_ = false;
    // The clip's element tree (null for an empty clip), read on the first do.
    std::shared_ptr<const ZQWElement> parsedClip_;
    bool parsed_ = false;
};
