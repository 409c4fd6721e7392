/*
 * Shows the program's about text in an information box. The text comes from QZYVAboutAction and
 * the title from the application's display name, so neither is written here.
 */
#include "commands/tlhelpaboutzyvtrellanaction.h"

#include "commands/tlcommandcontext.h"
#include "mainwindow/tlmainwindow.h"
#include "widgets/qzyvaboutaction.h"
#include "widgets/qzyvmessagebox.h"

#include <QGuiApplication>

TLHelpAboutZYVTrellanAction::TLHelpAboutZYVTrellanAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("About &Dravel"), QStringLiteral("HelpAboutZYVTrellan"), parent)
{
    setToolTip(tr("About Dravel"));
    setStatusTip(tr("Display program information and copyright"));
    // On macOS, Qt moves an action with this role into the application menu.
    setMenuRole(QAction::AboutRole);
}

void TLHelpAboutZYVTrellanAction::onTriggered()
{
    // The action's own main window is preferred as parent; the general dialog parent stands in
    // when there is none.
    QWidget* parent = tlcommand::mainWindowFor(this);
    if (!parent)
        parent = tlcommand::dialogParent();
    qzyvmessagebox_optargs::ShowInformation options;
    options.title = tr("About %1").arg(QGuiApplication::applicationDisplayName());
    QZYVMessageBox::showInformation(parent, QZYVAboutAction::aboutText(), options);
}

#include "moc_tlhelpaboutzyvtrellanaction.cpp"
