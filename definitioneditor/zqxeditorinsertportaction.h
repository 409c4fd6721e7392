// Edit's Port command (Ctrl+P): the toolbar's Port button, whose drop-down holds Input, Output and
// <Rejected>. The action itself adds nothing: triggered, it opens that drop-down, whose mnemonics (I, O,
// R) then choose the kind of port.
#pragma once

#include <widgets/qzyvaction.h>

class ZQXEditorInsertPortAction : public QZYVAction
{
    Q_OBJECT

public:
    explicit ZQXEditorInsertPortAction(QObject* parent);
    void updateState() override;
};
