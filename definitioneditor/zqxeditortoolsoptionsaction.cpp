/*
 * Opens a modal options dialog assembled afresh on each trigger, with the start page chosen by the
 * flag given at construction.
 */
#include "zqxeditortoolsoptionsaction.h"

#include <options/optionsdialog.h>
#include <options/qzyvnamedconnectionpage.h>
#include <options/tlsettingspaths.h>
#include <options/tlsettingssecurity.h>
#include <resources/qzyvresicon.h>

ZqxEditorToolsOptionsAction::ZqxEditorToolsOptionsAction(QWidget& parent, ZYVOptions::OptionPageFlag page)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(qzyvres::Icon::kSettings), tr("ZYV &Options..."),
                                  QStringLiteral("ToolsOptions"), &parent),
      page_(page)
{
    setToolTip(tr("ZYV Options"));
    setStatusTip(tr("Edit options for ZYV applications"));
    // On macOS this role moves the entry into the application menu, where preferences are
    // expected.
    setMenuRole(QAction::PreferencesRole);
}

void ZqxEditorToolsOptionsAction::onTriggered()
{
    OptionsDialog dialog(qobject_cast<QWidget*>(parent()), tr("ZYV Options"));
    // The order of these calls sets the page indexes: paths 0, database connections 1, web
    // connections 2, security 3. The start index below depends on it, so a page inserted before
    // security means changing that number.
    dialog.addPage(new TLSettingsPaths(&dialog));
    dialog.addPage(new QZYVNamedConnectionPage(QZYVNamedConnectionPage::DatabaseConnections, &dialog));
    dialog.addPage(new QZYVNamedConnectionPage(QZYVNamedConnectionPage::WebConnections, &dialog));
    dialog.addPage(new TLSettingsSecurity(&dialog));
    if (page_ == ZYVOptions::Security)
        dialog.setStartIndex(3);
    dialog.exec();
}

#include "moc_zqxeditortoolsoptionsaction.cpp"
