// Walks the network (downstream, as its creator says) and collects the user attributes of every
// FeatureWriter transformer it meets (the type name compared exactly, letter case included).
#pragma once

#include "wsmodel/tlnetworkvisitor.h"

#include <QSet>
#include <QString>

class TLFeatureWriterAttributes : public TLNetworkVisitor
{
public:
    using TLNetworkVisitor::TLNetworkVisitor;

    // Adds a FeatureWriter's user attributes; always goes on.
    bool visit(TLNetworkNode* node) override;
    const QSet<QString>& attributes() const { return attributes_; }

private:
    QSet<QString> attributes_;
};
