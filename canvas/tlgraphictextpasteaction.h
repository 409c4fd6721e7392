// "Paste" into annotation text: the clipboard's formatted text when it has some, else its plain text.
// An action of the annotation text toolbar and menu; it acts on the text cursor of its text item.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLGraphicsTextItem;

class TLGraphicTextPasteAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    TLGraphicTextPasteAction(TLGraphicsTextItem* item, QObject* parent);

    void onTriggered() override;
    void updateState() override;

private:
    TLGraphicsTextItem* item_;
};
