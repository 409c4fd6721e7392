#include "qzyvtoolbutton.h"

#include "resources/qzyvresourcemanager.h"

QZYVToolButton::QZYVToolButton(QWidget* parent) : QToolButton(parent) { }

QZYVToolButton::QZYVToolButton(const QString& objectName, QWidget* parent) : QToolButton(parent)
{
    setObjectName(objectName);
}

QZYVToolButton::~QZYVToolButton() = default;

QZYVToolButton* QZYVToolButton::createToolButton(const QString& objectName, const QString& iconPath,
                                                 const QString& toolTip, QWidget* parent)
{
    auto* button = new QZYVToolButton(objectName, parent);
    button->setIcon(QZYVResourceManager::getResourceIcon(iconPath));
    button->setToolTip(toolTip);
    return button;
}

void QZYVToolButton::setHorizontalEllipsis()
{
    setText(QStringLiteral("..."));
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

#include "moc_qzyvtoolbutton.cpp"
