/*
 * Creates the main window's docks, places them and finds them again by object name. add() builds a
 * dock, connects it to the window and its menus, and records its area, which setVisible() uses
 * when the dock has to be placed anew. The list of docks is shared by the lookups and by
 * hideOpen(), and it shrinks through remove() or when a dock is destroyed. The connections made in
 * add() capture the registry, so release() has to cut them before the registry goes away.
 */
#include "mainwindow/tldockregistry.h"

#include "commands/tleditselectallaction.h"
#include "commands/tlviewdockwidgetaction.h"
#include "docking/cdockareawidget.h"
#include "docking/cdockmanager.h"
#include "docking/cdockwidget.h"
#include "mainwindow/tlmainwindow.h"
#include "resources/qzyvresicon.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvaction.h"
#include "widgets/qzyvmnemonic.h"

#include <QApplication>
#include <QMenu>
#include <QSet>

// These strings are object names, compared exactly and used as keys, so a dock must be added under
// the same spelling.
const QString TLDockRegistry::kLogDock = QStringLiteral("translation log");
const QString TLDockRegistry::kAIChatDock = QStringLiteral("ai chat");
const QString TLDockRegistry::kRecordInfoDock = QStringLiteral("visual preview feature info");
const QString TLDockRegistry::kVisualPreviewDock = QStringLiteral("lq display view");

TLDockRegistry::TLDockRegistry(TLMainWindow& window, ads::CDockManager* manager)
    : window_(window),
      manager_(manager) { }

bool TLDockRegistry::unsupportedInCompareMode(const QString& dockName)
{
    static const QSet<QString> unsupported = {
        QStringLiteral("navigator"),
        QStringLiteral("overview"),
        QStringLiteral("feature type connections"),
        QStringLiteral("attribute connections"),
        QStringLiteral("parameter editor"),
        QStringLiteral("feature inspector"),
    };
    return unsupported.contains(dockName);
}

// Without a widget the dock stays empty and takes its name as title. The object name is set early
// because find(), setVisible() and the remembered states all depend on it.
ads::CDockWidget* TLDockRegistry::add(QWidget* widget, const QString& name, ads::DockWidgetArea area, bool withToggle,
                                      Menu menu, const std::optional<QString>& iconText)
{
    TLMainWindow* window = &window_;
    auto* dock = new ads::CDockWidget(widget ? widget->windowTitle() : name, window);
    dock->setObjectName(name);
    if (widget)
        dock->setWidget(widget, ads::CDockWidget::AutoScrollArea);
    dock->installEventFilter(window);
    QObject::connect(dock, &QDockWidget::topLevelChanged, window, &TLMainWindow::topLevelChanged);
    placeAtSide(dock, area);

    if (name == kAIChatDock) {
        // Only this dock gets an entry here. It is read after placement, so it reflects the dock's
        // real state, and hideOpen() later skips the dock while the entry is true.
        rememberedOpen_[name] = !dock->isClosed();
        QObject::connect(dock, &ads::CDockWidget::viewToggled, window, [this, name](bool open) {
            // Toggles during the closing of a window that was never shown say nothing about the
            // user's choice, so the remembered state is kept.
            if (window_.closing_ && window_.notYetShown_)
                return;
            rememberedOpen_[name] = open;
        });
    }

    // The key of Select All works wherever the focus is, but in the text of the log and the description.
    if (name != kLogDock && name != QLatin1String("transformer description"))
        dock->addAction(new TLEditSelectAllAction(dock));

    if (withToggle) {
        QMenu* windowLayout = window_.windowLayoutMenu_;
        const bool compare = unsupportedInCompareMode(name);
        const bool remembered = rememberedOpen_.value(name, false);
        auto* toggle = new TLViewDockWidgetAction(dock, window, iconText, compare, remembered);
        // Chosen before the insertion, so the menu's list holds just the neighbours whose
        // mnemonics have to be avoided.
        qzyv::assignUniqueMnemonic(toggle, windowLayout->actions());
        windowLayout->insertAction(window_.windowLayoutSeparator_, toggle);
        QObject::connect(windowLayout, &QMenu::aboutToShow, toggle, &QZYVAction::updateState);
        dock->setToggleViewAction(toggle);

        // A menu value other than these three gives null, and the dock then gets no "Show" entry.
        QMenu* showMenu = menu == BuildDockMenu ? window_.buildMenu_
            : menu == RunDockMenu               ? window_.runMenu_
            : menu == HelpDockMenu              ? window_.helpMenu_
                                                : nullptr;
        if (showMenu) {
            auto* show = new TLViewDockWidgetAction(dock, window, toggle->iconText(), compare, remembered);
            show->setObjectName(QStringLiteral("menu_show_") + toggle->objectName());
            show->setText(TLMainWindow::tr("Show %1").arg(toggle->text()));
            // The entry brings the dock to the front instead of toggling it, so it carries no
            // check mark.
            show->setCheckable(false);
            qzyv::assignUniqueMnemonic(show, windowLayout->actions());
            if (menu == HelpDockMenu) {
                show->setIconKey(QString::fromLatin1(qzyvres::Icon::kAiAssist));
                const QList<QAction*> entries = showMenu->actions();
                // With a null position insertAction() appends, which covers a help menu that is
                // still empty.
                showMenu->insertAction(entries.isEmpty() ? nullptr : entries.first(), show);
            } else {
                showMenu->addAction(show);
            }
            QObject::connect(showMenu, &QMenu::aboutToShow, toggle, &QZYVAction::updateState);
            QObject::connect(showMenu, &QMenu::aboutToShow, show, &QZYVAction::updateState);
            // Captures the name instead of the dock pointer, so the entry holds nothing that dies
            // with the dock.
            QObject::connect(show, &QAction::triggered, window,
                             [window, name] { window->bringDockWidgetToFront(name); });
        }
    }

    dock->setMinimumSizeHintMode(ads::CDockWidget::MinimumSizeHintFromContent);
    docks_.append(dock);
    // By the time destroyed() is emitted the dock is no longer a whole CDockWidget, so the pointer
    // is only compared, never dereferenced.
    QObject::connect(dock, &QObject::destroyed, window, [this, dock] { docks_.removeAll(dock); });
    areas_.insert(name, area);
    return dock;
}

