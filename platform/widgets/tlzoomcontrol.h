// The toolbar's zoom control: a percentage box between a zoom-out and a zoom-in button. It knows no
// canvas: whoever binds it passes the canvas's zoom level in (setValue) and the user's choice out
// (valueChanged). Steps go by 10 percentage points below 100 and by 25 above.
#pragma once

#include <QWidget>

class QSpinBox;
class QToolButton;

class TLZoomControl : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMinimum = 10;
    static constexpr int kMaximum = 400;

    explicit TLZoomControl(QWidget* parent = nullptr);

    int value() const;
    // The next step up or down from a level, kept within the range.
    static int nextLevel(int level, bool up);

public Q_SLOTS:
    void setValue(int level);
    void stepIn();
    void stepOut();

Q_SIGNALS:
    void valueChanged(int level);

private:
    QSpinBox* box_ = nullptr;
    QToolButton* out_ = nullptr;
    QToolButton* in_ = nullptr;
};
