// File > New...: see the source for what it does.
#pragma once

#include <widgets/qzyvabstracttriggeredaction.h>

#include <memory>

class QZYVQueryDialog;

class ZqxEditorFileNewAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit ZqxEditorFileNewAction(QObject* parent);
    void onTriggered() override;
    void updateState() override;
    // The "New Transformer" dialog around the form in new-transformer mode.
    static std::unique_ptr<QZYVQueryDialog> createNewTransformerDialog();
};
