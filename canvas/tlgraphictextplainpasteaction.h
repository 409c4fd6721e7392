// "Paste Without Formatting": the clipboard's plain text only.
// An action of the annotation text toolbar and menu; it acts on the text cursor of its text item.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLGraphicsTextItem;

class TLGraphicTextPlainPasteAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    TLGraphicTextPlainPasteAction(TLGraphicsTextItem* item, QObject* parent);

    void onTriggered() override;
    void updateState() override;

private:
    TLGraphicsTextItem* item_;
};
