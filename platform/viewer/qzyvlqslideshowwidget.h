// The slide show's controls under the graphics view: the previous and next feature with something to
// draw (wrapping around), and which row of the table is shown. Visible only while the view is in the
// slide-show mode with a table set.
#pragma once

#include <QPointer>
#include <QWidget>

class QAction;
class QLabel;
class QZYVLQMapView;

class QZYVLQSlideShowWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QZYVLQSlideShowWidget(QZYVLQMapView* view, QWidget* parent = nullptr);

    QAction* previousAction() const { return previous_; }
    QAction* nextAction() const { return next_; }
    // "Feature 2 of 3" for the row shown, or "No feature to show".
    QString positionText() const;

private:
    void update();

    QPointer<QZYVLQMapView> view_;
    QAction* previous_ = nullptr;
    QAction* next_ = nullptr;
    QLabel* position_ = nullptr;
};
