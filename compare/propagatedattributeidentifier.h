// Tells whether an attribute of a feature type reaches it from upstream: some transformer,
// custom-transformer input or output node, or feature-type node upstream of the attribute's own
// node produces an attribute of that name on one of its outputs. The attribute comparison leaves
// such attributes out when they are present on one side only.
#pragma once

#include "wsmodel/tlnetworkvisitor.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <vector>

class TLAttribute;
class TLNetworkNode;

namespace ui::wksp::diff {

class PropagatedAttributeIdentifier : public TLNetworkVisitor
{
public:
    // While a Memo lives on a thread, the searches made there share, per node, the attribute
    // names produced upstream of it: one walk of the network instead of one per attribute. The
    // documents must not change while it lives (a comparison reads them only).
    class Memo
    {
    public:
        Memo();
        ~Memo();
        Memo(const Memo&) = delete;
        Memo& operator=(const Memo&) = delete;

        // Whether a node upstream of `node` (not `node` itself) produces an attribute `name`.
        bool producedUpstream(TLNetworkNode* node, const QString& name);

    private:
        // A set of attribute names, as bits numbered by nameNumber().
        using NameBits = std::vector<quint64>;
        const NameBits& upstreamNames(TLNetworkNode* node);
        const NameBits& ownNames(const TLNetworkNode* node);
        int nameNumber(const QString& name);

        QHash<QString, int> numbers_;
        QHash<const TLNetworkNode*, NameBits> upstream_;
        QHash<const TLNetworkNode*, NameBits> own_;
        Memo* previous_;
    };

    // Runs the whole search.
    explicit PropagatedAttributeIdentifier(const TLAttribute* attribute);
    ~PropagatedAttributeIdentifier() override;

    bool isPropagated() const { return propagated_; }

    bool visit(TLNetworkNode* node) override;

private:
    QString name_;
    TLNetworkNode* node_ = nullptr;
    bool propagated_ = false;
};

} // namespace ui::wksp::diff
