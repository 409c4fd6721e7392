/*
 * Turns upgrade results into report records and writes the report and the workspace backup to
 * files. fromUpgradeStatus builds one record from a dialog status; saveUpgradeReport sorts such
 * records and writes a CSV row for each. Both saving functions ask saveFilePath for their target,
 * which tries besideWorkspace first and falls back to a file chooser for a report, or to saving
 * the workspace for a backup. An empty path means there is no target, and both then stop without a
 * message.
 */
#include "actions/upgradereport.h"

#include "app/tlapp.h"
#include "catalogue/transformercfg.h"
#include "toolkit/datetime.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvselectfile.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/workspacesaver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextDocumentFragment>
#include <QTextStream>

namespace {

QString upgradeTr(const char* text)
{
    // Free functions have no tr() of their own, so the texts here share this translation context;
    // under another name their translations would not be found.
    return QCoreApplication::translate("UpgradeReport", text);
}

QWidget* upgradeMainParent()
{
    return TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr;
}

// <folder>/<base name>_<tag>/<context>_<timestamp>.<extension> for a workspace that has a file (the
// folder is made); empty for one that has none, or without the time.
QString besideWorkspace(const TLSuperDoc* superDoc, const QString& tag, const QString& extension,
                        const QString& context)
{
    const std::optional<QDateTime> time = vxk::datetime::now(vxk::datetime::LocalTime);
    const QString path = superDoc->pathName();
    if (path.isEmpty() || !time)
        return QString();
    const QFileInfo file(path);
    // For /data/roads.zqw and the tag "backup" this gives /data/roads_backup. baseName() ends at
    // the first dot, so roads.v2.zqw leads to the same folder.
    const QString folder =
        QDir::cleanPath(file.absolutePath() + QLatin1Char('/') + file.baseName() + QLatin1Char('_') + tag);
    QDir().mkpath(folder);
    QDateTime whole = *time;
    // Drops the milliseconds, so the file name is built from whole seconds.
    whole.setTime(QTime(whole.time().hour(), whole.time().minute(), whole.time().second()));
    // The context is a transformer's name, which may hold a separator: it names a file, never a folder.
    QString safeContext = context;
    // Characters are replaced one for one: "Clip/2" becomes "Clip_2".
    for (QChar& c : safeContext)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    const QString name = safeContext + QLatin1Char('_')
        + vxk::datetime::toDatetimeString(whole, vxk::datetime::Compact) + QLatin1Char('.') + extension;
    return QFileInfo(QDir(folder), name).absoluteFilePath();
}

} // namespace

QString getRemoteDownloadFailedErrorMessage(const QSet<QString>& types)
{
    return upgradeTr("The following transformers were not upgraded because their definitions were not found:<br>%0<br>"
                     "Ensure ZYV Pellox is accessible and transformer(s) exists on ZYV Pellox")
        .arg(QStringList(types.cbegin(), types.cend()).join(QStringLiteral(", ")));
}

QString getSkippedFromBatchUpgradeErrorMessage(const QSet<QString>& types)
{
    return upgradeTr("The following transformers were not upgraded because they require parameter adjustments that "
                     "must be performed on an individual basis:<br>%0<br>To upgrade, follow the procedure for "
                     "upgrading each one individually")
        .arg(QStringList(types.cbegin(), types.cend()).join(QStringLiteral(", ")));
}

