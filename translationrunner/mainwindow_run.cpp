// The run slots of the runner's window: which kind of run a file or command starts, the parameter
// dialog of a workspace run, and what the window does when the translator reports back.
#include "translationrunner/mainwindow.h"

#include "engine/zyvsessionfactory.h"
#include "engine/zyvworkspacerunner.h"
#include "log/qzyvlogfilewidget.h"
#include "log/qzyvlogmanager.h"
#include "params/defaultmanager.h"
#include "params/modelform.h"
#include "prompter/qzyvformatprompt.h"
#include "prompter/qzyvquerydialog.h"
#include "prompter/qzyvqueryview.h"
#include "prompter/qzyvstartpage.h"
#include "prompter/qzyvuserparameterextractor.h"
#include "prompter/translateprompt.h"
#include "toolkit/tempfiles.h"
#include "translationrunner/runfileaction.h"
#include "translationrunner/translationpromptmode.h"
#include "uicore/settingsmanager.h"
#include "uicore/textutil.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvrecentfilemanager.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSystemTrayIcon>

void MainWindow::startFile(const QString& file)
{
    startFile(file, QString());
}

void MainWindow::startFile(const QString& file, const QString& extra)
{
    const QString plain = QString(file).remove(QLatin1Char('"'));
    const QString suffix = QFileInfo(plain).suffix().toLower();
    if (extra.isEmpty()
        && (suffix == QLatin1String("zyv") || suffix == QLatin1String("zqw") || suffix == QLatin1String("tmp")))
        runningFile(plain, file);
    else
        translating(translationrunner::kTranslationPrompt, file, extra);
}

void MainWindow::runningFile(const QString& file)
{
    runningFile(file, file);
}

QZYVTranslator::RunParameters MainWindow::runRecord(const QString& file, const QStringList& parameters) const
{
    return {file, parameters, {}, QFileInfo(file).canonicalPath()};
}

void MainWindow::runningFile(const QString& file, const QString& recentKey)
{
    std::unique_ptr<ui::param::model::Form> form = QZYVUserParameterExtractor::getParameterModelFromFile(file, false, nullptr);
    if (!form) {
        if (recentFileManager_->indexOfRecentFile(recentKey) < 0) {
            qzyvmessagebox_optargs::ShowWarning options;
            options.title = QGuiApplication::applicationDisplayName();
            QZYVMessageBox::showWarning(this, tr("Unable to open %1").arg(file), options);
        } else {
            qzyvmessagebox_optargs::ShowQuestion options;
            options.informativeText = tr("Remove it from recent files?");
            options.title = tr("Opening Translation");
            if (QZYVMessageBox::showQuestion(this, tr("File <b>%1</b> does not exist.").arg(file), options)) {
                recentFileManager_->removeRecentFile(recentKey);
                updateRecentFileList();
                loadStartPage();
            }
        }
        return;
    }
    const QString defaultsName = QString(file).replace(QLatin1Char(' '), QLatin1Char('_'));
    form->setDefaultsContext(defaultsName);
    const auto remembered = rememberedParameters_.find(file);
    if (remembered != rememberedParameters_.end())
        form->setValues(ui::core::nameValuePairListToDict(remembered->second, false, false, nullptr));
    else
        form->setValues(ui::param::model::DefaultManager(defaultsName).getValuesForPrimaryDefaultSet());

    QStringList parameters;
    if (form->hasVisibleParameters()) {
        // The view owns the form from here on; it lives as long as the dialog.
        ui::param::model::Form* shown = form.release();
        QZYVQueryDialog dialog(new QZYVQueryView(shown), this);
        dialog.setWindowTitle(tr("Translation Parameter Values"));
        dialog.setObjectName(QStringLiteral("runParameters"));
        if (dialog.exec() != QDialog::Accepted)
            return;
        parameters = shown->toStringList(true);
    } else {
        parameters = form->toStringList(true);
    }
    lastRunWorkspace_ = file;
    recentFileManager_->addRecentFile(QLatin1Char('"') + file + QLatin1Char('"'));
    updateRecentFileList();
    clearLog();
    rememberedParameters_[file] = parameters;
    translator_->run(runRecord(file, parameters));
    hideStartPage();
}

void MainWindow::reRunFile()
{
    if (!lastRunWorkspace_.isEmpty()) {
        clearLog();
        const auto remembered = rememberedParameters_.find(lastRunWorkspace_);
        translator_->run(runRecord(lastRunWorkspace_, remembered != rememberedParameters_.end() ? remembered->second : QStringList()));
    } else {
        runFileAction_->execute();
    }
    hideStartPage();
}

void MainWindow::abort()
{
    QZYVLogManager::instance()->logInformation(tr("Stopping Translation"));
    translator_->abort();
}

void MainWindow::runningWorkspaceRunnerFile(const QString& file)
{
    zyv::v1_1::ISession* session = ui::core::getSession();
    zyv::v1_1::Status status = zyv::v1_1::Status::Failure;
    if (session) {
        zyv::v1_1::ZYVWorkspaceRunner runner(*session);
        // The path goes over as UTF-8, so that a name in any script reaches the engine whole.
        status = runner.runWorkspace(file.toUtf8(), nullptr);
    }
    if (status == zyv::v1_1::Status::Failure) {
        qzyvmessagebox_optargs::ShowError options;
        options.informativeText = tr("There was a failure in running the workspace '%1'.  Review log for details").arg(file);
        QZYVMessageBox::showError(this, tr("Error"), options);
    }
}

