/*
 * Draws and drives a round-trip toggle at the lower left of a canvas view. A left release flips a
 * state shared by the buttons of all views, then an animation turns the icon, and toggled goes out
 * once the turn has finished. A context menu offers to hide the button, which opens the options
 * dialog at the matching setting instead of changing it here.
 */
#include "canvas/tlquickactionsaddbuttonrenderer.h"

#include "canvas/tlgraphicsview.h"
#include "canvas/tlquickactionstoolbarelementtype.h"
#include "commands/tltoolszyvoptionsaction.h"
#include "document/tleditorcontext.h"
#include "options/tlsettingstrellan.h"
#include "resources/qzyvresicon.h"
#include "uicore/settingsmanager.h"

#include <QContextMenuEvent>
#include <QEasingCurve>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPropertyAnimation>

// Static, so a toggle in one view also holds for the others; each instance derives its resting
// angle from it.
bool TLQuickActionsAddButtonRenderer::checked_ = false;

namespace {

std::function<QAction*(QMenu&)>& quickActionsMenuHook()
{
    // Built on first call, so a hook can be set at any time; it stays empty until then.
    static std::function<QAction*(QMenu&)> hook;
    return hook;
}

} // namespace

void TLQuickActionsAddButtonRenderer::setMenuHookForTests(std::function<QAction*(QMenu&)> hook)
{
    quickActionsMenuHook() = std::move(hook);
}

TLQuickActionsAddButtonRenderer::TLQuickActionsAddButtonRenderer(TLGraphicsView* view, QObject* parent)
    : TLQuickActionsButtonRenderer(view, QString::fromLatin1(qzyvres::Icon::kGenericAddWhite), parent),
      rotationAngle_(checked_ ? kOpenAngle : 0),
      rotationAnimation_(new QPropertyAnimation(this, "rotationAngle", this))
{
    setObjectName(QStringLiteral("QuickActionsAddButton"));
    rotationAnimation_->setDuration(tlquickactions::animationDuration(300));
    rotationAnimation_->setEasingCurve(QEasingCurve::OutCubic);
}

int TLQuickActionsAddButtonRenderer::topCoordinate(const TLGraphicsView& view)
{
    // For a viewport 600 high the top is 542; the 48 high button then ends at 590, 10 above the
    // lower edge, like its left margin.
    return view.viewport()->height() - 58;
}

QRectF TLQuickActionsAddButtonRenderer::fixedBoundingRect() const
{
    return QRectF(10, view_ ? topCoordinate(*view_) : -58, 48, 48);
}

void TLQuickActionsAddButtonRenderer::setRotationAngle(double angle)
{
    // qFuzzyCompare is unreliable near 0, a resting angle here, hence the shift by 1 on both
    // sides.
    if (qFuzzyCompare(1 + angle, 1 + rotationAngle_))
        return;
    rotationAngle_ = angle;
    repaintView();
    Q_EMIT rotationAngleChanged();
}

void TLQuickActionsAddButtonRenderer::render(QPainter* painter)
{
    // Another view's button may have flipped the shared state, so an idle button takes its angle
    // from it at each paint. During a turn the animation owns the angle.
    if (rotationAnimation_->state() != QAbstractAnimation::Running)
        rotationAngle_ = checked_ ? kOpenAngle : 0;
    TLQuickActionsButtonRenderer::render(painter);
}

void TLQuickActionsAddButtonRenderer::updateMouseReleaseState(QMouseEvent* event)
{
    TLQuickActionsElementRenderer::updateMouseReleaseState(event);
    // A release over the button toggles, wherever the press was; not while the button still turns.
    if (!boundingRect().contains(event->position().toPoint()) || event->button() == Qt::RightButton
        || rotationAnimation_->state() == QAbstractAnimation::Running)
        return;
    disconnect(finishConnection_);
    rotationAnimation_->stop();
    // Flipped before the turn starts, while toggled follows only at its end.
    checked_ = !checked_;
    rotationAnimation_->setStartValue(rotationAngle_);
    rotationAnimation_->setEndValue(checked_ ? kOpenAngle : 0.0);
    finishConnection_ = connect(
        rotationAnimation_, &QAbstractAnimation::finished, this, [this] { Q_EMIT toggled(checked_); },
        Qt::SingleShotConnection);
    rotationAnimation_->start();
    repaintView();
    event->accept();
}

void TLQuickActionsAddButtonRenderer::handleContextMenuState(QContextMenuEvent* event)
{
    if (!boundingRect().contains(event->pos()))
        return;
    event->accept();
    QMenu menu(view_);
    menu.setObjectName(QStringLiteral("QuickActionsMenu"));
    QAction* hide = menu.addAction(tr("Hide"));
    QAction* chosen = nullptr;
    // exec() would block a test, so the hook chooses there. Without a hook, as with a dismissed
    // menu, chosen stays null and nothing happens.
    if (!ui::core::SettingsManager::instance()->testMode())
        chosen = menu.exec(event->globalPos());
    else if (quickActionsMenuHook())
        chosen = quickActionsMenuHook()(menu);
    if (chosen != hide)
        return;
    // The options on the general page, with the quick-actions setting in view.
    TLEditorContext* context = TLEditorContext::main();
    QWidget* parent = context ? context->mainWidget() : nullptr;
    auto* options = new TLToolsZYVOptionsAction(parent, ZYVOptions::General);
    options->setSettingToShow(TLSettingsTrellan::enableQuickActionsLabel());
    options->onTriggered();
    options->deleteLater();
}

#include "moc_tlquickactionsaddbuttonrenderer.cpp"
