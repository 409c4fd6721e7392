// "Clear Formatting": the selection back to the document's font, without colours.
// An action of the annotation text toolbar and menu; it acts on the text cursor of its text item.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLGraphicsTextItem;

class TLGraphicTextClearFormatAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    TLGraphicTextClearFormatAction(TLGraphicsTextItem* item, QObject* parent);

    void onTriggered() override;
    void updateState() override;

private:
    TLGraphicsTextItem* item_;
};
