// The document that defines a custom transformer: a network between input and output nodes,
// with its own parameters. Its title is the custom transformer's name.
#pragma once

#include "tldoc.h"

class TLSubDocIONode;

class TLSubDoc : public TLDoc
{
public:
    explicit TLSubDoc(TLSuperDoc* parent, const QString& title = QString());
    ~TLSubDoc() override;

    // The input, output and loop nodes, in id order.
    QList<TLSubDocIONode*> subDocNodes() const;
    QList<TLSubDocIONode*> getLoopIONodeList() const;
    TLSubDocIONode* addSubDocIONode(const QString& name, int ioType, const QPointF& location = QPointF(),
                                    TLObjectID id = TLObject::INVALID_ID);
    // The transformers of other documents that use this definition.
    QList<TLTransformerNode*> instances() const;
    // Whether the custom transformer `name` may be placed in this definition: not this definition
    // itself, nor one that holds this definition, directly or through others (that would make the
    // definition hold itself).
    bool canAddCustomTransformer(const QString& name) const;
    bool isUpgradable() const { return upgradable_; }
    void setUpgradable(bool upgradable) { upgradable_ = upgradable; }
    int version() const { return version_; }
    void setVersion(int version) { version_ = version; }

private:
    bool upgradable_ = false;
    int version_ = 1;
};
