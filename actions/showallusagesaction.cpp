/*
 * Ties a checkable menu entry to one flag of the main window's navigator: the constructor reads
 * the flag into the check mark, and each toggle looks the navigator up again and writes the new
 * state to it.
 */
#include "showallusagesaction.h"

#include "app/tlapp.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlnavigatorview.h"

namespace {

TLNavigatorView* mainNavigatorView()
{
    TLApp* app = TLApp::instance_;
    TLMainWindow* window = app ? app->mainWindow() : nullptr;
    // Null while there is no application, window or navigator, so both callers test it; the entry
    // then starts unchecked.
    return window ? window->findChild<TLNavigatorView*>() : nullptr;
}

} // namespace

ShowAllUsagesAction::ShowAllUsagesAction(QObject* parent)
    : QZYVAbstractToggledAction(tr("Always Show &References"), QStringLiteral("showAllRef"), parent)
{
    setCheckable(true);
    TLNavigatorView* view = mainNavigatorView();
    setCheckedSilently(view && view->alwaysShowParamRefs());
}

void ShowAllUsagesAction::onToggled(bool checked)
{
    if (TLNavigatorView* view = mainNavigatorView())
        view->setAlwaysShowParamRefs(checked);
}

#include "moc_showallusagesaction.cpp"
