// The gallery line that stands in an empty search result.
#pragma once

#include "gallery/qzyvtgitem.h"

class QZYVTgInformationItem : public QZYVTgItem
{
public:
    explicit QZYVTgInformationItem(const QString& message) : message(message) { }
    QString text() const override { return message; }
    int type() const override { return Information; }
    bool enabled() const override { return false; }

private:
    QString message;
};
