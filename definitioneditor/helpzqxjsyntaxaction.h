// Help > Transformer Specification...: the page on the definition file format, on the documentation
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
