// DocumentController: the questions the workspace model asks while it opens a workspace written by
// another build, meets an embedded custom transformer whose installed definition is newer, or a
// definition held in several versions.
#include "document/documentcontroller.h"
#include "document/documentcontroller_app.h"

#include "app/tlotherconstants.h"
#include "dialogs/tlversionprompt.h"
#include "document/tlsuperdocscopedoperation.h"
#include "toolkit/throwable.h"
#include "uicore/settingsmanager.h"
#include "uicore/version.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/tlsubdoc.h"

// Puts version questions to the user and hands the answer back as a bool, where true means to go
// on with the opening, the upgrade or the chosen version. The build question compares releases and
// shows version texts that basicZYVVersion() has shortened. The upgrade and version prompts stand
// apart from it and share no state with it. In the last two a refusal returns before anything is
// changed.
QString basicZYVVersion(const QString& versionText)
{
    const QStringList parts = versionText.split(QLatin1Char(' '), Qt::SkipEmptyParts, Qt::CaseSensitive);
    // The parts up to index 5 are read below, so a shorter text is returned unchanged. "ZYV(R) 2.1
    // (x - Build 2100 - y)" splits into eight parts and becomes "ZYV 2.1 (Build 2100)".
    if (parts.size() < 6)
        return versionText;
    QString product = parts.at(0);
    product.remove(QStringLiteral("(R)"));
    return QStringLiteral("%1 %2 (%3 %4)").arg(product, parts.at(1), parts.at(4), parts.at(5));
}

bool DocumentController::promptUserIgnoreIncompatibleBuild(const TLSuperDoc* superDoc, int createdBuild,
                                                           int currentBuild, const QString& createdVersion)
{
    Q_UNUSED(superDoc);
    // Integer division keeps the release: builds 23283 and 23619 both give 23 and open without a
    // question, while 24100 against 23619 gives 24 and 23 and asks.
    const int createdRelease = createdBuild / 1000;
    const int currentRelease = currentBuild / 1000;
    if (createdRelease == currentRelease)
        return true;

    QString heading;
    QString message;
    // No is the default for a workspace from a newer release, where the warning is stronger; the
    // branch for older ones changes it to Yes.
    QMessageBox::StandardButton defaultButton = QMessageBox::No;
    if (createdRelease > currentRelease) {
        QString createdLabel = tr("Created in ZYV Build");
        QString currentLabel = tr("Current ZYV Build");
        QString createdValue = QString::number(createdBuild);
        QString currentValue = QString::number(currentBuild);
        // Without a version text in the workspace the bare build numbers are shown. Labels and
        // values change together, so both rows always compare the same kind of thing.
        if (!createdVersion.isEmpty()) {
            createdLabel = tr("Created Version");
            currentLabel = tr("Current Version");
            // The file's text enters rich text.
            createdValue = basicZYVVersion(createdVersion).toHtmlEscaped();
            currentValue = basicZYVVersion(ui::core::versionString()).toHtmlEscaped();
        }
        const QString downloads =
            ui::core::SettingsManager::getSettingString(kSettingDownloadsUrl, kDownloadsUrl).toHtmlEscaped();
        heading = tr("Workspace may not be compatible!");
        message = tr("This workspace was created with a newer version of ZYV Trellan.<table><tr><td>-&nbsp;%1</td>"
                     "<td> : %3</td></tr><tr><td>-&nbsp;%2</td><td> : %4</td></tr></table><br><br>We strongly "
                     "recommend that you update ZYV Trellan before opening this workspace.<br><br>You can download "
                     "the latest version of ZYV at <a href=%5>ZYV Downloads</a>.<br/><br/>Are you sure you want to "
                     "continue?<br/>")
                      .arg(createdLabel, currentLabel, createdValue, currentValue, downloads);
    } else {
        // The setting is off unless someone turned it on, so a workspace from an older release
        // normally opens without this question.
        if (!ui::core::SettingsManager::getSettingBool(kSettingPromptOldWorkspaces, false))
            return true;
        heading = tr("Workspace was last saved in an older version of ZYV Trellan.");
        message = tr("This workspace was created with an older version of ZYV Trellan (Build %1). Saving it in this "
                     "version may include updates not compatible with the older version. <br/><br/> Are you sure "
                     "you want to continue?")
                      .arg(createdBuild);
        defaultButton = QMessageBox::Yes;
    }
    bool checked = false;
    const QMessageBox::StandardButton answer = QZYVMessageBox::showMessageBox(
        doccontroller::mainParent(), QMessageBox::Warning, doccontroller::displayName(), heading, message, QString(),
        QMessageBox::Yes | QMessageBox::No, defaultButton, 0, checked);
    // Only an explicit No refuses; another result counts as consent.
    return answer != QMessageBox::No;
}

// False covers a missing document, a refusal and an upgrade that runReported() reports as failed,
// so the caller cannot tell them apart.
bool DocumentController::queryUserToUpgradeTransformer(TLSubDoc* subDoc)
{
    if (!subDoc)
        return false;
    const bool upgrade =
        showQuestion(tr("The custom transformer '%1' has been modified since this workspace was saved.")
                         .arg(subDoc->title()),
                     tr("Would you like to upgrade to the new definition?"), doccontroller::displayName(), QString());
    if (!upgrade)
        return false;
    return runReported(this, tr("Upgrade Embedded Custom Transformer"), [&] {
        // The scope is opened before the upgrade and ends with the lambda, also when upgrade()
        // throws, so the whole change falls inside one named operation.
        TLSuperDocScopedOperation scope(tr("Upgrade Embedded Custom Transformer"), subDoc, subDoc->parent());
        subDoc->upgrade();
    });
}

bool DocumentController::promptUserForVersion(const QString& text, const QList<int>& versions, bool flag,
                                              int& version)
{
    // The incoming version is given to the prompt, and this method overwrites it only after the
    // user has accepted; on false the caller should not read a new choice from it.
    TLVersionPrompt prompt(text, versions, flag, version, doccontroller::mainParent());
    if (!prompt.exec())
        return false;
    version = prompt.getVersion();
    return true;
}
