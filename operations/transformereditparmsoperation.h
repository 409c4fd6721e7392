// Edits one transformer's parameters as one undoable step: the transformer's last-edit build becomes
// the current build and its parameters count as edited, its input and output ports are renamed by the two tables (old name to new), then
// the new values and the further values are set (through the configuration when asked, else through
// the node) and the node is refreshed. Undo restores the build, renames the ports back and sets the
// old values and the earlier edited mark.
#pragma once

#include "wsmodel/nodeoperation.h"
#include "wsmodel/tltransformernode.h"

#include <QHash>
#include <QString>

class TransformerEditParmsOperation : public NodeOperation<TLTransformerNode>
{
public:
    TransformerEditParmsOperation(TLTransformerNode* node, const QHash<QString, QString>& oldValues,
                                  const QHash<QString, QString>& newValues,
                                  const QHash<QString, QString>& furtherValues,
                                  const QHash<QString, QString>& inputRenames,
                                  const QHash<QString, QString>& outputRenames, bool throughCfg);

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

    QHash<QString, QString> oldValues_;
    QHash<QString, QString> newValues_;
    QHash<QString, QString> furtherValues_;
    QHash<QString, QString> inputRenames_;
    QHash<QString, QString> outputRenames_;
    bool throughCfg_ = false;
    int oldBuild_ = 0;
    bool oldEdited_ = false;
};
