#include "widgets/qzyvtoolbar.h"

namespace {

bool styleShowsText(Qt::ToolButtonStyle style)
{
    return style != Qt::ToolButtonIconOnly;
}

} // namespace

QZYVToolBar::QZYVToolBar(QWidget* parent) : QZYVToolBar(QString(), parent) { }

QZYVToolBar::QZYVToolBar(const QString& title, QWidget* parent) : QToolBar(title, parent)
{
    connect(this, &QToolBar::toolButtonStyleChanged, this, [this](Qt::ToolButtonStyle style) {
        Q_EMIT textVisibilityModified(styleShowsText(style));
    });
}

QZYVToolBar::~QZYVToolBar() = default;

bool QZYVToolBar::isTextVisible() const
{
    return styleShowsText(toolButtonStyle());
}

void QZYVToolBar::toggleTextOn()
{
    setTextVisible(true);
}

void QZYVToolBar::toggleTextOff()
{
    setTextVisible(false);
}

void QZYVToolBar::setTextVisible(bool visible)
{
    if (visible != isTextVisible())
        setToolButtonStyle(visible ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
}

#include "moc_qzyvtoolbar.cpp"
