// Pastes a workspace clip into a document at a point as one undoable step. The load is the
// duplication's; the paste then reconciles what the clip brings with what the document holds: the
// dataset header lines and user parameters of the clip, datasets merged into existing ones or
// updated from pasted ones, existing nodes that pasted ones replace (their links and the annotations
// attached to them move to the replacement), links whose enabled state the load changed, and custom-transformer definitions that
// came with the clip. Every part is a kept sub-step or a recorded value, so that redo repeats it and
// undo takes it back.
#pragma once

#include "objectduplicateoperation.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class DatasetUpdateOperation;
class DeleteMultipleParameterOperation;
class CommentAttachDetachOperation;
class LinkReconnectOperation;
class TLMainDoc;
class ObjectDeleteOperation;
class TLMultiParameterEditOperation;
class TLObjectRenameOperation;
class TLSuperDocCompoundOperation;
class UserParamEditDefinitionOperation;

class PasteOperation : public ObjectDuplicateOperation
{
public:
    // Suffix of the name an existing object takes while a pasted one replaces it.
    static const QString kRenameSuffix;

    PasteOperation(TLDoc* doc, const QByteArray& clip, const QByteArray& header, const QPointF& position);
    ~PasteOperation() override;

    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    using ObjectDuplicateOperation::doOperation;
    using ObjectDuplicateOperation::undoOperation;
    void renameObject(TLDoc* doc, unsigned long long id) override;

    // Clip id to the id of its copy, for links and nodes.
    QHash<unsigned long long, unsigned long long> getObjMapping() const { return makeObjDict(); }

    // Appends the header's lines to `lines` and records the renames of clashing dataset macros.
    void processPastedHeaderLines(QList<QString>& lines, TLDoc* doc);

    const QList<QString>& addedDefinitions() const { return addedDefinitions_; }
    const QStringList& keptParameters() const { return keptParameters_; }
    const QHash<QString, QString>& macroRenames() const { return macroRenames_; }
    const QHash<QString, QString>& keywordRenames() const { return keywordRenames_; }
    const QSet<QString>& addedKeywords() const { return addedKeywords_; }

private:
    void buildReplacedNodeOps(TLDoc* doc);
    void relinkReplacedNode(TLDoc* doc, unsigned long long existing, unsigned long long pasted);
    void cleanUpParameters(TLDoc* doc, const QSet<QString>& before, const QHash<QString, int>& membersBefore);
    void setModifyDatasetEnableProperty(TLMainDoc* main, const QString& keyword) const;
    void updatePortConnectedParameters(TLDoc* doc) const;

    QByteArray header_;
    QList<QString> addedDefinitions_;
    std::unique_ptr<ObjectDeleteOperation> objectDeletion_;
    std::unique_ptr<ObjectDeleteOperation> mergedDatasetDeletion_;
    std::unique_ptr<DeleteMultipleParameterOperation> parameterDeletion_;
    std::vector<std::unique_ptr<DatasetUpdateOperation>> datasetUpdates_;
    std::unique_ptr<UserParamEditDefinitionOperation> definitionEdit_;
    std::unique_ptr<TLSuperDocCompoundOperation> parameterMoves_;
    std::unique_ptr<TLMultiParameterEditOperation> managerValueEdit_;
    std::unique_ptr<TLMultiParameterEditOperation> documentValueEdit_;
    std::unique_ptr<TLSuperDocCompoundOperation> emptyGroupDeletion_;
    std::vector<std::unique_ptr<TLObjectRenameOperation>> renames_;
    std::vector<std::unique_ptr<LinkReconnectOperation>> reconnections_;
    // The annotations attached to a replaced node, attached to its replacement instead.
    std::vector<std::unique_ptr<CommentAttachDetachOperation>> reanchors_;
    bool replacedNodeOpsBuilt_ = false;
    std::optional<QHash<QString, bool>> datasetEnabledStates_;
    // The user parameters before the first do: groups among them are the user's own.
    std::optional<QSet<QString>> parametersBefore_;
    // The main document's header lines before the first do, given back on undo.
    std::optional<QStringList> headerBefore_;
};

// Deletes the groups among `groups` that hold no parameter, repeating while a deletion empties
// another; undoable (the deletions are the returned step's, already done) or direct.
TLSuperDocCompoundOperation* deleteAllEmptyUserParameterGroups(QList<QString> groups, TLDoc* doc, bool undoable);
