// The dock manager: a widget that holds a central dock and places the other docks around it, as tabs of
// a side of the window or floating. It finds docks by name, saves and restores the whole arrangement
// (which docks are where, which are open) and keeps named arrangements, the perspectives, that can be
// opened again later and stored in the settings.
#pragma once

#include "docking/adsglobals.h"

#include <QByteArray>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

class QSettings;

namespace ads {

class CDockAreaWidget;
class CDockWidget;

class CDockManager : public QMainWindow
{
    Q_OBJECT

public:
    explicit CDockManager(QWidget* parent = nullptr);
    ~CDockManager() override;

    // Adds the dock beside the others at the side `area` (a new dock area). With a target area, the dock
    // joins the target as a tab when `area` is CenterDockWidgetArea, or goes beside it otherwise. An area
    // with no side bit makes the dock float. The dock is opened. Returns the dock's area.
    CDockAreaWidget* addDockWidget(DockWidgetArea area, CDockWidget* dock, CDockAreaWidget* target = nullptr);
    // Adds the dock as a tab of the most recently created dock area at that side (a new area when there
    // is none); floating when `area` has no side bit.
    CDockAreaWidget* addDockWidgetTab(DockWidgetArea area, CDockWidget* dock);
    CDockAreaWidget* addDockWidgetTabToArea(CDockWidget* dock, CDockAreaWidget* target);
    CDockAreaWidget* addDockWidgetFloating(CDockWidget* dock);
    // Takes the dock out of the manager: it is closed, has no dock area, is no longer found by name and is
    // left in the care of the manager's parent widget. toggleView(true) puts it back at its last side.
    void removeDockWidget(CDockWidget* dock);

    // The dock that fills the middle; it cannot be moved or closed by the user.
    CDockAreaWidget* setCentralWidget(CDockWidget* dock);
    CDockWidget* centralWidget() const;

    CDockWidget* findDockWidget(const QString& objectName) const;
    QMap<QString, CDockWidget*> dockWidgetsMap() const;
    // Docks in the order they were added.
    QList<CDockWidget*> dockWidgets() const;

    // The arrangement of every dock (places, sizes, floating windows, which are open). Docks need an
    // object name. A state that is not one of ours, or of another version, is refused (false) and
    // nothing changes. Docks the state does not name are left as they are.
    QByteArray saveState(int version = 0) const;
    bool restoreState(const QByteArray& state, int version = 0);

    // Perspectives: named saved arrangements.
    void addPerspective(const QString& name);
    void removePerspective(const QString& name);
    void removePerspectives(const QStringList& names);
    QStringList perspectiveNames() const;
    bool openPerspective(const QString& name);
    // Stored under the group "Perspectives" of the settings (an array of Name and State).
    void savePerspectives(QSettings& settings) const;
    void loadPerspectives(QSettings& settings);

Q_SIGNALS:
    void perspectiveListChanged();
    void perspectiveOpened(const QString& name);
    void stateRestored();
    void dockWidgetAdded(ads::CDockWidget* dock);
    void dockWidgetRemoved(ads::CDockWidget* dock);

private:
    friend class CDockWidget;
    void registerDock(CDockWidget* dock);
    void forgetDockWidget(CDockWidget* dock);
    void reinsertDockWidget(CDockWidget* dock);
    CDockAreaWidget* newArea(DockWidgetArea area, bool floating);
    void moveToArea(CDockWidget* dock, CDockAreaWidget* area);
    // Ends the placing of a newly added dock: puts it in the area, opens it and announces it.
    CDockAreaWidget* finishAdding(CDockWidget* dock, CDockAreaWidget* area);
    CDockAreaWidget* placeInArea(CDockWidget* dock, CDockAreaWidget* target);
    void open(CDockWidget* dock);
    void onDockLocationChanged(CDockWidget* dock);
    void onTopLevelChanged(CDockWidget* dock, bool floating);
    void dockLocationChangedSlot();
    void topLevelChangedSlot(bool floating);
    bool isRegistered(CDockWidget* dock) const;
    void rebuildAreas();

    QList<QPointer<CDockWidget>> docks_;
    QPointer<CDockWidget> central_;
    std::vector<std::unique_ptr<CDockAreaWidget>> areas_;
    QMap<QString, QByteArray> perspectives_;
    QMap<CDockWidget*, DockWidgetArea> lastSide_;
    bool placing_ = false;
};

} // namespace ads
