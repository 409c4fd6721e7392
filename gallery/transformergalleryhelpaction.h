// Opens the help of a transformer named in the gallery: the Pellox help for Pellox items, the page built
// from the installed definition otherwise.
#pragma once

#include "gallery/qzyvtgitem.h"
#include "widgets/qzyvabstracttriggeredaction.h"

class TransformerGalleryHelpAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    TransformerGalleryHelpAction(const QString& name, QZYVTgItem::ItemType type, QObject* parent);
    ~TransformerGalleryHelpAction() override;

public Q_SLOTS:
    void onTriggered() override;

private:
    QString transformerName;
    QZYVTgItem::ItemType itemType;
};
