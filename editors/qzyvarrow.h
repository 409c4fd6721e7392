// The middle of a connection preview: a connector picture at each end with the arrow label running from
// the middle of one to the middle of the other, the three stacked in one place.
#pragma once

#include <QWidget>

class QZYVArrowLabel;
class QZYVLabel;

class QZYVArrow : public QWidget
{
    Q_OBJECT

public:
    explicit QZYVArrow(QWidget* parent);

    QZYVArrowLabel* arrowLabel() const { return arrow_; }
    QZYVLabel* connector(int index) const { return index == 0 ? first_ : second_; }

private:
    QZYVArrowLabel* arrow_ = nullptr;
    QZYVLabel* first_ = nullptr;
    QZYVLabel* second_ = nullptr;
};
