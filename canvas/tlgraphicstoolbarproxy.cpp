/*
 * Embeds a tool bar in a canvas scene and lets its actions decide whether it can be seen. Actions
 * are added first; a request to show then refreshes their states and is refused if no visible
 * action is left, and later changes of an action show, resize or hide the bar. Entering a scene
 * connects the rest: key shortcuts caught from the attached item and, for a bar that is not
 * persistent, closing when the selection changes. Such a bar also deletes itself once one of its
 * ordinary actions has run.
 */
#include "canvas/tlgraphicstoolbarproxy.h"

#include "canvas/tlgraphicpopmoreaction.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlguitheme.h"
#include "resources/qzyvthemesettings.h"
#include "widgets/izyvupdatableaction.h"
#include "widgets/qzyvkeyeventequiv.h"
#include "widgets/redundantseparatorremover.h"

#include <QAction>
#include <QActionGroup>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QPainter>
#include <QToolBar>

#include <algorithm>

TLGraphicsToolbarProxy::TLGraphicsToolbarProxy(QGraphicsItem* attachedItem, const QPointF& offset, bool persistent,
                                               bool handleShortcuts, QGraphicsItem* parent)
    : QGraphicsProxyWidget(parent),
      toolbar_(new QToolBar(QStringLiteral("tmp:"))),
      persistent_(persistent),
      offset_(offset),
      handleShortcuts_(handleShortcuts),
      actionGroup_(new QActionGroup(this)),
      attachedItem_(attachedItem)
{
    setZValue(kToolbarZ);
    const bool nested = dynamic_cast<TLGraphicsToolbarProxy*>(attachedItem) != nullptr;
    // The names are set in this order because the proxy's is built from the tool bar's: a bar
    // attached to another such proxy gives "proxy_nested_canvasToolbar".
    toolbar_->setObjectName(nested ? QStringLiteral("nested_canvasToolbar") : QStringLiteral("canvasToolbar"));
    setObjectName(QStringLiteral("proxy_") + toolbar_->objectName());
    toolbar_->setFloatable(false);
    toolbar_->setIconSize(QSize(16, 16));
    ui::ext::RedundantSeparatorRemover::attachTo(toolbar_);
    // The tool bar is created without a parent because a proxy only embeds a top-level widget;
    // from here on the proxy owns it.
    setWidget(toolbar_);
    // At most one "more" row open at a time; pressing an open one's button closes it.
    actionGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    const QColor colour = TLGUITheme::instance()->popupToolBarColour();
    // Only a fully opaque colour replaces the window brush; an invalid or translucent one leaves
    // the palette as it was.
    if (colour.isValid() && colour.alpha() == 255) {
        QPalette palette = toolbar_->palette();
        palette.setBrush(QPalette::All, QPalette::Window, colour);
        toolbar_->setPalette(palette);
    }
    // With this attribute, the close() triggered by a selection change destroys the proxy instead
    // of just hiding it.
    if (!persistent_)
        setAttribute(Qt::WA_DeleteOnClose);
    hide();
}

QVariant TLGraphicsToolbarProxy::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // A tool bar of its own in a canvas scene is painted far out with the canvas's items.
    TLGraphicsScene::followLooseItem(this, change);
    // Before showing, the actions bring their states up to date (without a visibility update per
    // action); with no visible action left the proxy stays hidden. (Hiding it again from its show event
    // would not stick: the item finishes becoming visible after that event.)
    if (change == ItemVisibleChange && value.toBool() && scene()) {
        refreshActionStates();
        if (!isValid())
            return QVariant(false);
    }
    // The scene-dependent parts wait until the proxy is in a scene.
    if (change == ItemSceneHasChanged && scene()) {
        // Qt filters events only between items of one scene, so both must be in it already. The
        // flag keeps a later scene change from installing the filter again.
        if (handleShortcuts_ && attachedItem_ && !filterInstalled_ && attachedItem_->scene() == scene()) {
            attachedItem_->installSceneEventFilter(this);
            filterInstalled_ = true;
        }
        // The unique connection keeps a return to the same scene from connecting twice.
        if (!persistent_)
            connect(scene(), &QGraphicsScene::selectionChanged, this, &QGraphicsWidget::close, Qt::UniqueConnection);
    }
    return QGraphicsProxyWidget::itemChange(change, value);
}

QList<QAction*> TLGraphicsToolbarProxy::actions() const
{
    return toolbar_->actions();
}

void TLGraphicsToolbarProxy::addAction(QAction* action)
{
    if (!action)
        return;
    auto* more = qobject_cast<TLGraphicPopMoreAction*>(action);
    if (more) {
        // The proxy owns a "more" action and takes it along when it dies; other actions keep their
        // owner, since a tool bar does not adopt what is added to it.
        more->setParent(this);
        actionGroup_->addAction(more);
    }
    toolbar_->addAction(action);
    // A "more" action is left out because triggering it opens a row that needs this bar alive.
    // Deletion is deferred so that trigger() can return to the key handlers here, which still use
    // the object.
    if (!persistent_ && !more)
        connect(action, &QAction::triggered, this, &QObject::deleteLater);
    if (!action->isSeparator())
        connect(action, &QAction::changed, this, &TLGraphicsToolbarProxy::onActionChanged);
}

