// ZYV Options: opens the options dialog on the page it was made for, then emits executed().
#pragma once

#include "options/zyvoptions.h"
#include "widgets/qzyvcommandbasedaction.h"

class OptionsAction : public QZYVCommandBasedAction
{
    Q_OBJECT

public:
    // The pages the runner offers: flags 2, 4 and 8.
    static constexpr int kOfferedPages = 14;

    OptionsAction(QObject* parent, ZYVOptions::OptionPageFlag page);
    ~OptionsAction() override;

    ZYVOptions::OptionPageFlag page() const { return page_; }

    bool undoable() const override;
    void execute() override;

Q_SIGNALS:
    void executed();

private:
    ZYVOptions::OptionPageFlag page_;
};
