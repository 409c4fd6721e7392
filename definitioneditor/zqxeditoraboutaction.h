// Help > About: the suite's About box over the editor window.
#pragma once

#include <widgets/qzyvabstracttriggeredaction.h>

class ZQXEditorAboutAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit ZQXEditorAboutAction(QObject* parent);
    void onTriggered() override;
};
