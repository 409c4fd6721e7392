/*
 * Asks a two-button question over the main window, or without a parent when no application
 * instance exists, and reduces the reply to a bool that the caller acts on; nothing is switched
 * off here.
 */
#include "parameters/tldialogeditor.h"

#include "app/tlapp.h"
#include "widgets/qzyvmessagebox.h"

#include <QCoreApplication>

bool TLDialogEditor::warnDataCachingToggleInRun()
{
    qzyvmessagebox_optargs::ShowMessageBox extra;
    extra.buttonTexts.insert(QMessageBox::Yes, QCoreApplication::translate("TLDialogEditor", "Turn off Data Caching"));
    extra.buttonTexts.insert(QMessageBox::No, QCoreApplication::translate("TLDialogEditor", "Keep Data Caching On"));
    bool checked = false;
    const QMessageBox::StandardButton answer = QZYVMessageBox::showMessageBox(
        TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr, QMessageBox::Warning,
        QCoreApplication::translate("TLDialogEditor", "Data Caching"),
        QCoreApplication::translate("TLDialogEditor",
                                    "Turning off Data Caching Can Not be Reversed During the Translation"),
        QCoreApplication::translate("TLDialogEditor",
                                    "You are about to turn off Data Caching. Once it's turned off, it can't be turned "
                                    "back on, while the translation is running or paused."),
        QString(), QString(), QString(), QString(), QMessageBox::Yes | QMessageBox::No, QMessageBox::No, 0, checked,
        extra);
    // Only an explicit Yes counts as consent. Any other reply, including the No passed along after
    // the button set, gives false, so caching stays on unless the user clearly chose otherwise.
    return answer == QMessageBox::Yes;
}
