// Base of the items of the examples browser's tree: the root, the three trust groups and the examples.
#pragma once

#include <QFont>
#include <QIcon>
#include <QString>

class TLTemplateItem
{
public:
    virtual ~TLTemplateItem();
    virtual const QString& display() const = 0;
    virtual const QIcon& decoration() const = 0;
    virtual const Qt::ItemFlags& flags() const = 0;
    // The view's font unless an item says otherwise.
    virtual QFont font() const;
};
