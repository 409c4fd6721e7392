#include "canvas/tlgraphicpopmoreaction.h"


#include <QMenu>

TLGraphicPopMoreAction::TLGraphicPopMoreAction(const QString& icon, const QString& text, QObject* parent)
    : QZYVAction(icon, text, QStringLiteral("more"), parent),
      menu_(std::make_unique<QMenu>())
{
    setCheckable(true);
    setToolTip(text);
    setMenu(menu_.get());
}

TLGraphicPopMoreAction::~TLGraphicPopMoreAction()
{
    setMenu(static_cast<QMenu*>(nullptr));
}

void TLGraphicPopMoreAction::addAction(QAction* action)
{
    if (!action)
        return;
    action->setParent(this);
    menu_->addAction(action);
}

QList<QAction*> TLGraphicPopMoreAction::actions() const
{
    return menu_->actions();
}

void TLGraphicPopMoreAction::updateState()
{
    for (QAction* action : menu_->actions())
        if (auto* updatable = qobject_cast<QZYVAction*>(action))
            updatable->updateState();
}

#include "moc_tlgraphicpopmoreaction.cpp"
