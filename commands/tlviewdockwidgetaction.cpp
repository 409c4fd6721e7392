/*
 * Names, labels and enables the toggle of one dock. The constructor derives identifier, icon path
 * and texts from the dock, and updateState sets only whether the command is enabled, from the
 * comparison state and the current tab.
 */
#include "commands/tlviewdockwidgetaction.h"

#include "commands/tlcommandcontext.h"
#include "compare/tldiffmanager.h"
#include "docking/cdockwidget.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"

// A null dock is accepted: the identifier is then just "menu_" and the title is empty. Leaving
// iconText unset differs from passing an empty string, which is still applied.
TLViewDockWidgetAction::TLViewDockWidgetAction(ads::CDockWidget* dock, QObject* parent,
                                               const std::optional<QString>& iconText, bool disableInCompareMode,
                                               bool alwaysEnabled)
    : QZYVAbstractToggledAction(identifierFor(dock ? dock->objectName() : QString()), parent),
      dock_(dock),
      disableInCompareMode_(disableInCompareMode),
      alwaysEnabled_(alwaysEnabled)
{
    const QString name = dock ? dock->objectName() : QString();
    const QString iconPath = iconPathFor(name);
    setIconKey(iconPath);
    const QString title = dock ? dock->windowTitle() : QString();
    setText(title);
    if (iconText)
        setIconText(*iconText);
    setToolTipAndStatusTip(tr("Show/hide %1 window").arg(title));
}

TLViewDockWidgetAction::~TLViewDockWidgetAction() = default;

QString TLViewDockWidgetAction::identifierFor(const QString& dockName)
{
    return QStringLiteral("menu_") + dockName;
}

QString TLViewDockWidgetAction::iconPathFor(const QString& dockName)
{
    QString base = dockName;
    base.replace(QLatin1Char(' '), QLatin1Char('_'));
    // The suffix test uses the name before blanks are replaced: "lq display view" gives
    // ":/images/view_lq_display_view.svg".
    const QString suffix = dockName == QLatin1String("lq display view") ? QStringLiteral("svg") : QStringLiteral("png");
    return QStringLiteral(":/images/view_%0.%1").arg(base, suffix);
}

TLMainWindow* TLViewDockWidgetAction::mainWindow() const
{
    return tlcommand::mainWindowFor(this);
}

void TLViewDockWidgetAction::updateState()
{
    TLMainWindow* window = mainWindow();
    // Tested first, so an active comparison also disables a command made always enabled, if it was
    // made to follow compare mode.
    if (disableInCompareMode_ && window && window->diffManager() && window->diffManager()->isActive()) {
        setEnabled(false);
        return;
    }
    if (alwaysEnabled_) {
        setEnabled(true);
        return;
    }
    const TLSuperDocView* view = window ? window->superView() : nullptr;
    // Without a window or a tab view there is no start page to hold it back, so the command is
    // enabled.
    setEnabled(!(view && view->isStartPageActive()));
}

void TLViewDockWidgetAction::onToggled(bool checked)
{
    Q_UNUSED(checked);
}

#include "moc_tlviewdockwidgetaction.cpp"
