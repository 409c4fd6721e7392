#include "widgets/qzyvresetwindowsaction.h"

#include "widgets/qzyvmainwindow.h"
#include "widgets/qzyvmessagebox.h"

#include <QGuiApplication>

QZYVResetWindowsAction::QZYVResetWindowsAction(QMainWindow* window)
    : QZYVAbstractTriggeredAction(tr("&Reset Windows"), QStringLiteral("ResetWindows"), window),
      window_(window)
{
    setToolTipAndStatusTip(tr("Reset the windows to their default layout"));
}

QZYVResetWindowsAction::~QZYVResetWindowsAction() = default;

QMainWindow* QZYVResetWindowsAction::mainWindow() const
{
    return window_;
}

void QZYVResetWindowsAction::updateState()
{
    setEnabled(mainWindow() != nullptr);
}

void QZYVResetWindowsAction::onTriggered()
{
    QMainWindow* window = mainWindow();
    if (!window)
        return;
    qzyvmessagebox_optargs::ShowQuestion options;
    options.title = QGuiApplication::applicationDisplayName();
    if (!QZYVMessageBox::showQuestion(window, tr("Reset all windows to their default layout?"), options))
        return;
    resetWindowState();
}

void QZYVResetWindowsAction::resetWindowState()
{
    if (auto* window = qobject_cast<QZYVMainWindow*>(mainWindow()))
        window->resetWindowLayout();
}

#include "moc_qzyvresetwindowsaction.cpp"