UpgradeReportStatus UpgradeReportStatus::fromUpgradeStatus(const detail::PostUpgradeDialog::UpgradeStatus& status,
                                                           bool valid, int fromVersion, int toVersion,
                                                           const QString& changeLog, const QString& errorText)
{
    using Dialog = detail::PostUpgradeDialog;
    UpgradeReportStatus record;
    record.name = status.name;
    record.type = status.type;
    record.documentTitle = status.documentTitle;
    record.fromVersion = fromVersion;
    record.toVersion = toVersion;
    record.changeLog = changeLog;
    // `valid` counts only for Success: an upgraded but invalid transformer is a partial success,
    // while every other status is a failure whatever `valid` says.
    if (status.status != Dialog::Success)
        record.upgradeStatus = upgradeTr("FAILURE");
    else
        record.upgradeStatus = valid ? upgradeTr("SUCCESS") : upgradeTr("PARTIAL SUCCESS");
    QString detail;
    // Only a valid success leaves `detail` empty; the other outcomes each get a text of their own.
    switch (status.status) {
    case Dialog::Success:
        if (!valid)
            detail = upgradeTr("Transformer upgraded successfully but it is invalid. Manual intervention required");
        break;
    case Dialog::RemoteDownloadFailed:
        detail = getRemoteDownloadFailedErrorMessage({status.type});
        break;
    case Dialog::SkippedFromBatchUpgrade:
        detail = getSkippedFromBatchUpgradeErrorMessage({status.type});
        break;
    case Dialog::UserCancelled:
        detail = upgradeTr("User cancelled upgrade");
        break;
    // A status without a case above ends here, so a newly added one is reported as an internal
    // error until it gets its own case.
    default:
        detail = upgradeTr("Internal Error");
        break;
    }
    // With both texts present, "User cancelled upgrade" and "Disk full" become "User cancelled
    // upgrade. Disk full". With neither, the column reads "N/A" instead of staying empty.
    if (!detail.isEmpty() && !errorText.isEmpty())
        record.errorMessage = QStringLiteral("%1. %2").arg(detail, errorText);
    else if (!detail.isEmpty())
        record.errorMessage = detail;
    else if (!errorText.isEmpty())
        record.errorMessage = errorText;
    else
        record.errorMessage = upgradeTr("N/A");
    return record;
}

