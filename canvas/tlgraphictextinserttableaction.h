// "Insert Table": asks for rows and columns and inserts the table at the cursor (not inside a table).
// An action of the annotation text toolbar and menu; it acts on the text cursor of its text item.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLGraphicsTextItem;

class TLGraphicTextInsertTableAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    TLGraphicTextInsertTableAction(TLGraphicsTextItem* item, QObject* parent);

    void onTriggered() override;
    void updateState() override;

private:
    TLGraphicsTextItem* item_;
};