// The area is tested as a bit mask: one with an outer-area bit adds the dock as a tab there, and a
// value without such a bit makes it float.
void TLDockRegistry::placeAtSide(ads::CDockWidget* dock, ads::DockWidgetArea area)
{
    if (!dock)
        return;
    if (area & ads::OuterDockAreas)
        manager_->addDockWidgetTab(area, dock);
    else
        manager_->addDockWidgetFloating(dock);
}

void TLDockRegistry::setVisible(ads::CDockWidget* dock, bool visible, bool raise)
{
    if (!dock)
        return;
    const QString name = dock->objectName();
    // A dock that sits in no area is first put back where add() recorded it, or on the right when
    // nothing is recorded. The record info dock is exempt.
    if (name != kRecordInfoDock && !dock->dockAreaWidget()) {
        const auto stored = areas_.constFind(name);
        placeAtSide(dock, stored != areas_.constEnd() ? *stored : ads::RightDockWidgetArea);
    }
    if (visible && raise && name == kRecordInfoDock) {
        // When both docks share one area, a request to show and raise the record info ends here,
        // leaving the area's current arrangement alone.
        if (previewAndRecordInfoTogether())
            return;
    }
    dock->toggleView(visible);
    if (visible && raise) {
        dock->raise();
        // activeWindow() is null while another application has the focus, so the main window does
        // not take the focus away from it.
        if (QApplication::activeWindow())
            window_.activateWindow();
    }
}

ads::CDockWidget* TLDockRegistry::find(const QString& name) const
{
    for (ads::CDockWidget* dock : docks_) {
        if (dock->objectName() == name)
            return dock;
    }
    return nullptr;
}

// The dock leaves the list at once, so find() no longer returns it, while deleteLater() lets
// events in progress finish. The later destroyed() handler then finds nothing to remove.
void TLDockRegistry::remove(ads::CDockWidget* dock)
{
    if (!dock)
        return;
    manager_->removeDockWidget(dock);
    docks_.removeAll(dock);
    dock->deleteLater();
}

// Cuts every connection from the docks to the window, including the destroyed() handlers that
// would otherwise change the list later. The docks themselves are not deleted.
void TLDockRegistry::release()
{
    for (ads::CDockWidget* dock : std::as_const(docks_))
        QObject::disconnect(dock, nullptr, &window_, nullptr);
    docks_.clear();
}

void TLDockRegistry::hideOpen(bool includeFloating, bool saveState, const QByteArray& state)
{
    bool hidden = false;
    // (a copy: a dock hidden may leave the list)
    const QList<ads::CDockWidget*> docks = docks_;
    for (ads::CDockWidget* dock : docks) {
        if (dock->isClosed())
            continue;
        if (rememberedOpen_.value(dock->objectName(), false))
            continue;
        // A dock without an area counts as not floating and is hidden too.
        if (!includeFloating && dock->dockAreaWidget() && dock->dockAreaWidget()->isFloating())
            continue;
        setVisible(dock, false, false);
        hidden = true;
    }
    // The caller's state is kept only if something was hidden, so a call that finds nothing to
    // hide does not overwrite the state of an earlier one.
    if (saveState && hidden)
        hiddenState_ = state;
}

QByteArray TLDockRegistry::takeHiddenState()
{
    // Hands the state over once: a second call returns an empty array until hideOpen() stores
    // another.
    return std::exchange(hiddenState_, {});
}

bool TLDockRegistry::previewAndRecordInfoTogether() const
{
    const ads::CDockWidget* preview = find(kVisualPreviewDock);
    const ads::CDockWidget* record = find(kRecordInfoDock);
    // The null test matters because two docks without an area would otherwise compare equal and
    // count as together.
    return preview && record && preview->dockAreaWidget() && preview->dockAreaWidget() == record->dockAreaWidget();
}

bool TLDockRegistry::previewOpen() const
{
    const ads::CDockWidget* preview = find(kVisualPreviewDock);
    return preview && !preview->isClosed();
}

QByteArray TLDockRegistry::saveLayout() const
{
    return manager_ ? manager_->saveState() : QByteArray();
}

// Returns false when there is no manager, just as saveLayout() then returns an empty array.
bool TLDockRegistry::restoreLayout(const QByteArray& state)
{
    return manager_ && manager_->restoreState(state);
}

QString TLDockRegistry::layoutName()
{
    return ui::core::SettingsManager::getSettingString(ui::core::SettingsManager::kWindowLayoutNameKey, QString());
}

// An empty name removes the key instead of storing a blank, and layoutName() then falls back to
// its empty default.
void TLDockRegistry::setLayoutName(const QString& name)
{
    ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    if (name.isEmpty())
        settings->remove(ui::core::SettingsManager::kWindowLayoutNameKey);
    else
        settings->setValue(ui::core::SettingsManager::kWindowLayoutNameKey, name);
}