void TLGraphicsToolbarProxy::addSeparator()
{
    toolbar_->addSeparator();
}

bool TLGraphicsToolbarProxy::isValid() const
{
    const QList<QAction*> all = toolbar_->actions();
    // Separators do not count, so a bar left with nothing else is treated as empty.
    return std::any_of(all.cbegin(), all.cend(), [](const QAction* a) { return !a->isSeparator() && a->isVisible(); });
}

void TLGraphicsToolbarProxy::updateActionState()
{
    // Unlike refreshActionStates(), this leaves the change connections in place, so each state
    // that changes may show, resize or hide the bar at once.
    for (QAction* action : toolbar_->actions())
        if (auto* updatable = qobject_cast<IZYVUpdatableAction*>(action))
            updatable->updateState();
}

void TLGraphicsToolbarProxy::updatePos()
{
    if (!scene())
        return;
    const double h = toolbar_->sizeHint().height();
    QPointF base;
    // Without a parent item the position is in scene coordinates, so the attached item's top-level
    // ancestor supplies the origin; with a parent the offset alone is relative to it.
    if (!parentItem() && attachedItem_)
        base = attachedItem_->topLevelItem()->pos();
    // The offset places the bottom edge, so the bar grows upwards. With a base y of 100, an offset
    // of -10, a scale of 2 and a height of 24, the top lies at 100 - 10 - 48 = 42.
    setPos(base.x() + offset_.x(), base.y() + offset_.y() - scale() * h);
}

QAction* TLGraphicsToolbarProxy::getActionForShortcut(QKeyEvent* event) const
{
    // A "more" action answers for the actions it groups, not for its own shortcuts.
    for (QAction* action : toolbar_->actions()) {
        const auto* more = qobject_cast<const TLGraphicPopMoreAction*>(action);
        const QList<QAction*> candidates = more ? more->actions() : QList<QAction*>{action};
        // The first match in tool bar order wins when two actions share a shortcut.
        for (QAction* candidate : candidates)
            for (const QKeySequence& shortcut : candidate->shortcuts())
                if (isKeyEventEquiv(shortcut, event))
                    return candidate;
    }
    return nullptr;
}

void TLGraphicsToolbarProxy::onActionChanged()
{
    if (isValid()) {
        show();
        // The size hint follows the visible actions, so the minimum is renewed before the proxy
        // adjusts to it.
        toolbar_->setMinimumSize(toolbar_->sizeHint());
        adjustSize();
    } else {
        hide();
    }
}

void TLGraphicsToolbarProxy::showEvent(QShowEvent* event)
{
    if (!scene())
        return;
    // The size is settled before the bar is placed, because updatePos() subtracts its height.
    toolbar_->setMinimumSize(toolbar_->sizeHint());
    updatePos();
    QGraphicsProxyWidget::showEvent(event);
}

void TLGraphicsToolbarProxy::refreshActionStates()
{
    for (QAction* action : toolbar_->actions()) {
        if (auto* updatable = qobject_cast<IZYVUpdatableAction*>(action)) {
            // This runs while the item is becoming visible; a change signal reaching
            // onActionChanged() now would call show() or hide() in the middle of that.
            disconnect(action, &QAction::changed, this, &TLGraphicsToolbarProxy::onActionChanged);
            updatable->updateState();
            connect(action, &QAction::changed, this, &TLGraphicsToolbarProxy::onActionChanged);
        }
    }
}

void TLGraphicsToolbarProxy::keyPressEvent(QKeyEvent* event)
{
    if (QAction* action = getActionForShortcut(event)) {
        action->trigger();
        event->accept();
    }
    QGraphicsProxyWidget::keyPressEvent(event);
}

bool TLGraphicsToolbarProxy::sceneEventFilter(QGraphicsItem*, QEvent* event)
{
    // Qt sends ShortcutOverride before it looks for a matching shortcut, so accepting it below
    // keeps a window shortcut on the same key from firing as well. Returning true also keeps the
    // event from the attached item.
    if (!handleShortcuts_ || !isVisible() || event->type() != QEvent::ShortcutOverride)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (QAction* action = getActionForShortcut(key)) {
        action->trigger();
        key->accept();
        return true;
    }
    return false;
}

void TLGraphicsToolbarProxy::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    // The widget is painted first so that the border lies on top of it.
    QGraphicsProxyWidget::paint(painter, option, widget);
    const QColor border = QZYVThemeSettings::instance()->canvasPopupBorderColor().toQColor();
    if (border.isValid()) {
        painter->setPen(border);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(boundingRect());
    }
}

#include "moc_tlgraphicstoolbarproxy.cpp"
