// The docks of the main window and their saved arrangement. The registry makes a dock around a panel,
// puts it at its side, gives it a toggle in View > Window Layout and, for most docks, a "Show ..." entry
// in the Build, Run or Help menu; it remembers each dock's side, so that a removed dock comes back where
// it was, shows, hides and finds docks by name, keeps the arrangement the docks were put away from, and
// saves and restores the dock manager's arrangement with the window's state and layouts. Which docks the
// window has is the window's (TLMainWindow::createDocks).
#pragma once

#include "docking/adsglobals.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

class QWidget;
class TLMainWindow;

namespace ads {
class CDockManager;
class CDockWidget;
} // namespace ads

class TLDockRegistry
{
public:
    // The menu that gets a dock's "Show ..." entry besides its toggle in View > Window Layout.
    enum Menu { NoDockMenu = 0, BuildDockMenu = 1, RunDockMenu = 2, HelpDockMenu = 3 };

    // The names of the docks the registry treats apart.
    static const QString kLogDock;
    static const QString kAIChatDock;
    static const QString kRecordInfoDock;
    static const QString kVisualPreviewDock;

    TLDockRegistry(TLMainWindow& window, ads::CDockManager* manager);
    Q_DISABLE_COPY_MOVE(TLDockRegistry)

    // Creates a dock around `widget` (titled with the widget's window title, named `name`), places it
    // at `area` (floating when the area has no side bit) and registers it; with a toggle, also its
    // Window Layout entry and, for `menu`, its "Show ..." entry.
    ads::CDockWidget* add(QWidget* widget, const QString& name, ads::DockWidgetArea area, bool withToggle, Menu menu,
                          const std::optional<QString>& iconText);
    // Puts the dock into the dock manager as a tab of `area`, or floating when it has no side bit.
    void placeAtSide(ads::CDockWidget* dock, ads::DockWidgetArea area);
    // Shows or hides a dock; a dock without an area is first put back at the side it was made for.
    void setVisible(ads::CDockWidget* dock, bool visible, bool raise);
    // The first registered dock of that name, or null.
    ads::CDockWidget* find(const QString& name) const;
    const QList<ads::CDockWidget*>& docks() const { return docks_; }
    ads::DockWidgetArea area(const QString& name) const { return areas_.value(name, ads::NoDockWidgetArea); }
    // Takes the dock out of the dock manager and the registry, and deletes it later.
    void remove(ads::CDockWidget* dock);
    // The docks no longer report to the window, and the registry forgets them (the window closes).
    void release();

    // Hides the open docks but those remembered open and, unless asked, the floating ones; `state` is the
    // arrangement before, kept as the hidden-docks state with saveState when a dock was hidden.
    void hideOpen(bool includeFloating, bool saveState, const QByteArray& state);
    // The arrangement the docks were last put away from (empty when none is kept).
    const QByteArray& hiddenState() const { return hiddenState_; }
    QByteArray takeHiddenState();
    void forgetHiddenState() { hiddenState_.clear(); }
    // The docks whose open state is the user's alone (the assistant's chat): by name, whether open.
    const QMap<QString, bool>& rememberedOpen() const { return rememberedOpen_; }

    // The data preview and the record information share a dock area.
    bool previewAndRecordInfoTogether() const;
    bool previewOpen() const;
    // Docks that cannot be used while a comparison is shown.
    static bool unsupportedInCompareMode(const QString& dockName);

    // The dock manager's arrangement.
    QByteArray saveLayout() const;
    bool restoreLayout(const QByteArray& state);
    // The name of the window layout opened or saved last (the settings' "Window Layout Name"), empty for
    // the default arrangement.
    static QString layoutName();
    static void setLayoutName(const QString& name);

private:
    TLMainWindow& window_;
    ads::CDockManager* manager_;
    QList<ads::CDockWidget*> docks_; // a destroyed dock leaves the list
    QMap<QString, ads::DockWidgetArea> areas_;
    QMap<QString, bool> rememberedOpen_;
    QByteArray hiddenState_;
};
