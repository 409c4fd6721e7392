/*
 * Builds a message box whose rich text is generated from two package lists, and installs updates
 * from the links in that text. The constructor fills and sorts the lists, adds the buttons and
 * sets the text. onLinkActivated() later installs one package, changes its entry and generates the
 * whole text again. The entries are the state and the text is only derived from them, so a changed
 * entry shows only after the text is set anew.
 */
#include "app/workspaceincompatiblepackagesdialog.h"

#include "params/qzyvpackagemanager.h"
#include "server/cache.h"
#include "uicore/naturalsort.h"
#include "widgets/qzyvpelloxfetcher.h"

#include <algorithm>

namespace {

const QLatin1String kUpdateScheme("update://");

// Falls back to the identifier when the package is not installed or has no title, so a row still
// has something to show and to sort by.
QString displayNameOf(const QString& identifier)
{
    const auto installed = QZYVPackageManager::instance()->installedPackage(identifier);
    return installed && !installed->title.isEmpty() ? installed->title : identifier;
}

void sortByDisplayName(QList<WorkspaceIncompatiblePackagesDialog::PackageEntry>& entries)
{
    // A stable sort keeps entries whose names compare equal in the order the caller gave.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return ui::core::naturalStringCompare(a.displayName, b.displayName);
    });
}

} // namespace

WorkspaceIncompatiblePackagesDialog::WorkspaceIncompatiblePackagesDialog(const QList<QString>& updatable,
                                                                         const QList<QString>& withoutUpdate,
                                                                         QWidget* parent)
    : QZYVMessageBox(Warning, tr("Workspace Uses Incompatible Package Version"), QString(), NoButton, 0, parent,
                     Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    QZYVPackageManager* packages = QZYVPackageManager::instance();
    for (const QString& identifier : updatable)
        updatable_.append({identifier, displayNameOf(identifier), packages->installedVersion(identifier),
                           packages->currentVersion(identifier), false});
    // Both versions stay empty because the list of packages without an update prints neither.
    for (const QString& identifier : withoutUpdate)
        withoutUpdate_.append({identifier, displayNameOf(identifier), QString(), QString(), false});
    sortByDisplayName(updatable_);
    sortByDisplayName(withoutUpdate_);
    addButton(tr("Continue"), AcceptRole);
    addButton(Cancel);
    // The text carries markup and links, so the format is fixed here and not left to be detected
    // from the content.
    setTextFormat(Qt::RichText);
    setText(buildFullText());
}

WorkspaceIncompatiblePackagesDialog::~WorkspaceIncompatiblePackagesDialog() = default;

int WorkspaceIncompatiblePackagesDialog::exec()
{
    return QZYVMessageBox::exec();
}

void WorkspaceIncompatiblePackagesDialog::refreshContent()
{
    setText(buildFullText());
}

QString WorkspaceIncompatiblePackagesDialog::buildFullText() const
{
    return QStringLiteral("<b>%1</b><br/><br/>%2")
               .arg(tr("Workspace Uses Incompatible Package Version").toHtmlEscaped(),
                    tr("This workspace uses packages that are not compatible with your current version of ZYV and "
                       "will not run successfully.")
                        .toHtmlEscaped())
        + buildPackageListHtml();
}

// A section whose list is empty is left out with its heading, and two empty lists give an empty
// string. Names, identifiers and versions are escaped before they go into the markup.
QString WorkspaceIncompatiblePackagesDialog::buildPackageListHtml() const
{
    QString html;
    if (!updatable_.isEmpty()) {
        html += QStringLiteral("<p>") + tr("The following packages have compatible updates available:")
            + QStringLiteral("</p><ul>");
        for (const PackageEntry& entry : updatable_) {
            if (entry.updated)
                html += QStringLiteral("<li>%1 (%2) v%3 - %4</li>")
                            .arg(entry.displayName.toHtmlEscaped(), entry.identifier.toHtmlEscaped(),
                                 entry.installedVersion.toHtmlEscaped(),
                                 tr("Updated to v%1").arg(entry.updateVersion).toHtmlEscaped());
            else
                html += QStringLiteral("<li>%1 (%2) v%3 - <a href=\"%4\">%5</a></li>")
                            .arg(entry.displayName.toHtmlEscaped(), entry.identifier.toHtmlEscaped(),
                                 entry.installedVersion.toHtmlEscaped(),
                                 (kUpdateScheme + entry.identifier).toHtmlEscaped(),
                                 tr("Update to v%1").arg(entry.updateVersion).toHtmlEscaped());
        }
        html += QStringLiteral("</ul>");
    }
    if (!withoutUpdate_.isEmpty()) {
        html += QStringLiteral("<p>")
            + tr("The following packages have no compatible updates available. Transformers or Formats from these "
                 "packages must be removed from the workspace before it can run successfully:")
            + QStringLiteral("</p><ul>");
        for (const PackageEntry& entry : withoutUpdate_)
            html += QStringLiteral("<li>%1 (%2)</li>").arg(entry.displayName.toHtmlEscaped(), entry.identifier.toHtmlEscaped());
        html += QStringLiteral("</ul>");
    }
    return html;
}

void WorkspaceIncompatiblePackagesDialog::onLinkActivated(const QString& link)
{
    if (!link.startsWith(kUpdateScheme))
        return;
    const QString identifier = link.mid(9);
    // Only a package this box offers to update is updated: a link cannot name another.
    const auto entry = std::find_if(updatable_.begin(), updatable_.end(), [&identifier](const PackageEntry& e) {
        return e.identifier == identifier && !e.updated;
    });
    if (entry == updatable_.end())
        return;
    RemotePackageFetcher* fetcher = RemotePackageFetcher::instance();
    if (!fetcher)
        return;
    zyv::pellox_rest_api::Cache::Document document;
    // When the package cannot be looked up, or the fetch below gives an empty result, the entry is
    // left as it was: its link stays and can be clicked again.
    if (!fetcher->package(identifier, QString(), document))
        return;
    if (fetcher->fetch(document, nullptr, this).isEmpty())
        return;
    entry->updated = true;
    // Read again after the install, as the version now present is what the row should name.
    // installedVersion keeps the old one, so a row can read "v1.0 - Updated to v1.2". The updated
    // flag replaces the link with plain text and makes a repeated click do nothing.
    entry->updateVersion = QZYVPackageManager::instance()->installedVersion(identifier);
    setText(buildFullText());
}

#include "moc_workspaceincompatiblepackagesdialog.cpp"
