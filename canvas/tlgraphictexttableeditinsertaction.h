// "Insert Row" / "Insert Column": one row or column after the cursor's cell.
// An action of the annotation text toolbar and menu; it acts on the text cursor of its text item.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLGraphicsTextItem;

class TLGraphicTextTableEditInsertAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    TLGraphicTextTableEditInsertAction(TLGraphicsTextItem* item, bool row, QObject* parent);

    void onTriggered() override;
    void updateState() override;
    // Whether the item's text cursor is in a table cell: the row and column commands act only there.
    static bool cursorInTableCell(const TLGraphicsTextItem* item);

private:
    TLGraphicsTextItem* item_;
    bool row_;
};
