// Keeps the catalogue of commands a customisable toolbar may show, by category (a menu title without
// "&"), and the toolbar's layout: a list of command ids (object names) where an empty string is a
// separator. Applying a layout rebuilds the toolbar from it; ids the catalogue does not know are kept in
// the layout (a later build may know them) but show nothing. A command may have a popup list shown from
// its toolbar button: command ids, empty strings for separators, or "<submenu title><sep><id>" for a
// command inside a submenu of the popup, <sep> being kToolbarMenuSeparatorChar.
#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QToolBar>

class QAction;
class QMenu;

class QZYVToolBarManager : public QObject
{
    Q_OBJECT

public:
    static constexpr QChar kToolbarMenuSeparatorChar = QChar(u'\u00a6');

    explicit QZYVToolBarManager(QObject* parent);
    ~QZYVToolBarManager() override;

    void setToolBar(QToolBar* toolBar);
    QToolBar* toolBar() const { return toolBar_; }

    // The layout a toolbar starts with when the user never changed it.
    virtual QList<QString> defaultToolBarLayout() const;

    QStringList categories() const;
    QList<QAction*> actions(const QString& category) const;
    // The catalogued command with that id, or null.
    QAction* action(const QString& id) const;
    // Catalogues a command under a category ("&" removed) at `index` (-1 appends). A command already
    // catalogued is not added twice.
    void addAction(const QString& category, QAction* action, int index = -1);

    // Gives the command's toolbar button a popup list. A list of nothing but separators still gets a
    // menu, empty, for its owner to fill each time it is about to show.
    void addPopupMenu(const QString& id, const QList<QString>& entries);
    QList<QString> popupMenu(const QString& id) const;
    // The popup menu of the toolbar button of the command with that id (object name "<id>Popup"); null
    // when the command has no popup or is not on the toolbar. Each new layout makes new buttons and
    // menus: whoever fills a menu asks again after toolBarLayoutChanged.
    QMenu* getMenuForButton(const QString& id) const;

    QList<QString> toolBarLayout() const { return layout_; }
    // Stores the layout and rebuilds the toolbar from it.
    void setToolBarLayout(const QList<QString>& layout);
    // The user's own layout from the customisation dialog: applied like setToolBarLayout, then reported
    // through toolBarLayoutCustomised so that the program keeps it. Nothing happens when it is unchanged.
    void applyCustomisedLayout(const QList<QString>& layout);

Q_SIGNALS:
    void toolBarLayoutChanged();
    void toolBarLayoutCustomised(const QList<QString>& layout);

private:
    void applyLayout();
    void attachPopup(QAction* action);

    QPointer<QToolBar> toolBar_;
    QStringList categories_;
    QMap<QString, QList<QAction*>> actions_;
    QMap<QString, QList<QString>> popups_;
    QList<QString> layout_;
};
