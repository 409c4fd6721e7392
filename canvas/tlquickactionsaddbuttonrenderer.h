// The round add button in the canvas's lower-left corner. A click turns its plus into a cross and
// opens the quick-actions toolbar once the turn has run; another click closes it. Whether the toolbar
// is open is one flag for every canvas of the process. A right-click offers "Hide", which opens the
// options with the quick-actions setting.
#pragma once

#include "canvas/tlquickactionsbuttonrenderer.h"

#include <QMetaObject>

#include <functional>

class QAction;
class QContextMenuEvent;
class QMenu;

class TLQuickActionsAddButtonRenderer : public TLQuickActionsButtonRenderer
{
    Q_OBJECT
    Q_PROPERTY(double rotationAngle READ rotationAngle WRITE setRotationAngle NOTIFY rotationAngleChanged)

public:
    static constexpr double kOpenAngle = -45;

    TLQuickActionsAddButtonRenderer(TLGraphicsView* view, QObject* parent);

    static int topCoordinate(const TLGraphicsView& view);
    // Whether the toolbar is open, for every canvas.
    static bool isChecked() { return checked_; }
    static void setChecked(bool checked) { checked_ = checked; }

    void updateMouseReleaseState(QMouseEvent* event) override;
    QRectF fixedBoundingRect() const override;
    void render(QPainter* painter) override;
    double rotationAngle() const override { return rotationAngle_; }
    void setRotationAngle(double angle);
    QPropertyAnimation* rotationAnimation() const { return rotationAnimation_; }
    void handleContextMenuState(QContextMenuEvent* event);
    // In test mode the menu is not shown: the hook picks its entry (none without a hook).
    static void setMenuHookForTests(std::function<QAction*(QMenu&)> hook);

Q_SIGNALS:
    void rotationAngleChanged();

private:
    double rotationAngle_ = 0;
    QPropertyAnimation* rotationAnimation_;
    QMetaObject::Connection finishConnection_;
    static bool checked_;
};
