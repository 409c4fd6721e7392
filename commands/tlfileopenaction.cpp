/*
 * Lets the user choose a file and hands it to the application if nothing speaks against it.
 * onTriggered() asks about compare mode, shows the chooser, calls openRefusal() and only then
 * opens. openRefusal() goes from cheap file tests through type tests, isReadableDataFile() among
 * them, to a trial load of a workspace into a scratch document; an empty answer means go ahead.
 */
#include "commands/tlfileopenaction.h"

#include "actions/tlcanvasactiontargets.h"
#include "app/tlapp.h"
#include "catalogue/formatutil.h"
#include "commands/tlcommandcontext.h"
#include "document/tlissupportedfile.h"
#include "mainwindow/tlmainwindow.h"
#include "resources/qzyvresicon.h"
#include "widgets/qzyvselectfile.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/workspaceloader.h"

#include <QDir>
#include <QFileInfo>

TLFileOpenAction::TLFileOpenAction(ActionContextComponent component, QObject* parent)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(qzyvres::Icon::kGenericOpen), tr("&Open..."),
                                  QStringLiteral("FileOpen"), parent),
      IAddToToolBarAction(true),
      component_(component)
{
    setShortcuts(QKeySequence::Open);
    setToolTip(TLCanvasActionTargets::withPortableKeys(tr("Open (%0)"), shortcut()));
    setStatusTip(tr("Open an existing workspace"));
}

QString TLFileOpenAction::fileFilter()
{
    // Built on the first call and kept, so the translated words are those of the language active
    // then. Two semicolons part the entries, as in Qt's file dialogs.
    static const QString filter = tr("ZYV Trellan Files") + QStringLiteral(" (*.zqw *.zds *.zqx *.zqwt *.zpkg);;")
        + tr("All Files") + QStringLiteral(" (*)");
    return filter;
}

// Only the part after the last dot counts, in lower case: ROADS.SHP is looked up as shp and
// data.tar.gz as gz. A name without a suffix is never a data file.
bool TLFileOpenAction::isReadableDataFile(const QFileInfo& file)
{
    // A data file is opened by adding a reader for it: some reader's file filters must list its extension.
    const QString suffix = file.suffix().toLower();
    if (suffix.isEmpty())
        return false;
    const ui::param::model::FormatUtil& formats = ui::param::model::FormatUtil::instance();
    for (const QString& format : formats.formatNames()) {
        // A format that cannot read does not count, even when it lists the extension.
        if (formats.isReader(format) && formats.formatExtensions(format).contains(suffix))
            return true;
    }
    return false;
}

QString TLFileOpenAction::openRefusal(const QString& path)
{
    const QFileInfo info(path);
    const QString name = QDir::toNativeSeparators(info.absoluteFilePath());
    // The order of the tests picks the message: a missing file is not readable either, so testing
    // readability first would give the wrong reason.
    if (!info.exists())
        return tr("The file '%1' does not exist.").arg(name);
    if (info.isDir())
        return tr("'%1' is a folder, not a file.").arg(name);
    if (!info.isReadable())
        return tr("The file '%1' cannot be read.").arg(name);
    // One match out of three is enough. The search through the formats stands last, so it runs
    // only when both other tests fail.
    if (!TLIsSupportedFile(info, TLFileType::Document) && !TLIsSupportedFile(info, TLFileType::Package)
        && !isReadableDataFile(info))
        return tr("The file '%1' is not of a type the editor can open.").arg(name);
    // Other types pass on the tests above alone; the trial load is for zqw files, in upper or
    // lower case.
    if (info.suffix().compare(QLatin1String("zqw"), Qt::CaseInsensitive) != 0)
        return QString();
    // A workspace is read once on the side first, so that a malformed one is refused before the open
    // workspace is closed. A protected one needs its password, which the real opening asks for.
    const QByteArray text = WorkspaceLoader::readFile(path);
    // A legacy text workspace is read only by the real opening (it may ask questions of its own).
    if (text.contains("\n#! PASSWORD=") || WorkspaceLoader::isLegacyText(text))
        return QString();
    // Declared before the loader that receives its address, so that it is destroyed after it.
    TLSuperDoc scratch;
    WorkspaceLoader trial(&scratch, path);
    trial.setAskForPassword(false);
    if (trial.loadFile(false, false, -1))
        return QString();
    // Both values go in with one arg() call, so a %2 inside the file name is not taken for a
    // placeholder.
    return tr("The workspace '%1' could not be opened: %2").arg(name, trial.errorString());
}

void TLFileOpenAction::updateState()
{
    const bool visible = tlcommand::fullMenus();
    setVisible(visible);
    const TLMainWindow* window = tlcommand::mainWindowFor(this);
    setEnabled(visible && !(window && window->isTranslating()) && !tlcommand::threeWayMergeOpen(this));
}

void TLFileOpenAction::onTriggered()
{
    if (!isEnabled() || !TLApp::instance_)
        return;
    if (!tlcommand::confirmLeavingCompare(
            this, QObject::tr("Opening a file will result in exiting Compare mode. Do you want to continue?")))
        return;
    QWidget* parentWidget = qobject_cast<QWidget*>(parent());
    const QString path = QZYVSelectFileToOpen(parentWidget ? parentWidget : tlcommand::dialogParent(), tr("Open"),
                                              QString(), fileFilter());
    // An empty path means that no file was chosen, so the command ends without a message.
    if (path.isEmpty())
        return;
    const QString refusal = openRefusal(path);
    if (!refusal.isEmpty()) {
        tlcommand::showError(refusal);
        return;
    }
    TLApp::instance_->openFile(path, component_);
}

#include "moc_tlfileopenaction.cpp"
