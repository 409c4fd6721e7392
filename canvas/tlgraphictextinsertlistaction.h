// "Bullets" / "Numbered" / "Lettered": the list at the cursor takes the style, or a new list starts there.
// An action of the annotation text toolbar and menu; it acts on the text cursor of its text item.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

#include <QTextListFormat>

class TLGraphicsTextItem;

class TLGraphicTextInsertListAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    TLGraphicTextInsertListAction(TLGraphicsTextItem* item, QTextListFormat::Style style, QObject* parent);

    void onTriggered() override;

private:
    TLGraphicsTextItem* item_;
    QTextListFormat::Style style_;
};
