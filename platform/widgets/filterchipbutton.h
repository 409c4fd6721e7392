// A filter chip: a checkable, rounded tool button that shows its text and, after it, the number of rows
// the filter would keep ("Transformer (12)"). The style argument picks the look: 1 plain, 2 outlined with
// the count in brackets.
#pragma once

#include <QToolButton>

namespace ui::ext {

class FilterChipButton : public QToolButton
{
    Q_OBJECT

public:
    FilterChipButton(int style, QWidget* parent);
    ~FilterChipButton() override;

    // The text without the count.
    void setChipText(const QString& text);
    QString chipText() const { return chipText_; }
    void setfilterCount(int count);
    int filterCount() const { return count_; }

private:
    void updateLabel();

    int style_;
    int count_ = -1;
    QString chipText_;
};

} // namespace ui::ext
