#include "widgets/filterchipbutton.h"

namespace ui::ext {

FilterChipButton::FilterChipButton(int style, QWidget* parent) : QToolButton(parent), style_(style)
{
    setCheckable(true);
    setAutoRaise(style_ != 2);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setFocusPolicy(Qt::TabFocus);
    if (style_ == 2)
        setStyleSheet(QStringLiteral("QToolButton { border: 1px solid palette(mid); border-radius: 9px; padding: 2px 8px; }"
                                     " QToolButton:checked { background: palette(highlight);"
                                     " color: palette(highlighted-text); }"));
}

FilterChipButton::~FilterChipButton() = default;

void FilterChipButton::setChipText(const QString& text)
{
    chipText_ = text;
    updateLabel();
}

void FilterChipButton::setfilterCount(int count)
{
    count_ = count;
    updateLabel();
}

void FilterChipButton::updateLabel()
{
    if (chipText_.isEmpty() && !text().isEmpty() && count_ < 0)
        chipText_ = text();
    QToolButton::setText(count_ < 0 ? chipText_ : QStringLiteral("%1 (%2)").arg(chipText_).arg(count_));
}

} // namespace ui::ext

#include "moc_filterchipbutton.cpp"
