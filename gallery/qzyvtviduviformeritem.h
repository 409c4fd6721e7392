// The transformer item of the gallery tree: a transformer of the catalogue or an entry of the Pellox
// catalogue, with its display text (package prefix dropped), kind, icon, tooltip or markdown text and
// filter text. Activation inserts it into the canvas in front; its menu offers insert, edit, delete, open
// folder and help. Also builds the descriptions and badge rows of Pellox transformers.
#pragma once

#include "gallery/qzyvtgitem.h"
#include "server/cache.h"

#include <QString>

class TransformerCfg;

class QZYVTvIduviformerItem : public QZYVTgItem
{
public:
    QZYVTvIduviformerItem(const QString& name, ItemType type, IconType icon, bool enabled, const QString& tooltip,
                          const QString& mdText, const QList<QString>& aliases, const QString& displayText);

    static QList<QZYVTgItem*> createList(const QList<QString>& names, bool sort, const OptCatAddFunc& addToCategory);
    static QZYVTgItem* create(const TransformerCfg* cfg, QString name, const OptCatAddFunc& addToCategory);
    // An entry of the Pellox catalogue; null when the catalogue does not list the name.
    static QZYVTgItem* createStoreItem(const QString& name, const OptCatAddFunc& addToCategory);
    static void addToCategories(const OptCatAddFunc& addToCategory, const TransformerCfg* cfg, QZYVTgItem* item);
    // The type of a Pellox publisher trust level (0 for an unknown one).
    static ItemType pelloxType(int trustLevel);

    QString text() const override { return itemText; }
    QString filterText() const override { return itemFilterText; }
    QString name() const override { return itemName; }
    int type() const override { return itemType; }
    int icon() const override { return itemIcon; }
    bool enabled() const override { return itemEnabled; }
    QString tooltip() const override { return itemTooltip; }
    QString mdText() const override { return itemMdText; }
    void onActionTriggered(Action action) override;
    QList<QAction*> actions() const override;
    QList<QAction*> actions(const TransformerCfg* cfg) const;

    // Fills html (the entry has an HTML description) or markdown (it has only markdown): update banner,
    // title, publisher, badges, description and package links, joined with line breaks.
    static void getPelloxTransformerDescriptions(const zyv::pellox_rest_api::Cache::Document& entry, QString& html,
                                                 QString& markdown, bool installed);
    // The two cells of each trust badge.
    static QString officialBadge();
    static QString trustedBadge();
    static QString communityBadge();
    // A one-row table with the placeholders %2 ... %(n+1).
    static QString badgeTableTemplate(int n);

private:
    QString itemName;
    QString itemText;
    ItemType itemType;
    IconType itemIcon;
    bool itemEnabled;
    QString itemFilterText;
    QString itemTooltip;
    QString itemMdText;
};

// The badge row of a trust level, download count and installed state; empty for an unknown trust level.
QString getPelloxStatusBadges(int trust, int downloads, bool installed);
// The name as a level-2 heading.
QString getTransformerTitle(const QString& name);
QString badgeTableCells(const QString& image, const QString& text, const QString& tooltip);
