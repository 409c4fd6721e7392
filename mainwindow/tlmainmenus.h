// The main window's menu bar and tool bar, built from tables: each menu is a list of rows (a command
// made when the menu is built, a separator, a submenu with the rows up to its end), a row left out
// where its condition does not hold; the tool bar is a list of the commands it shows or catalogues and
// of the menus whose commands it catalogues under their titles. What the window reaches later (its
// menus, toggles and bars) is kept on the window.
#pragma once

#include <QList>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class TLMainWindow;

class TLMainMenus
{
public:
    // One row of a menu's table.
    struct Row
    {
        enum Kind { Command, Separator, Submenu, End };
        Kind kind = Command;
        // Command: makes the command (null: nothing is added); Submenu: unused.
        std::function<QAction*()> make;
        // Submenu: its title and object name, and where the window keeps it; Separator: where the
        // window keeps it.
        QString title;
        QString objectName;
        QMenu** menu = nullptr;
        QAction** separator = nullptr;
        // A row that does not show is left out (a submenu with all it holds).
        bool shown = true;
    };
    static Row command(std::function<QAction*()> make, bool shown = true);
    static Row separator(bool shown = true, QAction** kept = nullptr);
    static Row submenu(const QString& title, QMenu** kept = nullptr, bool shown = true,
                       const QString& objectName = QString());
    static Row end();
    // Adds the rows to the menu in order.
    static void fill(QMenu* menu, const QList<Row>& rows);

    // One row of the tool bar's table: a command catalogued under a menu's title (on the bar at once
    // with addNow), every toolbar command of a menu (see TLMainWindow::addMenuItemsToToolBar), or a
    // step of its own (a popup, the account button).
    struct Tool
    {
        enum Kind { Command, MenuCommands, Step };
        Kind kind = Command;
        QMenu* menu = nullptr;
        std::function<QAction*()> make;
        bool addNow = false;
        std::function<void()> step;
        bool shown = true;
    };
    static Tool tool(QMenu* menu, std::function<QAction*()> make, bool addNow, bool shown = true);
    static Tool menuCommands(QMenu* menu);
    static Tool step(std::function<void()> step);

    explicit TLMainMenus(TLMainWindow& window) : window_(window) { }

    // The menu bar: File, Edit, View, Build, Run, Organize, Deploy, Utilities, Help and Exit.
    void buildMenuBar();
    // The tool bar, its manager and what the manager catalogues.
    void buildToolBar();

private:
    QList<Row> fileRows(bool full);
    QList<Row> editRows();
    QList<Row> viewRows();
    QList<Row> buildRows();
    // Import, Update, Enable/Disable and Remove Feature Types and Remove Dataset, of readers or writers.
    QList<Row> featureTypeRows(bool reader);
    QList<Row> organizeRows();
    QList<Row> deployRows(bool full);
    QList<Row> utilitiesRows();
    QList<Row> helpRows();
    QList<Tool> toolRows();
    // The help end of the tool bar: the account button and the assistant's chat.
    void followAccount();

    TLMainWindow& window_;
};
