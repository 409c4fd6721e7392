// A navigator group that lists given workspace objects, one leaf row of kind `Leaf` per object, under
// a fixed title and icon (the disabled junctions, disabled connections and breakpoints groups).
#pragma once

#include "tlworkspacedocumentitem.h"

template <class T, class Leaf>
class TLWorkspaceDocumentObjectListItem : public TLWorkspaceDocumentItem
{
public:
    TLWorkspaceDocumentObjectListItem(const QString& title, const QIcon& icon, const QList<T*>& objects,
                                      TLWorkspaceDocumentItem* parent)
        : TLWorkspaceDocumentItem(parent),
          title_(title),
          icon_(icon),
          objects_(objects)
    {
    }

    int childCount() const override { return int(objects_.size()); }
    void buildChildItems() override
    {
        for (T* o : std::as_const(objects_))
            appendChild(std::make_unique<Leaf>(o, this));
    }
    QString displayText() const override { return title_; }
    QIcon decoration() const override { return icon_; }

protected:
    const QList<T*>& objects() const { return objects_; }

private:
    QString title_;
    QIcon icon_;
    QList<T*> objects_;
};
