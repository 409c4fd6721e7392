#include "widgets/qzyvabstracttriggeredaction.h"

QZYVAbstractTriggeredAction::QZYVAbstractTriggeredAction(const QString& objectName, QObject* parent)
    : QZYVAction(objectName, parent)
{
    connectTrigger();
}

QZYVAbstractTriggeredAction::QZYVAbstractTriggeredAction(const QString& text, const QString& objectName,
                                                         QObject* parent)
    : QZYVAction(text, objectName, parent)
{
    connectTrigger();
}

QZYVAbstractTriggeredAction::QZYVAbstractTriggeredAction(const QString& iconKey, const QString& text,
                                                         const QString& objectName, QObject* parent)
    : QZYVAction(iconKey, text, objectName, parent)
{
    connectTrigger();
}

QZYVAbstractTriggeredAction::~QZYVAbstractTriggeredAction() = default;

void QZYVAbstractTriggeredAction::connectTrigger()
{
    connect(this, &QAction::triggered, this, [this] { onTriggered(); });
}

#include "moc_qzyvabstracttriggeredaction.cpp"
