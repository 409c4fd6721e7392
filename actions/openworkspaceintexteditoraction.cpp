/*
 * Starts the text editor named in the settings as a detached process on one fixed path, and hides
 * the entry while that path does not exist.
 */
#include "openworkspaceintexteditoraction.h"

#include "resources/qzyvresicon.h"
#include "widgets/tlsettingsmgr.h"

#include <QFileInfo>
#include <QProcess>

OpenWorkspaceInTextEditorAction::OpenWorkspaceInTextEditorAction(const QString& path, QObject* parent)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(qzyvres::Icon::kTexteditor), tr("Open with &text editor"),
                                  QStringLiteral("OpenWithTextEditor"), parent),
      path_(path)
{
    // Replaces the general text given to the base class: an editor set as "/opt/tools/edit.bin" is
    // shown as "Open with edit".
    setText(tr("Open with %1").arg(QFileInfo(TLSettingsMgr::getTextEditor()).baseName()));
    updateState();
}

void OpenWorkspaceInTextEditorAction::updateState()
{
    setVisible(QFileInfo::exists(path_));
}

void OpenWorkspaceInTextEditorAction::onTriggered()
{
    // The file may have gone since the last updateState, so it is checked again.
    if (!QFileInfo::exists(path_))
        return;
    // An argument list, never a command line; a path that looks like an option is passed whole.
    const QString file = path_.startsWith(QLatin1Char('-')) ? QFileInfo(path_).absoluteFilePath() : path_;
    QProcess::startDetached(TLSettingsMgr::getTextEditor(), {file}, QString());
}

#include "moc_openworkspaceintexteditoraction.cpp"
