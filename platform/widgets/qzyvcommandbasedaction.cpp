/*
 * Supplies the fallbacks for commands: not undoable, and an unexecute that does nothing.
 */
#include "widgets/qzyvcommandbasedaction.h"

#include <QWidget>

QZYVCommandBasedAction::QZYVCommandBasedAction(QObject* parent) : QAction(parent) { }

QZYVCommandBasedAction::QZYVCommandBasedAction(const QIcon& icon, const QString& text, QObject* parent)
    : QAction(icon, text, parent)
{
}

QZYVCommandBasedAction::~QZYVCommandBasedAction() = default;

// A subclass that answers true must override unexecute as well, because the default leaves the
// command's effect in place.
bool QZYVCommandBasedAction::undoable() const
{
    return false;
}

void QZYVCommandBasedAction::unexecute() { }

QWidget* QZYVCommandBasedAction::parentWidgetOrNull() const
{
    return qobject_cast<QWidget*>(parent());
}

#include "moc_qzyvcommandbasedaction.cpp"
