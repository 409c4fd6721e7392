// The saved window layouts of a main window, offered in a menu: one entry per layout opens it, the
// "Save Layout" submenu stores the current arrangement under a new name or over an existing layout,
// and the "Delete Layout" submenu forgets one. A layout is the window's complete state (geometry,
// toolbars and its dock arrangement, QZYVMainWindow::saveCompleteState); the layouts are kept in the
// settings store under "<group>/<window's object name>", as a map from name to state.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;
class QZYVMainWindow;

class QZYVLayoutActionHolder : public QObject
{
    Q_OBJECT

public:
    // `application` tells the programs' layouts apart in telemetry only.
    QZYVLayoutActionHolder(int application, QZYVMainWindow* window, const QString& group, QMenu* menu);
    ~QZYVLayoutActionHolder() override;

    QMenu* saveMenu() const { return saveMenu_; }
    QMenu* deleteMenu() const { return deleteMenu_; }
    // The saved layouts, sorted by name.
    QStringList layoutNames() const;
    // Reads the saved layouts again and rebuilds the entries.
    void loadLayoutsFromSettings();

    // Stores the window's current state under the name (replacing a layout of that name). An empty
    // name is refused.
    bool saveLayout(const QString& name);
    // Arranges the window as the layout says; false (and the window as it was, for the parts refused)
    // for an unknown name or a state the window cannot use.
    bool openLayout(const QString& name);
    bool removeLayout(const QString& name);
    // Asks for a name (the prompt of the interaction layer in test mode) and saves under it.
    void saveNewLayout();

Q_SIGNALS:
    void layoutOpened(const QString& name);
    void layoutSaved(const QString& name);
    void layoutRemoved(const QString& name);

private:
    QString settingsKey() const;
    QVariantMap storedLayouts() const;
    void store(const QVariantMap& layouts);
    void rebuildEntries();

    int application_ = 0;
    QPointer<QZYVMainWindow> window_;
    QString group_;
    QPointer<QMenu> menu_;
    QMenu* saveMenu_ = nullptr;
    QMenu* deleteMenu_ = nullptr;
    QList<QAction*> entries_;
};
