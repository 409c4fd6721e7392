// Tools > JSON Definition Conversion...: opens the dialog that turns GUI lines into the JSON form of
// parameter definitions.
#pragma once

#include <widgets/qzyvabstracttriggeredaction.h>

class ZqxEditorJsonConversionAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit ZqxEditorJsonConversionAction(QWidget& parent);
    void onTriggered() override;
};
