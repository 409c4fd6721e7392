// "Auto Connect...": connects every output of one transformer of the main workspace to the feature
// types of a writer chosen in the AutoConnect dialog, matching them by name. An output already leading
// to the writer's feature type of its name (directly or through other nodes) is left alone; one without
// a feature type of its name on the writer gets a new one, copied from a feature type of that name
// elsewhere in the workspace, else from the dialog's template. All of it is one undo step. Built by the
// node menu for a single transformer; a transformer inside a custom transformer does nothing.
#pragma once

#include "actions/tlcanvasaction.h"

class TLRecordNode;
class TLSuperDocCompoundOperation;
class TLTransformerNode;

class AutoConnectTransformerAction : public TLCanvasAction
{
    Q_OBJECT

public:
    AutoConnectTransformerAction(TLCanvas* canvas, unsigned long long nodeId, QObject* parent);

    // The transformer acted on, looked up again (null when it is gone or not a transformer).
    TLTransformerNode* node() const;

    // Adds to `into` the steps that connect the transformer's outputs to the writer `writerKey`,
    // creating missing feature types from `clone` (null: none); answers how many it added.
    static int addConnections(TLSuperDocCompoundOperation* into, TLTransformerNode* transformer, const QString& writerKey,
                              const TLRecordNode* clone);

public Q_SLOTS:
    void onTriggered() override;

private:
    unsigned long long nodeId_ = 0;
};
