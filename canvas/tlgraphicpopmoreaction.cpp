/*
 * Keeps one list of actions for two presentations: a sub-menu filled as actions arrive, and a
 * toolbar row filled from the list when first opened. Attaching to a toolbar drops the sub-menu,
 * and toggling then shows or hides the row. Add actions before that first opening, as the row is
 * filled once.
 */
#include "canvas/tlgraphicpopmoreaction.h"

#include "widgets/izyvupdatableaction.h"
#include "widgets/qzyvseparatoraction.h"

#include <QMenu>
#include <QToolBar>

TLGraphicPopMoreAction::TLGraphicPopMoreAction(const QString& icon, const QString& text, QObject* parent)
    : QZYVAbstractToggledAction(icon, text, text, parent),
      menu_(std::make_unique<QMenu>())
{
    setCheckable(true);
    setIconVisibleInMenu(false);
    setToolTip(text);
    setMenu(menu_.get());
}

// menu_ is destroyed before the QAction base, so the action lets go of it first.
TLGraphicPopMoreAction::~TLGraphicPopMoreAction()
{
    // The row is a child item of the toolbar and goes with it.
    setMenu(static_cast<QMenu*>(nullptr));
}

void TLGraphicPopMoreAction::setParent(TLGraphicsToolbarProxy* toolbar)
{
    toolbar_ = toolbar;
    QObject::setParent(toolbar ? toolbar->toolBar() : nullptr);
    // On a toolbar the group opens its row; a sub-menu as well would offer the same actions twice.
    setMenu(static_cast<QMenu*>(toolbar ? nullptr : menu_.get()));
}

void TLGraphicPopMoreAction::addAction(QAction* action)
{
    if (!action)
        return;
    action->setParent(this);
    actions_.append(action);
    menu_->addAction(action);
}

void TLGraphicPopMoreAction::addSeparator()
{
    auto* separator = new QZYVSeparatorAction(this);
    actions_.append(separator);
    menu_->addAction(separator);
}

void TLGraphicPopMoreAction::updateState()
{
    // Actions that do not implement the interface fail the cast and are skipped.
    for (QAction* action : std::as_const(actions_))
        if (auto* updatable = qobject_cast<IZYVUpdatableAction*>(action))
            updatable->updateState();
}

void TLGraphicPopMoreAction::onToggled(bool checked)
{
    // Null before setParent, and again once the toolbar is destroyed, as QPointer clears itself.
    if (!toolbar_)
        return;
    if (!checked) {
        if (popup_)
            popup_->hide();
        return;
    }
    if (!popup_) {
        popup_ = new TLGraphicsToolbarProxy(toolbar_, QPointF(0, 0), true, false, toolbar_);
        for (QAction* action : std::as_const(actions_))
            popup_->addAction(action);
    }
    // Runs at every opening, before the row shows, so a reused row is current too.
    updateState();
    popup_->show();
}

#include "moc_tlgraphicpopmoreaction.cpp"
