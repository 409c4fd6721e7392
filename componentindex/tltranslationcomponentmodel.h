// The item model of the quick-add component tree. Owns the tree (rebuilt on every reset), the rank
// database and the one search index; a reset gives official items their ranks and, by its mode,
// rebuilds the index, brings it in line item by item, or leaves it alone. Made with BuildOnFirstUse it
// holds no rows and no index until its first rebuild or the first look at its index (resets that keep
// or update the index wait for that rebuild). Read-only. GUI thread.
#pragma once

#include "componentindex/tltranslationcomponentindex.h"
#include "componentindex/tltranslationcomponentrankdb.h"
#include "componentindex/tltranslationcomponentrootitem.h"

#include <QAbstractItemModel>
#include <QMultiHash>

#include <memory>

class TLTranslationComponentModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum ResetMode { KeepIndex = 0, RebuildIndex = 1, UpdateIndex = 2 };
    Q_ENUM(ResetMode)

    enum Roles {
        FilterTextRole = Qt::UserRole + 2,
        CompletionTextsRole = Qt::UserRole + 6,
        FormatNameRole = Qt::UserRole + 27,
        ItemIdRole = Qt::UserRole + 59,
        TrustLevelRole = Qt::UserRole + 63,
    };

    enum Building { BuildNow, BuildOnFirstUse };

    explicit TLTranslationComponentModel(QObject* parent = nullptr, Building building = BuildNow);
    ~TLTranslationComponentModel() override;

    void reset(ResetMode mode);
    // Whether the tree and its index are there (false only before the first build of BuildOnFirstUse).
    bool isBuilt() const { return rootItem != nullptr; }
    void ensureBuilt()
    {
        if (!isBuilt())
            reset(RebuildIndex);
    }
    void updateIndex(const QHash<QString, TLTranslationComponentItem*>& items);
    TLTranslationComponentItem* getItem(const QModelIndex& index) const;
    // Calls f for each component (no group) of the current tree with that id; the table is filled at
    // every reset.
    template <typename F>
    void forEachItemWithId(const QString& id, F&& f) const
    {
        for (auto it = idIndex.constFind(id); it != idIndex.constEnd() && it.key() == id; ++it)
            f(it.value());
    }
    TLTranslationComponentIndex& searchIndex()
    {
        ensureBuilt();
        return componentIndex;
    }
    void setLearningDictionary(const QHash<QString, QString>& dictionary);

    // Written by the proxy before it asks for a reset.
    TLTranslationComponentGrouping grouping = FlatGrouping;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::unique_ptr<TLTranslationComponentRootItem> rootItem;
    QMultiHash<QString, TLTranslationComponentItem*> idIndex;
    TLTranslationComponentRankDb rankDb;
    TLTranslationComponentIndex componentIndex;
};

Q_DECLARE_METATYPE(TLTranslationComponentModel::ResetMode)
