// The natural order of one document's transformers by name (Tester2 before Tester10; equal names by
// object id), kept by the navigator's model from one rebuild of its tree to the next. A rebuild after
// an edit finds nearly every transformer where it was: those still there under the same name keep
// their place, and only the few added or renamed are sorted and merged in. Every entry is checked
// against the document's node (same object, same id, same name) each time, so the order never needs
// to be told what changed. An entry holds the name (shared with the node's) and not its sort key: the
// keys are made for a sort and dropped after it.
#pragma once

#include <QList>
#include <QString>

#include <vector>

class TLTransformerNode;

class TLWorkspaceDocumentTransformerOrder
{
public:
    // `nodes` in natural order of their names, equal names in the order of their ids.
    QList<TLTransformerNode*> sorted(const QList<TLTransformerNode*>& nodes);

    // How many names the last call had to sort (the nodes new to the order or renamed).
    int lastKeysBuilt() const { return lastKeysBuilt_; }

private:
    struct Entry
    {
        QString name;
        unsigned long long id = 0;
        TLTransformerNode* node = nullptr;
    };

    std::vector<Entry> entries_;
    int lastKeysBuilt_ = 0;
};
