// Replaces a feature link by a tunnel as one undoable step: a "Junction" linked from the link's
// source port and one linked to its target port, joined by a hidden link, each labelled by an
// annotation naming the far end; the link's attribute connections move to the link that enters the
// former target port. Redo brings back the junctions, the tunnel link and the annotations under
// their first ids.
#pragma once

#include "operations/quickconnectoperation.h"
#include "wsmodel/zqwattributedef.h"

#include <memory>

class AddAnnotationOperation;
class ConnectTransformerOperation;
class TLFeatLink;
class TLSuperDocCompoundOperation;

class CreateTunnelOperation : public TLDocOperation<TLDoc>
{
    Q_OBJECT

public:
    CreateTunnelOperation(TLDoc* doc, TLFeatLink* link);
    ~CreateTunnelOperation() override;

    // The junctions the first do added (0 before, or when one could not be made).
    unsigned long long firstJunction() const;
    unsigned long long secondJunction() const;

    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;
    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return true; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;

private:
    std::unique_ptr<TLSuperDocCompoundOperation> compound_;
    ConnectTransformerOperation* firstJunction_ = nullptr;
    ConnectTransformerOperation* secondJunction_ = nullptr;
    std::unique_ptr<QuickConnectOperation> tunnelLink_;
    std::unique_ptr<AddAnnotationOperation> firstAnnotation_;
    std::unique_ptr<AddAnnotationOperation> secondAnnotation_;
    QuickConnectOperation::AttributePairs attributes_;
    // The source attributes the connections name: a junction passes them on.
    QList<zqw::AttributeDef> sourceAttributes_;
    QList<unsigned long long> attributeLinkIds_;
    QString targetName_;
    QString sourceName_;
};
