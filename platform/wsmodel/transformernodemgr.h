// Keeps the names of a document's transformers unique.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>

class TLDoc;
class TLTransformerNode;

class TransformerNodeMgr
{
public:
    explicit TransformerNodeMgr(TLDoc* doc) : doc_(doc) { }

    // `base` when no transformer of the document has that name, else `base_<n>` with the
    // smallest free n from 2 on.
    QString uniqueName(const QString& base) const;
    bool isNameTaken(const QString& name, const TLTransformerNode* except = nullptr) const;
    // Renames a transformer (recorded); a taken name throws TLModelError.
    void rename(TLTransformerNode* node, const QString& name);

    // Kept up to date by the transformers of the document.
    void nameAdded(const QString& name) { ++counts_[name]; }
    void nameRemoved(const QString& name);

private:
    TLDoc* doc_;
    QHash<QString, int> counts_;
};
