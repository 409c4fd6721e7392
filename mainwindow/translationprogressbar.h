// The small busy bar of the status bar while a run goes on: a soft band of the theme's chunk colour
// sweeps from just left of the bar to just beyond its right edge, about once a second.
#pragma once

#include <QColor>
#include <QProgressBar>

class QTimer;

class TranslationProgressBar : public QProgressBar
{
    Q_OBJECT

public:
    explicit TranslationProgressBar(QWidget* parent = nullptr);
    ~TranslationProgressBar() override;

    QSize sizeHint() const override;
    // Where the band is, from 0 to below 1; each tick moves it by step().
    float position() const { return position_; }
    float step() const { return step_; }
    // One tick of the timer: the band moves on, back to 0 once it reaches 1.
    void advance();
    // The band moves only while the bar is shown: a hidden bar costs no ticks.
    bool isTicking() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    float position_ = 0.0F;
    float step_ = 0.015F;
    QColor chunkColor_;
    QColor frameColor_;
    QTimer* timer_ = nullptr;
};
