#include "widgets/qzyvtoolbarmanager.h"

#include <QAction>
#include <algorithm>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

QZYVToolBarManager::QZYVToolBarManager(QObject* parent) : QObject(parent) { }

QZYVToolBarManager::~QZYVToolBarManager() = default;

void QZYVToolBarManager::setToolBar(QToolBar* toolBar)
{
    toolBar_ = toolBar;
}

QList<QString> QZYVToolBarManager::defaultToolBarLayout() const
{
    return {};
}

QStringList QZYVToolBarManager::categories() const
{
    return categories_;
}

QList<QAction*> QZYVToolBarManager::actions(const QString& category) const
{
    return actions_.value(QString(category).remove(QLatin1Char('&')));
}

QAction* QZYVToolBarManager::action(const QString& id) const
{
    if (id.isEmpty())
        return nullptr;
    for (const QString& category : categories_) {
        for (QAction* entry : actions_.value(category)) {
            if (entry && entry->objectName() == id)
                return entry;
        }
    }
    return nullptr;
}

void QZYVToolBarManager::addAction(const QString& category, QAction* action, int index)
{
    if (!action)
        return;
    const QString name = QString(category).remove(QLatin1Char('&'));
    if (!categories_.contains(name))
        categories_.append(name);
    QList<QAction*>& list = actions_[name];
    if (list.contains(action))
        return;
    if (index < 0 || index > list.size())
        list.append(action);
    else
        list.insert(index, action);
    connect(action, &QObject::destroyed, this, [this, action] {
        for (QList<QAction*>& entries : actions_)
            entries.removeAll(action);
    });
}

void QZYVToolBarManager::addPopupMenu(const QString& id, const QList<QString>& entries)
{
    popups_.insert(id, entries);
    if (QAction* command = action(id); command && toolBar_ && toolBar_->actions().contains(command))
        attachPopup(command);
}

QList<QString> QZYVToolBarManager::popupMenu(const QString& id) const
{
    return popups_.value(id);
}

QMenu* QZYVToolBarManager::getMenuForButton(const QString& id) const
{
    QAction* command = action(id);
    if (!command || !toolBar_ || !toolBar_->actions().contains(command))
        return nullptr;
    auto* button = qobject_cast<QToolButton*>(toolBar_->widgetForAction(command));
    return button ? button->menu() : nullptr;
}

void QZYVToolBarManager::setToolBarLayout(const QList<QString>& layout)
{
    layout_ = layout;
    applyLayout();
    Q_EMIT toolBarLayoutChanged();
}

void QZYVToolBarManager::applyCustomisedLayout(const QList<QString>& layout)
{
    if (layout == layout_)
        return;
    setToolBarLayout(layout);
    Q_EMIT toolBarLayoutCustomised(layout_);
}

void QZYVToolBarManager::applyLayout()
{
    if (!toolBar_)
        return;
    toolBar_->clear();
    // A separator shows only between two commands that show, so unknown ids leave no doubled,
    // leading or trailing separators behind.
    bool separatorPending = false;
    for (const QString& id : std::as_const(layout_)) {
        if (id.isEmpty()) {
            separatorPending = !toolBar_->actions().isEmpty();
            continue;
        }
        QAction* command = action(id);
        if (!command)
            continue;
        if (separatorPending)
            toolBar_->addSeparator();
        separatorPending = false;
        toolBar_->addAction(command);
        attachPopup(command);
    }
}

void QZYVToolBarManager::attachPopup(QAction* command)
{
    const QList<QString> entries = popups_.value(command->objectName());
    auto* button = toolBar_ ? qobject_cast<QToolButton*>(toolBar_->widgetForAction(command)) : nullptr;
    if (!button)
        return;
    if (QMenu* old = button->menu()) {
        button->setMenu(nullptr);
        old->deleteLater();
    }
    if (!popups_.contains(command->objectName()))
        return;
    auto* menu = new QMenu(button);
    menu->setObjectName(command->objectName() + QStringLiteral("Popup"));
    // A popup of nothing but separators is filled by its owner each time it opens.
    const bool hasEntries = std::any_of(entries.cbegin(), entries.cend(), [](const QString& e) { return !e.isEmpty(); });
    if (!hasEntries) {
        button->setMenu(menu);
        button->setPopupMode(QToolButton::MenuButtonPopup);
        return;
    }
    QMap<QString, QMenu*> submenus;
    for (const QString& entry : entries) {
        if (entry.isEmpty()) {
            menu->addSeparator();
            continue;
        }
        QMenu* target = menu;
        QString id = entry;
        const qsizetype cut = entry.indexOf(kToolbarMenuSeparatorChar);
        if (cut >= 0) {
            const QString title = entry.left(cut);
            id = entry.mid(cut + 1);
            if (!submenus.contains(title)) {
                QMenu* sub = menu->addMenu(title);
                sub->setObjectName(QString(title).remove(QLatin1Char('&')) + QStringLiteral(" Menu"));
                submenus.insert(title, sub);
            }
            target = submenus.value(title);
        }
        if (QAction* inner = action(id))
            target->addAction(inner);
    }
    button->setMenu(menu);
    button->setPopupMode(QToolButton::MenuButtonPopup);
}

#include "moc_qzyvtoolbarmanager.cpp"
