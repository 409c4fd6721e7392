// "Insert Link": asks for a text and an address and inserts them as a link.
// An action of the annotation text toolbar and menu; it acts on the text cursor of its text item.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLGraphicsTextItem;

class TLGraphicTextInsertLinkAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    TLGraphicTextInsertLinkAction(TLGraphicsTextItem* item, QObject* parent);

    void onTriggered() override;
    void updateState() override;

private:
    TLGraphicsTextItem* item_;
};
