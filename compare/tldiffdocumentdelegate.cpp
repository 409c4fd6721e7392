#include "compare/tldiffdocumentdelegate.h"

#include "app/tlapp.h"
#include "canvas/tldoccanvasnotifier.h"
#include "compare/tldiffmanager.h"
#include "dialogs/tlversionprompt.h"
#include "mainwindow/tlmainview.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "params/qzyvpackagemanager.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvpasswordpromptdialog.h"
#include "wsmodel/izqwcomponentreader.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocrecoverymanager.h"
#include "wsmodel/workspacepassword.h"
#include "wsmodel/zqwutildocumentexception.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <exception>

TLDiffDocumentDelegate::TLDiffDocumentDelegate() : DocumentController(nullptr) { }

TLDiffDocumentDelegate::~TLDiffDocumentDelegate() = default;

bool TLDiffDocumentDelegate::isGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

void TLDiffDocumentDelegate::runOnGuiThread(const std::function<void()>& work)
{
    if (isGuiThread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&work] { work(); }, Qt::BlockingQueuedConnection);
}

// --- Password -------------------------------------------------------------------------------------------

std::optional<QString> TLDiffDocumentDelegate::getPassword(const QString& path, TLMainWindow* mainWindow)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    // The first line of a protected workspace is exactly the workspace magic line.
    const QString firstLine = QString::fromUtf8(file.readLine(64)).trimmed();
    file.close();
    if (firstLine != QLatin1String(IZQWComponentReader::kWorkspaceMagic))
        return std::nullopt;

    QString stored;
    {
        std::unique_ptr<IZQWComponentReader> reader = IZQWComponentReader::create(path);
        QStringList errors;
        if (reader && reader->read(path, errors))
            stored = reader->headerTag(WorkspacePassword::kParmPassword, QString());
    }
    if (stored.isEmpty())
        return std::nullopt;

    const QString answer = QZYVPasswordPromptDialog::password(
        tr("This Trellan document is password-protected. Please enter password to open."), mainWindow);
    if (answer.isEmpty() || !ui::core::verifyWorkspacePassword(answer, stored))
        return std::nullopt;
    return answer;
}

void TLDiffDocumentDelegate::setPassword(const QString& password)
{
    password_ = password;
}

QString TLDiffDocumentDelegate::promptForPassword(const QString& prompt, const QString& other)
{
    Q_UNUSED(prompt);
    Q_UNUSED(other);
    // Asked before loading began; no dialog here, on whatever thread the model asks from.
    return password_;
}

// --- Loading callbacks ------------------------------------------------------------------------------------

bool TLDiffDocumentDelegate::promptUserForVersion(const QString& name, const QList<int>& versions, bool flag,
                                                  int& version)
{
    Q_UNUSED(flag);
    bool accepted = false;
    int chosen = version;
    runOnGuiThread([&] {
        QWidget* parent = TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr;
        TLVersionPrompt prompt(name, versions, false, chosen, parent);
        accepted = prompt.exec() == QDialog::Accepted;
        if (accepted)
            chosen = prompt.getVersion();
    });
    // A cancelled question leaves the caller's version as it was.
    version = chosen;
    return accepted;
}

bool TLDiffDocumentDelegate::promptUserIgnoreIncompatibleBuild(const TLSuperDoc* superDoc, int createdBuild,
                                                               int currentBuild, const QString& createdVersion)
{
    bool goOn = true;
    runOnGuiThread([&] {
        goOn = DocumentController::promptUserIgnoreIncompatibleBuild(superDoc, createdBuild, currentBuild,
                                                                     createdVersion);
    });
    return goOn;
}

