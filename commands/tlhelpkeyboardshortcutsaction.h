// Help > Keyboard Shortcuts: opens the help page that lists the window's commands with their keys, made
// from the menus as they are when it opens, so that it never names a key the program does not have.
#pragma once

#include "widgets/qzyvhelpaction.h"

#include <QPointer>

class QMainWindow;

class TLHelpKeyboardShortcutsAction : public QZYVHelpAction
{
    Q_OBJECT

public:
    explicit TLHelpKeyboardShortcutsAction(QMainWindow* window);

    // The page: one table per menu of the window's menu bar, with every command that has keys (in menu
    // order, submenus included), then the window's own commands that sit in no menu.
    static QString pageHtml(const QMainWindow& window);

protected:
    void prepareTopic(const QString& keyword) override;

private:
    QPointer<QMainWindow> window_;
};
