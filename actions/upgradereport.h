// What an upgrade of transformers reports: one record per transformer (status, versions before and
// after, change log, problems), the messages naming transformers that could not be upgraded, the CSV
// report file, and the rule that places backups and reports beside the workspace.
#pragma once

#include "actions/postupgradedialog.h"

#include <QSet>
#include <QString>

#include <algorithm>
#include <vector>

class TLSuperDoc;
class TransformerCfg;

struct UpgradeReportStatus
{
    QString name;
    QString type;
    QString documentTitle;
    QString upgradeStatus; // "SUCCESS", "PARTIAL SUCCESS" or "FAILURE"
    int fromVersion = 0;
    int toVersion = 0;
    QString changeLog;
    QString errorMessage;

    static UpgradeReportStatus fromUpgradeStatus(const detail::PostUpgradeDialog::UpgradeStatus& status, bool valid,
                                                 int fromVersion, int toVersion, const QString& changeLog,
                                                 const QString& errorText);
};

QString getRemoteDownloadFailedErrorMessage(const QSet<QString>& types);
QString getSkippedFromBatchUpgradeErrorMessage(const QSet<QString>& types);

// Ordered by document title, then type, then name (plain code-unit order).
template <typename Status>
std::vector<Status> sortStatus(const std::vector<Status>& statuses)
{
    std::vector<Status> sorted = statuses;
    std::sort(sorted.begin(), sorted.end(), [](const Status& a, const Status& b) {
        if (a.documentTitle != b.documentTitle)
            return a.documentTitle < b.documentTitle;
        if (a.type != b.type)
            return a.type < b.type;
        return a.name < b.name;
    });
    return sorted;
}

// One CSV field: a text that begins like a spreadsheet formula ("=", "+", "-", "@", tab, carriage
// return) gets a leading apostrophe; then it is quoted (inner quotes doubled) when it holds a quote,
// comma, line feed, carriage return or form feed.
QString upgradeReportField(const QString& text);
// Writes the CSV report of `records` where saveFilePath says (nothing when it gives no path); a file
// that cannot be written is reported in a warning.
void saveUpgradeReport(const std::vector<UpgradeReportStatus>& records, TLSuperDoc* superDoc, const QString& context);
// Where a backup or report goes: for a saved workspace, <folder>/<base name>_<tag>/<context>_<timestamp>.<ext>
// (the folder is made); otherwise the user chooses a report file, and a workspace that was never saved
// is saved first (its own save asks for a name) and its backup then takes the same rule. Empty: nowhere.
QString saveFilePath(TLSuperDoc* superDoc, const QString& tag, const QString& extension, const QString& filter,
                     const QString& context);
// Saves a backup of the workspace; a failure is reported and the caller carries on. Whether it was saved.
bool saveCurrentWorkspace(TLSuperDoc* superDoc, const QString& context);
// The configuration's change log as plain text.
QString getChangeLog(const TransformerCfg* cfg);
