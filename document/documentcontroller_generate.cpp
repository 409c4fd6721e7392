// DocumentController: generating a workspace with the engine. generateFile has the engine session turn
// a directives file (or the user's answers) into a request, reads the directives and starts the engine's
// generate-workspace command; endGenerate, when the command has ended, loads the generated workspace as a
// new, unsaved one and gives its readers and writers the settings the directives named.
#include "document/documentcontroller.h"
#include "document/documentcontroller_app.h"

#include "app/tlapp.h"
#include "document/qzyvquotifyforzyvparameterfile.h"
#include "document/qzyvstring.h"
#include "engine/isession.h"
#include "engine/translation.h"
#include "engine/zyvenginedispatcher.h"
#include "log/qzyvlogfilewidget.h"
#include "mainwindow/tllogview.h"
#include "mainwindow/tlmainwindow.h"
#include "prompter/qzyvformatdialog.h"
#include "run/tltranswndmgr.h"
#include "toolkit/atomicfile.h"
#include "uicore/parsabletext.h"
#include "uicore/textutil.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tlsuperdocrecoverymanager.h"
#include "wsmodel/workspaceloader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSharedPointer>

namespace {

// Removes the generation's temporary files and, when the session made it for them, their folder.
void generateRemoveFiles(const QString& workspace, const QString& directives)
{
    // A shared folder goes with the last file in it. With both files in one tl-generate- folder,
    // the first pass deletes the workspace and finds the folder still holding the directives; the
    // second deletes those and then the empty folder. A folder with another name stays, whatever
    // is in it.
    for (const QString& path : {workspace, directives}) {
        // An empty path would resolve to the current directory, which must not be considered for
        // removal.
        if (path.isEmpty())
            continue;
        QFile::remove(path);
        const QDir folder = QFileInfo(path).absoluteDir();
        if (folder.dirName().startsWith(QLatin1String("tl-generate-")) && folder.isEmpty())
            QDir().rmdir(folder.absolutePath());
    }
}

} // namespace