bool TLDiffDocumentDelegate::loadOldStyleNonXMLWorkspace(TLMainDoc* doc, const QString& path,
                                                         QHash<QString, QString>& keywordMapping,
                                                         QSet<QString>& newKeywords, bool& result)
{
    // Letter case is not looked at, as the loader's own suffix test does not look at it either.
    if (path.endsWith(QLatin1String(".zqx"), Qt::CaseInsensitive))
        throw zqwutil::DocumentException(tr("The file %1 does not have support for comparison").arg(path));
    // The reader asks its questions itself, so it runs on the GUI thread; the loading thread waits.
    bool loaded = false;
    std::exception_ptr failure;
    runOnGuiThread([&] {
        try {
            loaded = DocumentController::loadOldStyleNonXMLWorkspace(doc, path, keywordMapping, newKeywords, result);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    if (failure)
        std::rethrow_exception(failure);
    return loaded;
}

bool TLDiffDocumentDelegate::downloadAndInstallPackage(const QString& name, const QString& version, QString& message)
{
    bool exists = false;
    runOnGuiThread([&] { exists = QZYVPackageManager::instance()->packageExists(name, version); });
    if (exists)
        return true;
    message = QStringLiteral("%0 (version %1)").arg(name, version);
    return false;
}

TransformerCfg* TLDiffDocumentDelegate::loadRemoteTransformer(const QString& name, int version)
{
    Q_UNUSED(name);
    Q_UNUSED(version);
    return nullptr;
}

bool TLDiffDocumentDelegate::shouldAddToRecents(const QString& path)
{
    const QFileInfo info(path);
    if (!info.baseName().isEmpty())
        return true;
    return !info.completeSuffix().startsWith(QLatin1String("merge_file_"));
}

// --- Closing ----------------------------------------------------------------------------------------------

bool TLDiffDocumentDelegate::closeDocument(bool quitting)
{
    TLMainWindow* window = TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr;
    TLDiffManager* diffManager = window ? window->diffManager() : nullptr;
    Q_ASSERT_X(diffManager != nullptr, "TLDiffDocumentDelegate::closeDocument", "Expression: diffManager != nullptr");
    if (!diffManager)
        return false;
    if (diffManager->isThreeWayMerge())
        return diffManager->exitThreeWayMerge();
    if (!saveIfModified())
        return false;
    if (!interruptTranslation(quitting))
        return false;
    if (TLSuperDoc* doc = document()) {
        doc->recoveryManager().unlink();
        doc->close(false);
    }
    if (!quitting)
        prepareForNewWorkspace();
    diffManager->closeDiff();
    if (TLMainView* mainView = window->mainView()) {
        mainView->onShowDefaultView();
        TLSuperDocView* tabs = mainView->superDocView();
        if (!(tabs && tabs->isStartPageActive()))
            window->restoreHiddenDockWidgets();
    }
    return true;
}

// --- Callbacks that need the GUI thread ----------------------------------------------------------------

TLDocAppNotifier* TLDiffDocumentDelegate::createAppNotifier(TLDoc* doc) const
{
    auto* notifier = new TLDocCanvasNotifier(doc, nullptr);
    if (!isGuiThread()) {
        // Made while the document loads on the loader's thread: it delivers nothing from there (the
        // loader installs fresh notifiers on the GUI thread once the document is loaded).
        notifier->disableUpdates();
        notifier->moveToThread(QCoreApplication::instance()->thread());
    }
    return notifier;
}

TLDoc* TLDiffDocumentDelegate::activeDoc() const
{
    if (!isGuiThread())
        return nullptr;
    TLMainWindow* window = TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr;
    TLDiffManager* diffManager = window ? window->diffManager() : nullptr;
    if (diffManager && diffManager->isActive()) {
        if (TLSuperDocView* view = diffManager->currentSuperDocView())
            return view->activeDocument();
    }
    return nullptr;
}

void TLDiffDocumentDelegate::notifyOfNewDocument(TLDoc* doc)
{
    // No server parameters are kept up to date on a compared document.
    Q_EMIT documentCreated(doc);
}

void TLDiffDocumentDelegate::notifyOfDocOpened(TLSuperDoc* doc, const QString& path, bool isTemplate)
{
    Q_UNUSED(isTemplate);
    Q_EMIT documentOpened(doc, path);
}

void TLDiffDocumentDelegate::notifyOfModifySubDocs(TLSuperDoc* doc)
{
    // The gallery lists the custom transformers of the editor's own workspace, not of compared ones.
    Q_UNUSED(doc);
}

void TLDiffDocumentDelegate::notifyOfFilePathUpdated(TLSuperDoc* doc)
{
    // The recent-file list follows through a queued connection made by the base class.
    if (doc && shouldAddToRecents(doc->pathName()))
        Q_EMIT filePathUpdated(doc);
}

void TLDiffDocumentDelegate::logMessage(const QString& text, ui::core::LogLevel::Level level)
{
    if (isGuiThread()) {
        DocumentController::logMessage(text, level);
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, text, level] { DocumentController::logMessage(text, level); }, Qt::QueuedConnection);
}

void TLDiffDocumentDelegate::updateStatusBar(const QString& text)
{
    if (isGuiThread()) {
        DocumentController::updateStatusBar(text);
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, text] { DocumentController::updateStatusBar(text); }, Qt::QueuedConnection);
}

void TLDiffDocumentDelegate::showError(const QString& text, const QString& informative, const QString& helpTopic,
                                       const QString& title)
{
    runOnGuiThread([&] { DocumentController::showError(text, informative, helpTopic, title); });
}

void TLDiffDocumentDelegate::showInformation(const QString& text, const QString& informative, const QString& title)
{
    runOnGuiThread([&] { DocumentController::showInformation(text, informative, title); });
}

int TLDiffDocumentDelegate::showWarning(const QString& text, const QString& informative, const QString& helpTopic,
                                        const QString& title, const QString& heading, bool yesNo)
{
    int answer = 0;
    runOnGuiThread(
        [&] { answer = DocumentController::showWarning(text, informative, helpTopic, title, heading, yesNo); });
    return answer;
}

bool TLDiffDocumentDelegate::showOkCancel(const QString& text, const QString& informative, const QString& okText)
{
    bool answer = false;
    runOnGuiThread([&] { answer = DocumentController::showOkCancel(text, informative, okText); });
    return answer;
}

bool TLDiffDocumentDelegate::showQuestion(const QString& text, const QString& informative, const QString& title,
                                          const QString& yesText)
{
    bool answer = false;
    runOnGuiThread([&] { answer = DocumentController::showQuestion(text, informative, title, yesText); });
    return answer;
}

void TLDiffDocumentDelegate::showException(const QString& title, const vxk::Throwable& error, const QString& text)
{
    runOnGuiThread([&] { DocumentController::showException(title, error, text); });
}

#include "moc_tldiffdocumentdelegate.cpp"
