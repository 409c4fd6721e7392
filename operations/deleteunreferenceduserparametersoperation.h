// Removes the user parameters of a document that nothing refers to any more, repeating while the
// removal frees further ones; undo brings them all back. Added as an extra step to edits that may
// leave user parameters without references, so that they go with the edit and return with its undo.
#pragma once

#include "operations/tllocaldocoperation.h"

#include <QSet>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class DeleteMultipleParameterOperation;

class DeleteUnreferencedUserParametersOperation : public TLLocalDocOperation<TLDoc>
{
public:
    explicit DeleteUnreferencedUserParametersOperation(TLDoc* doc);
    // Only the named parameters may go: an edit that could take the last reference to some parameters
    // away must not delete the stand-alone ones nothing referred to before it.
    DeleteUnreferencedUserParametersOperation(TLDoc* doc, const QStringList& candidates);
    ~DeleteUnreferencedUserParametersOperation() override;

    // The user parameters that `values` refer to and, in turn, those their values refer to: what an
    // edit that takes `values` away may leave without references.
    static QStringList candidatesReferencedBy(const GlobalParameterMgr* manager, const QStringList& values);
    // Lets the named parameters go too (a clean-up made in candidate form).
    void addCandidates(const QStringList& names);
    // Whether the last do deleted anything.
    bool deletedAny() const { return !steps_.empty(); }

    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;

    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

private:
    QStringList unreferenced(const GlobalParameterMgr* manager) const;

    std::optional<QSet<QString>> candidates_;
    // The deletion steps done by the last do, oldest first.
    std::vector<std::unique_ptr<DeleteMultipleParameterOperation>> steps_;
};

namespace util {
// Has every owner that refers to one of the named global parameters refresh its references.
void refreshParameterOwnerReferences(const GlobalParameterMgr* manager, const QList<QString>& names);
} // namespace util
