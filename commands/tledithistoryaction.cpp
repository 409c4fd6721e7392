#include "commands/tledithistoryaction.h"

#include "mainwindow/tlmainwindow.h"

#include <QMenu>

TLEditHistoryAction::TLEditHistoryAction(ads::CDockWidget* dock, QMenu* menu, QObject* parent,
                                         const std::optional<QString>& iconText, bool disableInCompareMode,
                                         bool alwaysEnabled)
    : TLViewDockWidgetAction(dock, parent, iconText, disableInCompareMode, alwaysEnabled)
{
    setText(tr("Show Edit &History"));
    setCheckable(false);
    connect(this, &QAction::triggered, this, [this] {
        if (TLMainWindow* window = mainWindow())
            window->showHistory();
    });
    if (menu)
        connect(menu, &QMenu::aboutToShow, this, &QZYVAction::updateState);
}

#include "moc_tledithistoryaction.cpp"
