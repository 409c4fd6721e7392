/*
 * Intercepts file-open events and leaves every other event to the base class.
 */
#include "launchers/qmaclumsightapp.h"

#include <QFileOpenEvent>

const int kApplicationFailureExitCode = 1;

QMacLumsightApp::QMacLumsightApp(int& argc, char** argv, bool gui)
    : QtSingleApplication(argc, argv, gui, QStringLiteral("zyvlumsight"))
{
}

bool QMacLumsightApp::event(QEvent* event)
{
    if (event->type() == QEvent::FileOpen) {
        // Stored before the signal, so a slot sees it through lastOpenedFile(), and a file that
        // arrives before anything is connected can still be read later.
        lastFile_ = static_cast<QFileOpenEvent*>(event)->file();
        Q_EMIT fileOpened(lastFile_);
        return true;
    }
    return QtSingleApplication::event(event);
}

#include "moc_qmaclumsightapp.cpp"
