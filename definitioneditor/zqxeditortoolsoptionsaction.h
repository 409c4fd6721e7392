// Tools > ZYV Options...: the options dialog with the Paths page, the database and web connection pages
// and the Security page; made with the security flag (from the start page's security link) it opens on
// the Security page.
#pragma once

#include <options/zyvoptions.h>
#include <widgets/qzyvabstracttriggeredaction.h>

class ZqxEditorToolsOptionsAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    ZqxEditorToolsOptionsAction(QWidget& parent, ZYVOptions::OptionPageFlag page);
    ZYVOptions::OptionPageFlag page() const { return page_; }
    void onTriggered() override;

private:
    ZYVOptions::OptionPageFlag page_;
};
