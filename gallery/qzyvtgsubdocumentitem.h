// The gallery item of a custom transformer embedded in the open workspace. Enabled only while it may be
// inserted into the document in front; its tooltip is its title, category and description, or the Pellox
// description when the embedded definition came from Pellox.
#pragma once

#include "gallery/qzyvtviduviformeritem.h"

class TLSubDoc;

class QZYVTgSubDocumentItem : public QZYVTvIduviformerItem
{
public:
    QZYVTgSubDocumentItem(const TLSubDoc* subDocument, const QString& title, ItemType type, const QString& tooltip,
                          const QString& mdText);

    static QList<QZYVTgItem*> createList(const QList<TLSubDoc*>& subDocuments, const OptCatAddFunc& addToCategory);
    static QZYVTgItem* create(const TLSubDoc* subDocument, const OptCatAddFunc& addToCategory);

    bool enabled() const override;
    QString tooltip() const override;
    void onActionTriggered(Action action) override;
    QList<QAction*> actions() const override;

private:
    const TLSubDoc* subDocument;
    bool hasPelloxDescription;
};
