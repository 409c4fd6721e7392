// "&Edit..." in a gallery item's menu: opens the custom transformer behind a definition for editing. An
// embedded definition shows its tab in the open workspace; a linked definition, kept in a file of its own,
// is opened from that file. Built-in transformers cannot be edited: the entry stays disabled for them.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TransformerCfg;

class EditTransformerAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    // Takes what it needs of the definition at once: the caller may destroy the definition afterwards.
    EditTransformerAction(const TransformerCfg* definition, QObject* parent);

    void onTriggered() override;

private:
    QString name_;
    QString file_;
    bool embedded_ = false;
};
