// The Help menu's entry for the definition file format: its page on the documentation
// site.
#pragma once

#include <widgets/qzyvabstracttriggeredaction.h>

class HelpZQXJSyntaxAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit HelpZQXJSyntaxAction(QObject* parent);
    void onTriggered() override;
};
