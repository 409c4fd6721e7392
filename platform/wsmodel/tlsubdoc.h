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
    bool isUpgradable() const { return m_upgradable; }
    void setUpgradable(bool upgradable) { m_upgradable = upgradable; }
    int version() const { return m_version; }
    void setVersion(int version) { m_version = version; }

private:
    bool m_upgradable = false;
    int m_version = 1;
};
