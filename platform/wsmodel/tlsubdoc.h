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
    // Replaces this embedded copy by the newest version of the custom transformer file of the same
    // name in the transformer catalogue: its objects give way to the file's, the version follows the
    // file's and the copy is no longer upgradable; the ports of every transformer that uses it follow
    // the new input and output nodes (links at ports that remain are kept). Recorded when a journal is
    // open. Throws TLModelError, with the model unchanged, when the catalogue has no such file or its
    // body cannot be read.
    void upgrade();
    int version() const { return version_; }
    void setVersion(int version) { version_ = version; }

private:
    bool upgradable_ = false;
    int version_ = 1;
};
