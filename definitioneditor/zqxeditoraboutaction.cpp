/*
 * Offers a menu command that runs a modal About dialog over the editor window. The application
 * name is read once, in the constructor, so it must be set before the action is created.
 */
#include "zqxeditoraboutaction.h"

#include "zqxeditorwindow.h"

#include <prompter/qzyvabout.h>

#include <QCoreApplication>

ZQXEditorAboutAction::ZQXEditorAboutAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("&About %1").arg(QCoreApplication::applicationName()),
                                  QStringLiteral("HelpAboutModrake"), parent)
{
    setToolTip(tr("About %1").arg(QCoreApplication::applicationName()));
    setStatusTip(tr("Display program information and copyright"));
    // On macOS this role moves the item into the application menu.
    setMenuRole(QAction::AboutRole);
}

void ZQXEditorAboutAction::onTriggered()
{
    QZYVAbout about(ZqxEditorWindow::instance(), true);
    about.exec();
}

#include "moc_zqxeditoraboutaction.cpp"