void MainWindow::translating(TranslationPromptMode mode, const QString& file, const QString& extra)
{
    translator_->saveTempFiles = saveTempFiles_;
    translator_->translateWithPrompt(mode, true, extra, file, {}, QString(), QString(), this, {}, {});
}

void MainWindow::translatorPromptAccepted(TranslatePrompt* prompt)
{
    QZYVFormatPrompt* source = prompt->sourcePrompt();
    const QStringList items = ui::core::pathSplitter(source->datasets(), QLatin1Char(' '), QLatin1Char('"'));
    QString text;
    for (const QString& item : items) {
        if (!text.isEmpty())
            text += QLatin1Char(',');
        text += QLatin1Char('"') + item + QLatin1Char('"');
    }
    // A prompt without datasets leaves the recent files as they are.
    if (!text.isEmpty()) {
        recentFileManager_->addRecentFile(source->format(), text, {}, true);
        updateRecentFileList();
    }
    clearLog();
    if (prompt->mode() == translationrunner::kTranslationPrompt && prompt->secondMode() == 0) {
        controlFile_ = prompt->controlFile();
        parameterFile_ = QDir::toNativeSeparators(prompt->parameterFile());
    }
    hideStartPage();
}

void MainWindow::onGenerationAboutToStart()
{
    updateMenuToolbarState(true);
    if (!saveTempFiles_)
        logWidget_->clear();
    hideStartPage();
}

void MainWindow::onGenerationDone(QZYVTranslator::Result result)
{
    Q_UNUSED(result);
    updateMenuToolbarState(false);
    if (!parameterFile_.isEmpty() && !saveTempFiles_)
        QFile::remove(parameterFile_);
    parameterFile_.clear();
}

void MainWindow::onTranslationAboutToStart()
{
    updateMenuToolbarState(true);
    if (!saveTempFiles_)
        logWidget_->clear();
}

void MainWindow::onTranslationDone(QZYVTranslator::Result result)
{
    const QString name = ui::core::truncateMiddle(lastRunWorkspace_.isEmpty() ? tr("Untitled") : lastRunWorkspace_, 100);
    QZYVLogManager* log = QZYVLogManager::instance();
    QString title;
    QString text;
    switch (result) {
    case QZYVTranslator::Succeeded:
        log->logInformation(QString());
        log->logInformation(tr("Translation Finished"));
        title = tr("Translation Succeeded");
        text = tr("Translation succeeded for '%1'.").arg(name);
        break;
    case QZYVTranslator::Failed:
        log->logInformation(QString());
        log->logError(tr("Translation Failed"));
        title = tr("Translation Failed");
        text = tr("Translation failed for '%1'.").arg(name);
        break;
    case QZYVTranslator::Stopped:
        log->logInformation(QString());
        log->logInformation(tr("Translation Stopped"));
        break;
    }
    if (ui::core::SettingsManager::instance()->getShowDesktopNotifications() && !QApplication::activeWindow()
        && !title.isEmpty()) {
        if (!trayIcon_->isVisible())
            trayIcon_->setVisible(true);
        if (QZYVInteraction::isTestMode()) {
            // Nothing to answer: the notice is recorded as shown.
            QZYVInteractionRecord notice{QStringLiteral("notice"), title, text};
            notice.scripted = true;
            QZYVInteraction::record(notice);
        } else {
            trayIcon_->showMessage(title, text, windowIcon(), 10000);
        }
    } else if (trayIcon_->isVisible()) {
        trayIcon_->setVisible(false);
    }
    if (!controlFile_.isEmpty() && !saveTempFiles_)
        QFile::remove(controlFile_);
    controlFile_.clear();
    updateMenuToolbarState(false);
}

void MainWindow::onBatchFileCreationDone(QZYVTranslator::Result result)
{
    QZYVLogManager* log = QZYVLogManager::instance();
    if (result == QZYVTranslator::Succeeded)
        log->logInformation(tr("Batch File Created"));
    else if (result == QZYVTranslator::Stopped)
        log->logInformation(tr("Batch File Creation Stopped"));
    else if (result == QZYVTranslator::Failed)
        log->logError(tr("Failed to create the batch file"));
}

void MainWindow::onFileError(QZYVTranslator::FileError error, const QString& file)
{
    if (error == QZYVTranslator::FileOpenError)
        showFileOpenError(file);
    else if (error == QZYVTranslator::TempFileCreateError)
        showTempFileCreateError();
}

void MainWindow::showFileOpenError(const QString& file)
{
    qzyvmessagebox_optargs::ShowError options;
    options.informativeText = tr("Unable to open file '%1'").arg(file);
    QZYVMessageBox::showError(this, tr("File Error"), options);
}

void MainWindow::showTempFileCreateError()
{
    qzyvmessagebox_optargs::ShowError options;
    options.informativeText = tr("Unable to create temporary file in %1").arg(vxk::zyvTempDir());
    QZYVMessageBox::showError(this, tr("File Error"), options);
}

void MainWindow::clearLog()
{
    logWidget_->clear();
    logWidget_->updateFont();
}
