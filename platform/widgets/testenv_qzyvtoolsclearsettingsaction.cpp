/*
 * Empties the editor's and the suite's settings stores after the user confirms. Declining the
 * question returns before either store is opened.
 */
#include "testenv_qzyvtoolsclearsettingsaction.h"

#include "qzyvmessagebox.h"
#include "uicore/settingsmanager.h"

#include <QApplication>
#include <QSettings>

#include <memory>

TESTENV_QZYVToolsClearSettingsAction::TESTENV_QZYVToolsClearSettingsAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("Clear Settings..."), QStringLiteral("ToolsClearSettings"), parent)
{
    setToolTip(QStringLiteral("Clear all stored settings"));
    setStatusTip(toolTip());
}

void TESTENV_QZYVToolsClearSettingsAction::onTriggered()
{
    // This is null when no window of the application is active.
    QWidget* parent = QApplication::activeWindow();
    qzyvmessagebox_optargs::ShowQuestion ask;
    ask.title = QStringLiteral("Clear Settings");
    if (!QZYVMessageBox::showQuestion(parent, QStringLiteral("Clear every stored setting of the editor and the suite?"),
                                      ask))
        return;
    // The settings objects belong to this function, and the unique pointers delete them on return.
    const std::unique_ptr<QSettings> editor(ui::core::SettingsManager::getTrellanSettings());
    const std::unique_ptr<QSettings> suite(ui::core::SettingsManager::getZYVSettings());
    for (QSettings* store : {editor.get(), suite.get()}) {
        store->clear();
        // sync() writes the cleared state out at once instead of leaving it to a later event loop
        // pass or the destructor.
        store->sync();
    }
}

#include "moc_testenv_qzyvtoolsclearsettingsaction.cpp"
