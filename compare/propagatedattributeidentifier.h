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
    // While a Memo lives on a thread, the searches made there share what they learnt. The first few
    // names are searched for one by one, stopping at the first producer and remembering, per name,
    // the nodes whose whole upstream produces no such attribute (a comparison usually asks about a
    // few names, often the same one at many feature types). Past those names it gathers, per node,
    // every attribute name produced upstream of it: one walk of the network for any number of names.
    // The documents must not change while it lives (a comparison reads them only).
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
        // How many names are searched for one by one before the per-node sets are gathered.
        static constexpr int kNamesSearchedAlone = 4;
        bool searchUpstream(TLNetworkNode* node, const QString& name);

        // A set of attribute names, as bits numbered by nameNumber().
        using NameBits = std::vector<quint64>;
        const NameBits& upstreamNames(TLNetworkNode* node);
        const NameBits& ownNames(const TLNetworkNode* node);
        int nameNumber(const QString& name);

        QHash<QString, int> numbers_;
        QHash<const TLNetworkNode*, NameBits> upstream_;
        QHash<const TLNetworkNode*, NameBits> own_;
        // Per name searched alone: nodes that produce no such attribute, nor does any node upstream.
        QHash<QString, QSet<const TLNetworkNode*>> clean_;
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
