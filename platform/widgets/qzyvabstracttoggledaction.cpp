#include "widgets/qzyvabstracttoggledaction.h"

QZYVAbstractToggledAction::QZYVAbstractToggledAction(const QString& objectName, QObject* parent)
    : QZYVAction(objectName, parent)
{
    connectToggle();
}

QZYVAbstractToggledAction::QZYVAbstractToggledAction(const QString& text, const QString& objectName, QObject* parent)
    : QZYVAction(text, objectName, parent)
{
    connectToggle();
}

QZYVAbstractToggledAction::QZYVAbstractToggledAction(const QString& iconKey, const QString& text,
                                                     const QString& objectName, QObject* parent)
    : QZYVAction(iconKey, text, objectName, parent)
{
    connectToggle();
}

QZYVAbstractToggledAction::~QZYVAbstractToggledAction() = default;

void QZYVAbstractToggledAction::connectToggle()
{
    setCheckable(true);
    connect(this, &QAction::toggled, this, [this](bool checked) {
        if (!isSettingCheckedSilently())
            onToggled(checked);
    });
}

#include "moc_qzyvabstracttoggledaction.cpp"
