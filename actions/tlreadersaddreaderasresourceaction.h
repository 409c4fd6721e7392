// "Add Reader as Re&source...": asks for a reader used as a resource (role "SCHEMA_READER") in the
// format dialog; the engine reads it and the dataset controller adds it as one undo step.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLReadersAddReaderAsResourceAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLReadersAddReaderAsResourceAction(QObject* parent);

    // As Add Reader, and not in a custom-format definition.
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;
};