// True means only that the command was started, not that a workspace exists. Until the command has
// ended generationDone_ stays false, and the document's interaction state carries the two file
// paths over to endGenerate.
bool DocumentController::generateFile(const QString& path)
{
    TLSuperDoc* doc = document();
    if (!doc)
        return false;
    // The engine's output for the generation brings the log forward.
    if (TLMainWindow* window = doccontroller::mainWindow())
        if (TLLogView* log = window->getLogDialog())
            log->behindOtherPage = true;
    zyv::v1_1::ISession* session = TLApp::instance_ ? TLApp::instance_->session() : nullptr;
    QZYVString workspace(path);
    QZYVString directives(path);
    // Both strings start as the given path, and from here on only what they hold after this call
    // is used. On refusal nothing was started, so generationDone_ goes back to true.
    if (!session || !session->generationRequest(workspace, directives)) {
        generationDone_ = true;
        return false;
    }
    generationDone_ = false;
    TLSuperDoc::UserInteractionState& state = doc->userInteractionState();
    state.generatedWorkspacePath = workspace.toQString();
    state.generationDirectivesFile = directives.toQString();

    // Besides returning the items, this call stores the reader and writer settings in the same
    // interaction state, where endGenerate picks them up.
    const QList<QString> items = getGenerationDirectivesFromFile(state.generationDirectivesFile);
    // A usable list has the generate keyword and four directives at its head, so anything shorter
    // means that the file could not be read or held no complete generate command.
    if (items.size() < 5) {
        // Nothing will end this generation: its files go now.
        generateRemoveFiles(state.generatedWorkspacePath, state.generationDirectivesFile);
        generationDone_ = true;
        return false;
    }
    auto command = QSharedPointer<ui::cmd::GenerateWorkspace>::create();
    command->datasetRead = 0;
    // Item 0 is the keyword itself; items 1 to 4 are the directives the command takes by position.
    command->directives = items.mid(1, 4);
    // The rest are name and value pairs: with nine items the loop visits 5 and 7 and reads the
    // values at 6 and 8. Several +ID or +DATASET pairs add up in file order.
    for (qsizetype i = 5; i + 1 < items.size(); i += 2) {
        const QString& name = items.at(i);
        const QString& value = items.at(i + 1);
        if (name == QLatin1String("+ID"))
            command->ids.append(value);
        else if (name == QLatin1String("+DATASET"))
            command->datasets.append(value);
        else
            command->settings.replace(name, value);
    }
    if (TLTransWndMgr* manager = TLApp::instance_ ? TLApp::instance_->transWndMgr() : nullptr) {
        manager->runTranslation(command, false, true, {});
        return true;
    }
    // No translation window (a headless controller): the command runs here and ends in endGenerate.
    QObject::connect(
        command.data(), &ui::cmd::EngineDaemon::commandFinished, this, [this, command] { endGenerate(); },
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    // Posted only after the connection is made, so the end of the command cannot be missed. The
    // connection is queued, so endGenerate runs from the event loop after this method has
    // returned, and its lambda holds the command until the single shot has fired.
    ui::cmd::ZYVEngineDispatcher<ui::cmd::ZYVTranslationDispatcher>::postCommand(command);
    return true;
}

// Returns the keyword, its four directives and then complete pairs, quoted for a parameter file,
// or an empty list when there is no document, the file cannot be read or the command is too short.
// The raw tokens are what names are compared with; the quoted ones are only for the result.
QList<QString> DocumentController::getGenerationDirectivesFromFile(const QString& path)
{
    TLSuperDoc* doc = document();
    if (!doc)
        return {};
    TLSuperDoc::UserInteractionState& state = doc->userInteractionState();
    // Emptied before the file is read, so that a failed read does not leave the reader settings of
    // an earlier generation behind.
    state.readerGenerationDirectives.clear();
    QStringList tokens;
    QString error;
    if (!ui::core::tokenizeFile(path, tokens, &error)) {
        logError(error);
        return {};
    }
    state.generationGeometryAttributeRemoved = false;

    qsizetype at = 0;
    while (at < tokens.size() && tokens.at(at).compare(QLatin1String("generate"), Qt::CaseInsensitive) != 0)
        ++at;
    // One test covers two cases: without the keyword, at equals the number of tokens, and with it,
    // four more tokens must follow. For a keyword at 0, four tokens are too few and five are
    // enough.
    if (at + 4 >= tokens.size())
        return {};
    QList<QString> result;
    for (qsizetype i = at; i <= at + 4; ++i)
        result.append(QZYVQuotifyForZyvParameterFile(tokens.at(i)));
    const QString formatPrefix = tokens.at(at + 1);

    QStringList readerSettings;
    QStringList writerSettings;
    bool rewrite = false;
    // Settings with such names are kept out of the reader and writer settings stored with the
    // document; the returned list still carries them for the engine.
    const auto isPassword = [](const QString& name) { return name.contains(QLatin1String("password"), Qt::CaseInsensitive); };
    // A name at the very end without a value gets an empty one, so the result grows by two each
    // time and generateFile can step through it in pairs.
    for (qsizetype i = at + 5; i < tokens.size(); i += 2) {
        const QString& name = tokens.at(i);
        QString value = i + 1 < tokens.size() ? tokens.at(i + 1) : QString();
        if (name.startsWith(QLatin1String("--Source"))) {
            // Cuts off the eight characters of --Source: with the format ABC,
            // --SourceABC_EXPOSE_FORMAT_ATTRS becomes ABC_EXPOSE_FORMAT_ATTRS and matches the test
            // below.
            const QString setting = name.mid(8);
            if (setting == formatPrefix + QStringLiteral("_EXPOSE_FORMAT_ATTRS")) {
                // Done before value is stored anywhere, so that the reader settings and the result
                // both take the value as it stands after this step.
                const bool removed = removeAttributeFromExposedList(QStringLiteral("zyv_geometry"), value);
                state.generationGeometryAttributeRemoved = removed;
                rewrite = rewrite || removed;
            }
            if (!isPassword(setting) && !value.isEmpty())
                readerSettings << setting << value;
        } else if (name.startsWith(QLatin1String("--Dest"))) {
            const QString setting = name.mid(6);
            if (!isPassword(setting) && !value.isEmpty())
                writerSettings << setting << value;
        } else if (name == QLatin1String("METAFILE")) {
            if (!value.isEmpty())
                readerSettings << name << value;
        } else if (name == QLatin1String("+ID")) {
            // The generation names its ids itself; finish in endGenerate turns the prompt on
            // again.
            if (TLMainDoc* main = doc->mainDocument())
                main->setFeatureTypePromptPending(false);
        }
        result.append(QZYVQuotifyForZyvParameterFile(name));
        result.append(QZYVQuotifyForZyvParameterFile(value));
    }
    readerSettings << QStringLiteral("ZYV_GEOMETRY_HANDLING") << QStringLiteral("Enhanced");
    state.readerGenerationDirectives = ui::core::zyvParsableTextEncodedJoin(readerSettings, QStringLiteral(","));
    state.writerGenerationDirectives = ui::core::zyvParsableTextEncodedJoin(writerSettings, QStringLiteral(","));

    // The result is joined rather than the tokens because its items are already quoted, and the
    // encoding line agrees with the UTF-8 bytes written. Tokens that stood before the keyword are
    // not carried over.
    if (rewrite) {
        // The file the engine reads says what this generation does: without the geometry attribute. When
        // it cannot be written the file stays whole, as it was given.
        vxk::AtomicFile::writeFile(path, (QStringLiteral("#! encoding=\"utf-8\"\n") + result.join(QLatin1Char(' '))).toUtf8());
    }
    return result;
}

void DocumentController::endGenerate()
{
    TLSuperDoc* doc = document();
    if (!doc)
        return;
    // Loading empties the interaction state: what the generation needs is taken first.
    const TLSuperDoc::UserInteractionState state = doc->userInteractionState();
    const QString generated = state.generatedWorkspacePath;
    // Works with the copied paths, since loading has emptied the originals, but clears the live
    // state. It captures locals by reference and so must not outlive this call.
    const auto finish = [&] {
        if (TLMainDoc* main = doc->mainDocument())
            main->setFeatureTypePromptPending(true);
        generateRemoveFiles(generated, state.generationDirectivesFile);
        doc->userInteractionState().generatedWorkspacePath.clear();
        doc->userInteractionState().generationDirectivesFile.clear();
        viewController_->refreshDockWidgets();
        generationDone_ = true;
    };
    // The generated file, not a result of the command, decides about success. A missing file has
    // size 0 as well, so this covers both a missing and an empty one.
    if (generated.isEmpty() || QFileInfo(generated).size() <= 0) {
        qzyvmessagebox_optargs::ShowInformation options;
        options.title = appDisplayName();
        QZYVMessageBox::showInformation(
            doccontroller::mainParent(),
            tr("An error occurred while creating the workspace.  Check the log window for more information."),
            options);
        // The workspace stays as it was; the request's files go.
        generateRemoveFiles(generated, state.generationDirectivesFile);
        generationDone_ = true;
        return;
    }
    doc->recoveryManager().unlink();
    doc->setPathName(QString(), false);
    WorkspaceLoader loader(doc, generated);
    if (loader.loadFile(false, false, -1)) {
        // The generated workspace starts without history: its datasets take their settings directly.
        if (TLMainDoc* main = doc->mainDocument()) {
            for (const QString& keyword : main->keywords()) {
                DatasetMgr* dataset = main->datasetMgr(keyword);
                if (main->isReader(keyword)) {
                    main->setReaderGenDirectives(keyword, state.readerGenerationDirectives);
                    if (dataset)
                        dataset->updateFeatureTypesToRead();
                } else {
                    main->setWriterGenDirectives(keyword, state.writerGenerationDirectives);
                }
                main->setNewDatasetProperties(
                    keyword, main->supportsStaticFeatureTypeWriting(keyword, state.writerGenerationDirectives),
                    state.generationGeometryAttributeRemoved);
                if (dataset)
                    dataset->addOrRemoveCoordSysParameter();
            }
        }
        notifyOfUpdateTitle(doc);
        doc->operationStack().reset();
        // Set after the reset, so that the mark cannot be lost with the history: the workspace has
        // no path yet and must count as unsaved.
        doc->operationStack().setModified(true);
    } else if (!loader.errorString().isEmpty()) {
        logError(loader.errorString());
    }
    // Reached after a failed load too, so the temporary files go in both cases.
    finish();
}