// The apostrophe is added before the quoting, so it ends up inside the quotes: =A1,B1 becomes
// '=A1,B1 and then "'=A1,B1".
QString upgradeReportField(const QString& text)
{
    static const QString special = QStringLiteral("\",\n\r\f");
    static const QString formulaStart = QStringLiteral("=+-@\t\r");
    // A spreadsheet would run a field that starts like a formula: the apostrophe keeps it text.
    const QString field = !text.isEmpty() && formulaStart.contains(text.front()) ? QLatin1Char('\'') + text : text;
    if (field.isEmpty() || std::none_of(field.cbegin(), field.cend(), [](QChar c) { return special.contains(c); }))
        return field;
    QString quoted = field;
    // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
    // as well: say "hi" becomes "say ""hi""".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString saveFilePath(TLSuperDoc* superDoc, const QString& tag, const QString& extension, const QString& filter,
                     const QString& context)
{
    if (!superDoc)
        return QString();
    // besideWorkspace is also empty when the clock gives no time, so a workspace that has a file
    // can reach the code below too.
    if (const QString beside = besideWorkspace(superDoc, tag, extension, context); !beside.isEmpty())
        return beside;
    // The extension decides the fallback: "zqw" is a backup and skips the chooser, anything else
    // is a report. `filter` is used only in this branch.
    if (extension != QLatin1String("zqw")) {
        // "Description(*.ext)|*.ext|" as the file chooser's "Description (*.ext)".
        const QStringList parts = filter.split(QLatin1Char('|'), Qt::SkipEmptyParts);
        // The filter is read in pairs of description and patterns. "Transformer Upgrade
        // Report(*.csv)|*.csv|" has two parts, since the empty end is skipped, and gives
        // "Transformer Upgrade Report (*.csv)". A last description without patterns is left out.
        QStringList filters;
        for (int i = 0; i + 1 < parts.size(); i += 2) {
            QString description = parts[i];
            description.replace(QLatin1Char('_'), QLatin1Char(' '));
            // The patterns in brackets are cut off here because they are appended again below from
            // the second part of the pair.
            if (const qsizetype open = description.indexOf(QLatin1Char('(')); open >= 0)
                description = description.left(open).trimmed();
            // "*.CSV;*.TXT" becomes "*.csv *.txt", the space-separated form the chooser's filter
            // takes; "*.*" becomes "*", which also matches names without a dot.
            QStringList patterns = parts[i + 1].toLower().split(QLatin1Char(';'), Qt::SkipEmptyParts);
            for (QString& pattern : patterns)
                if (pattern == QLatin1String("*.*"))
                    pattern = QStringLiteral("*");
            if (!patterns.isEmpty())
                filters.append(description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
        }
        // Only a suggestion that the user can change, such as roads_upgradeReport.csv; unlike the
        // path beside a workspace it holds neither context nor timestamp.
        const QString suggested = QFileInfo(superDoc->newPathName()).baseName() + QLatin1Char('_') + tag
            + QLatin1Char('.') + extension;
        return QZYVSelectFileToSave(nullptr, QString(), suggested, filters.join(QStringLiteral(";;")));
    }
    // A workspace that was never saved is saved first (its own save asks where); the backup then goes
    // beside it like any other, never onto the workspace's own file.
    if (!superDoc->delegate() || !superDoc->delegate()->saveDocument(superDoc) || superDoc->pathName().isEmpty())
        return QString();
    // Asked again because the save has now given the workspace a path; without a time from the
    // clock the result is still empty.
    return besideWorkspace(superDoc, tag, extension, context);
}

// False stands for two cases: no path, which is silent, and a failed save, which has been shown in
// a warning by then.
bool saveCurrentWorkspace(TLSuperDoc* superDoc, const QString& context)
{
    const QString path = saveFilePath(superDoc, upgradeTr("backup"), QStringLiteral("zqw"),
                                      upgradeTr("ZYV Trellan Files") + QStringLiteral("(*.zqw)|*.zqw|"), context);
    if (path.isEmpty())
        return false;
    WorkspaceSaver saver(superDoc, path, false, QString());
    if (saver.save(false))
        return true;
    qzyvmessagebox_optargs::ShowWarning options;
    options.title = upgradeTr("Workspace Backup Failed");
    options.informativeText = upgradeTr("File %0 failed to save: %1").arg(saver.fileName(), saver.errorString())
        + QStringLiteral("<br><br>") + upgradeTr("The upgrade will proceed without backup");
    QZYVMessageBox::showWarning(upgradeMainParent(), upgradeTr("Workspace backup failed"), options);
    return false;
}

void saveUpgradeReport(const std::vector<UpgradeReportStatus>& records, TLSuperDoc* superDoc, const QString& context)
{
    const QString path = saveFilePath(superDoc, upgradeTr("upgradeReport"), QStringLiteral("csv"),
                                      upgradeTr("Transformer Upgrade Report") + QStringLiteral("(*.csv)|*.csv|"),
                                      context);
    if (path.isEmpty())
        return;
    QFile file(path);
    // Truncate drops the content of a file that exists already, so the report replaces it; Text
    // writes each "\n" as the platform's line end.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        qzyvmessagebox_optargs::ShowWarning options;
        options.title = upgradeTr("Export Transformer Upgrade Report Failed");
        options.informativeText = upgradeTr("File %0 failed to save: Could not write the file").arg(path);
        QZYVMessageBox::showWarning(upgradeMainParent(), upgradeTr("Export transformer upgrade report failed"), options);
        return;
    }
    QTextStream out(&file);
    // The eight headings must stay in the same order as the fields of each row below.
    out << QStringList{upgradeTr("Transformer Name"), upgradeTr("Transformer Type"), upgradeTr("Document Title"),
                       upgradeTr("Upgrade Status"), upgradeTr("Original Version"), upgradeTr("Destination Version"),
                       upgradeTr("Change Log"), upgradeTr("Error Message")}
               .join(QLatin1Char(','))
        << "\n";
    out.flush();
    // sortStatus returns a sorted copy that lives for the whole loop, so the caller's records keep
    // their order.
    for (const UpgradeReportStatus& r : sortStatus(records)) {
        // The two versions are numbers and need no quoting, so they skip upgradeReportField; the
        // text fields must go through it, or a comma in a name would shift the columns after it.
        out << QStringList{upgradeReportField(r.name), upgradeReportField(r.type), upgradeReportField(r.documentTitle),
                           upgradeReportField(r.upgradeStatus), QString::number(r.fromVersion),
                           QString::number(r.toVersion), upgradeReportField(r.changeLog),
                           upgradeReportField(r.errorMessage)}
                   .join(QLatin1Char(','))
            << "\n";
        // Hands each row to the file at once, so rows already written do not wait in the stream's
        // buffer for the rest.
        out.flush();
    }
}

QString getChangeLog(const TransformerCfg* cfg)
{
    if (!cfg)
        return QString();
    // Parsing the HTML removes the tags and turns paragraphs into separate lines. A log of several
    // lines therefore holds line feeds, which upgradeReportField answers with quotes.
    return QTextDocumentFragment::fromHtml(cfg->transformerChangeLog().html).toPlainText();
}
