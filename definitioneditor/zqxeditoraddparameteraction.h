// Edit's Parameter command (Ctrl+I): the toolbar's Parameter button, whose drop-down is the Edit menu's
// "Add Parameter" submenu. The action itself adds nothing: triggered, it opens that drop-down.
#pragma once

#include <widgets/qzyvaction.h>

class ZQXEditorAddParameterAction : public QZYVAction
{
    Q_OBJECT

public:
    explicit ZQXEditorAddParameterAction(QObject* parent);
    void updateState() override;
};
