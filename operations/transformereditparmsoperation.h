// Edits one transformer's parameters as one undoable step: the transformer's last-edit build becomes
// the current build and its parameters count as edited, its input and output ports are renamed by the
// two tables (old name to new), then the new values and the extra values are set (straight into the
// configuration when `direct`, else through the node) and the node is refreshed. Undo restores the
// build, renames the ports back, sets the old values and the earlier edited mark, and gives back the
// links that the refresh took with ports the edit removed (the step keeps the document's links from
// when it was built).
#pragma once

#include "operations/tloperationhelper.h"
#include "wsmodel/nodeoperation.h"
#include "wsmodel/tltransformernode.h"

#include <QHash>
#include <QString>

class TransformerEditParmsOperation : public NodeOperation<TLTransformerNode>
{
public:
    TransformerEditParmsOperation(TLTransformerNode* node, const QHash<QString, QString>& oldValues,
                                  const QHash<QString, QString>& newValues,
                                  const QHash<QString, QString>& extraValues,
                                  const QHash<QString, QString>& renamedInputs,
                                  const QHash<QString, QString>& renamedOutputs, bool direct);

    // New values change what the transformer computes: its caches and those downstream of it are
    // read again (stale) after the step and after its undo.
    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return true; }
    bool affectsObjectIndex() const override { return true; }
    void doOperation(TLTransformerNode* node) override;
    void undoOperation(TLTransformerNode* node) override;
    using NodeOperation<TLTransformerNode>::doOperation;
    using NodeOperation<TLTransformerNode>::undoOperation;

    int previousBuild() const { return oldBuild_; }

private:
    void setValues(TLTransformerNode* node, const QHash<QString, QString>& values);
    static void renamePorts(TLTransformerNode* node, const QHash<QString, QString>& renames,
                            TLObjProps::PortType side, bool back);

    QHash<QString, QString> extraValues_;
    QHash<QString, QString> oldValues_;
    QHash<QString, QString> newValues_;
    TLOperationHelper objectInfo_;
    bool direct_ = false;
    QHash<QString, QString> renamedOutputs_;
    QHash<QString, QString> renamedInputs_;
    int oldBuild_ = 0;
    bool oldEdited_ = false;
};
