// The application object's engine session: creation, the engine log routing and the report of the
// transformer catalogue's read errors.
#include "app/tlapp.h"

#include "catalogue/transformermgr.h"
#include "document/rundialog.h"
#include "engine/isession.h"
#include "engine/zyvsession.h"
#include "engine/zyvobjectsdispatcher.h"
#include "engine/zyvsessionfactory.h"
#include "log/qzyvlogmanager.h"
#include "mainwindow/tlmainwindow.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvmessagebox.h"

#include <QGuiApplication>
#include <QThread>

namespace {

// Engine messages go to the log manager, tagged by the thread they come from.
void logCallbackFunc(zyv::v1_1::MsgLevel level, const char* text)
{
    ui::cmd::ZYVObjectsDispatcher* dispatcher = ui::cmd::ZYVObjectsDispatcher::instance();
    if (!dispatcher)
        return;
    const bool commandThread = dispatcher->isThisProcessCommandThread(QThread::currentThread());
    QZYVLogManager* manager = QZYVLogManager::instance();
    if (!manager)
        return;
    manager->logMessage(text ? QString::fromUtf8(text) : QString(), ui::core::LogLevel(int(level)),
                        commandThread ? QStringLiteral("zyvobj") : QStringLiteral("tl"));
}

// A generation that names no directives file asks for its formats and datasets.
bool askGeneration(zyv::v1_1::ZYVSession::GenerationAnswer& answer)
{
    const QList<QString> lines{
        QStringLiteral("GUI TEXT SOURCE_FORMAT ") + TLApp::tr("Reader Format:"),
        QStringLiteral("GUI FILENAME_MUSTEXIST SOURCE_DATASET All_Files(*)|* ") + TLApp::tr("Reader Dataset:"),
        QStringLiteral("GUI TEXT DEST_FORMAT ") + TLApp::tr("Writer Format:"),
        QStringLiteral("GUI FILENAME DEST_DATASET All_Files(*)|* ") + TLApp::tr("Writer Dataset:")};
    QHash<QString, QString> values;
    if (!RunDialog(TLApp::tr("Generate Workspace"), {}, lines, values, QString(), nullptr, nullptr))
        return false;
    answer.sourceFormat = values.value(QStringLiteral("SOURCE_FORMAT")).trimmed();
    answer.sourceDataset = values.value(QStringLiteral("SOURCE_DATASET"));
    answer.destinationFormat = values.value(QStringLiteral("DEST_FORMAT")).trimmed();
    answer.destinationDataset = values.value(QStringLiteral("DEST_DATASET"));
    return !answer.sourceFormat.isEmpty() && !answer.destinationFormat.isEmpty();
}

void showSessionError(QWidget* parent, const QString& text)
{
    qzyvmessagebox_optargs::ShowError options;
    options.title = QGuiApplication::applicationDisplayName();
    QZYVMessageBox::showError(parent, text, options);
}

} // namespace

bool TLApp::loadZYVSession()
{
    auto result = ui::core::createAndInitializeZYVSession(kSeshAppName, false, false);
    if (!result.has_value()) {
        showSessionError(mainWindow_, QString::fromStdString(result.error()));
        return false;
    }
    session_ = std::move(result.value());
    zyv::v1_1::ZYVSession::setGenerationPrompt(&askGeneration);
    session_->createZYVObjectsDialog(engineDialog_);
    if (!engineDialog_) {
        showSessionError(mainWindow_, tr("Error: Could not create ZYVObjects dialog."));
        return false;
    }
    return true;
}

void TLApp::hookSessionToMainWindow()
{
    if (engineDialog_)
        engineDialog_->setParentWindow(mainWindow_->winId());
    session_->logger().setMessageCallback(&logCallbackFunc);
}

QStringList TLApp::readErrorLines(const TransformerReadError& error)
{
    QString head = tr("File %0: ").replace(QLatin1String("%0"), error.file);
    if (!error.name.isEmpty()) {
        QString prefix = tr("Transformer %0").replace(QLatin1String("%0"), error.name);
        if (error.line >= 0)
            prefix += QStringLiteral("[%0]").replace(QLatin1String("%0"), QString::number(error.line));
        head = prefix + QStringLiteral(" - ") + head;
    }
    if (error.messages.isEmpty())
        return {head + tr("unable to read ")};
    if (error.messages.size() == 1)
        return {head + error.messages.first()};
    QStringList lines{head};
    for (const QString& message : error.messages)
        lines.append(QStringLiteral("    ") + message);
    return lines;
}

void TLApp::lovIduviformerReadErrors() const
{
    TransformerMgr* manager = getTransformerMgr();
    // With debug logging the errors are details; without it they are still shown, once, as warnings,
    // so that a broken catalogue file never goes unnoticed.
    const bool debug = ui::core::SettingsManager::getLogDebugInformation();
    if (mainWindow_) {
        for (const TransformerReadError& error : manager->transformerReadErrors()) {
            for (const QString& line : readErrorLines(error))
                mainWindow_->logViewMessage(line, debug ? ui::core::LogLevel::kDetail : ui::core::LogLevel::kWarning);
        }
    }
    manager->clearTransformerReadErrors();
}

TransformerMgr* TLApp::getTransformerMgr() const
{
    return &TransformerMgr::instance();
}

void TLApp::loadTransformers()
{
    getTransformerMgr()->loadTransformers();
}
