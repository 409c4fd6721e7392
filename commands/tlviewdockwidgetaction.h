// The check-mark command that shows and hides one dock of the main window. The main window installs it
// as the dock's toggle-view action, so the dock follows the check mark and the mark follows the dock.
// The same class, made not checkable, is the "Show ..." entry of the Build, Run and Help menus.
#pragma once

#include "docking/cdockwidget.h"
#include "widgets/qzyvabstracttoggledaction.h"

#include <QPointer>

#include <optional>

class TLMainWindow;

class TLViewDockWidgetAction : public QZYVAbstractToggledAction
{
    Q_OBJECT

public:
    TLViewDockWidgetAction(ads::CDockWidget* dock, QObject* parent, const std::optional<QString>& iconText,
                           bool disableInCompareMode, bool alwaysEnabled);
    ~TLViewDockWidgetAction() override;

    ads::CDockWidget* dockWidget() const { return dock_; }
    bool disabledInCompareMode() const { return disableInCompareMode_; }
    bool alwaysEnabled() const { return alwaysEnabled_; }

    // The identifier of the toggle of a dock: "menu_" and the dock's name.
    static QString identifierFor(const QString& dockName);
    // The icon path of a dock's toggle: ":/images/view_<name with blanks as _>.<svg or png>".
    static QString iconPathFor(const QString& dockName);

    // Disabled during a comparison when so made; else enabled when always enabled or when the current
    // tab is not the start page.
    void updateState() override;

public Q_SLOTS:
    // The dock follows the check mark through the docking library; nothing to do here.
    void onToggled(bool checked) override;

protected:
    // The main window the command belongs to: the nearest in its parent chain, else the application's.
    TLMainWindow* mainWindow() const;

private:
    QPointer<ads::CDockWidget> dock_;
    bool disableInCompareMode_ = false;
    bool alwaysEnabled_ = false;
};
