// Asking for a reader or writer and having the engine read it (the first half of adding a dataset):
// the format dialog, its answers as the engine's command dictionary, the generation of the
// one-dataset temporary workspace, and its end (endGetDataset), which hands the workspace to the merge.
#include "document/documentcontroller.h"
#include "document/qzyvquotifyforzyvparameterfile.h"

#include "app/tlapp.h"
#include "document/datasetrequeststate.h"
#include "document/documentcontroller_app.h"
#include "engine/translation.h"
#include "mainwindow/tllogview.h"
#include "mainwindow/tlmainwindow.h"
#include "engine/zyvenginedispatcher.h"
#include "prompter/qzyvformatdialog.h"
#include "run/tltranswndmgr.h"
#include "toolkit/tempfiles.h"
#include "toolkit/zyvparameterfile.h"
#include "uicore/settingsmanager.h"
#include "uicore/textutil.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSharedPointer>
#include <QWidget>

namespace {

// Runs one dataset request in two stages joined by DatasetRequestState. In the first, the dialog's
// answers become a flat name and value list, then a command dictionary, then a generation command
// that is posted and finishes later; in the second, endGetDataset picks up the result. Settings,
// role, side and temporary file pass between the stages through the state built on the super
// document, so they must be stored before the command is posted. That state outlives a request,
// which is why parts of it are reset at the start and again at the end.
const QString kSchemaReaderRole = QStringLiteral("SCHEMA_READER");

// An extra dataset as one item of the engine's dataset list.
QString quotifyStringForMF(const QString& value)
{
    return QZYVQuotifyForZyvParameterFile(value.trimmed());
}

// A workspace setting of the primary document, as stored.
QString primaryDocumentValue(const TLSuperDoc* superDoc, const QString& name)
{
    const TLDoc* primary = superDoc ? superDoc->primaryDocument() : nullptr;
    return primary ? primary->getParameterValue(name, TLParameterOwner::kUnpackDecoded) : QString();
}

} // namespace

// Starts a plain addition and drops the format, dataset and directives that come back. True means
// that the user accepted the dialog; the dataset itself arrives later, through endGetDataset.
bool DocumentController::getDataset(TLMainDoc* doc, const QString& dataset, const QString& role, bool isReader)
{
    if (!doc || !doc->parent())
        return false;
    DatasetRequestState state(*doc->parent());
    // The later steps take update mode, keyword and preselected feature types as they find them,
    // so values left by an earlier update are cleared here; otherwise this addition would run as
    // that update.
    state.setUpdateMode(false);
    state.setUpdateKeyword(QString());
    state.setUpdateFeatureTypes(true);
    state.setPreselectedFeatureTypes({});
    QString format;
    QString chosen;
    QList<QString> directives;
    return getDatasetWithDirectives(doc, dataset, role, isReader, format, chosen, directives);
}

// The reference parameters carry the answers back. directiveList comes in as extra directives for
// the dialog and is replaced by the answers once the dialog is accepted. The generation is only
// started here: the function does not wait for the temporary workspace.
bool DocumentController::getDatasetWithDirectives(TLMainDoc* doc, const QString& dataset, const QString& role,
                                                  bool isReader, QString& format, QString& chosenDataset,
                                                  QList<QString>& directiveList)
{
    if (!doc || !doc->parent())
        return false;
    TLSuperDoc* superDoc = doc->parent();
    // The engine's output for this request brings the log forward (see QZYVLogFileWidget).
    if (TLMainWindow* window = doccontroller::mainWindow())
        if (TLLogView* log = window->getLogDialog())
            log->behindOtherPage = true;
    DatasetRequestState state(*superDoc);
    // zyvDirectivesToCommandDict appends to this list, so the names of an earlier schema reader
    // would stay in it without this reset.
    state.setModifiedFeatureTypes({});
    if (format.isEmpty()) {
        const QString guess = guessFormatFromDataset(dataset);
        if (!guess.isEmpty())
            format = guess;
    }
    state.setGeometryAttributeRemoved(false);

    const bool schemaReader = isReader && role == kSchemaReaderRole;
    const bool update = !schemaReader && state.updateMode();
    QString title;
    QString help;
    if (schemaReader) {
        title = tr("Add Reader as Resource");
        help = QStringLiteral("tl_format_prompt_reader_schema");
    } else if (isReader) {
        title = update ? tr("Update Reader") : tr("Add Reader");
        help = update ? QStringLiteral("tl_format_prompt_update_reader_writer") : QStringLiteral("tl_format_prompt_reader");
    } else {
        title = update ? tr("Update Writer") : tr("Add Writer");
        help = update ? QStringLiteral("tl_format_prompt_update_reader_writer") : QStringLiteral("tl_format_prompt_writer");
    }
    // Names and values alternate in this list, so each addition must append both. It is a copy: a
    // cancelled dialog leaves the caller's directives as they were.
    QList<QString> directives = directiveList;
    if (superDoc->documentType() == 1)
        directives << QStringLiteral("EXCLUDE_FORMATS") << superDoc->zdsFormatName();
    if (update) {
        directives << QStringLiteral("_ZYV_UPDATE_DATASET_") << QStringLiteral("YES");
        if (isReader)
            directives << QStringLiteral("_ZYV_UPDATE_FEATURE_TYPES_")
                       << (state.updateFeatureTypes() ? QStringLiteral("YES") : QStringLiteral("NO"));
    }
    directives << QStringLiteral("TITLE") << title << QStringLiteral("HELP") << help;
    if (!schemaReader)
        directives << QStringLiteral("SHOW_DYNAMIC_CHECKBOX") << QStringLiteral("yes");
    if (!isReader) {
        bool readerFeatureTypes = false;
        if (doc->recordNodeMgr())
            for (const TLRecordNode* node : doc->recordNodeMgr()->getList())
                readerFeatureTypes = readerFeatureTypes || node->isSourceNode();
        directives << QStringLiteral("SHOW_ZIP_BUTTON") << QStringLiteral("yes") << QStringLiteral("READER_FEATURE_TYPES")
                   << (readerFeatureTypes ? QStringLiteral("yes") : QStringLiteral("no"));
    }
    QString forceFormat;
    doc->initializeForceFormat(forceFormat, directives, isReader);
    QString runtimeMacros;
    QString coordsys;
    doc->initializeRuntimeMacros(runtimeMacros, coordsys, directives);

    QString metafile;
    QString metaMacros;
    QString idList;
    QWidget* parent = doccontroller::mainParent();
    const long parentWindow = parent ? long(parent->winId()) : 0;
    if (!showFormatsDialog(format, dataset, title, format, metafile, chosenDataset, coordsys, runtimeMacros, metaMacros,
                           idList, QString::fromLatin1(forceFormat.toLatin1()), parentWindow, !isReader, 0)) {
        superDoc->userInteractionState().clear();
        return false;
    }
    // From here the list holds the answers, again as name and value pairs. COORDSYS stands after
    // RUNTIME_MACROS, so its value replaces a runtime macro of that name when both go into the
    // settings.
    directiveList = {QStringLiteral("RUNTIME_MACROS"), runtimeMacros, QStringLiteral("META_MACROS"), metaMacros,
                     QStringLiteral("METAFILE"),       metafile,      QStringLiteral("COORDSYS"),    coordsys};
    if (isReader || !idList.isEmpty())
        directiveList << QStringLiteral("IDLIST") << idList;
    notifyOfChangeActiveDoc(doc);
    // Both resets must come before zyvDirectivesToCommandDict, which adds to the stored settings
    // and can switch the feature-type update off but not on. Without them the answers of an
    // earlier request would mix with these.
    state.setDatasetSettings({});
    state.setUpdateFeatureTypes(true);

    // The generation works on copies: a METAFILE answer replaces the format it reads with, not the
    // format the caller sees.
    QString formatCopy = format;
    QString datasetCopy = chosenDataset;
    const QMultiHash<QString, QString> dictionary =
        zyvDirectivesToCommandDict(doc, directiveList, formatCopy, role, isReader);
    getDatasetNoPrompt(formatCopy, datasetCopy, dictionary, isReader, role);
    return true;
}

// Walks the answers pair by pair and sorts them into two places: what the generation needs goes
// into the returned dictionary, what the merge needs goes into the request state, although the
// method is const. The keys that can repeat, +ID and +DATASET, are taken out again by
// getDatasetNoPrompt. A METAFILE answer replaces format, so the caller must read format after this
// call.
QMultiHash<QString, QString> DocumentController::zyvDirectivesToCommandDict(TLMainDoc* doc,
                                                                           const QList<QString>& directiveList,
                                                                           QString& format, const QString& role,
                                                                           bool isReader) const
{
    QMultiHash<QString, QString> dictionary;
    if (!doc || !doc->parent() || directiveList.size() < 2)
        return dictionary;
    DatasetRequestState state(*doc->parent());
    QHash<QString, QString> settings = state.datasetSettings();
    QList<QString> modified = state.modifiedFeatureTypes();
    // The exposed-attributes setting is named after the format the dialog answered, before any METAFILE.
    const QString exposeName = QStringLiteral("Source") + format.toUpper() + QStringLiteral("_EXPOSE_FORMAT_ATTRS");
    // A last name without a value is skipped: with five entries the loop reads the pairs at 0 and
    // 2 and stops before 4.
    for (qsizetype i = 0; i + 1 < directiveList.size(); i += 2) {
        const QString& key = directiveList.at(i);
        const QString& value = directiveList.at(i + 1);
        if (key == QLatin1String("META_MACROS")) {
            const QStringList pairs = ui::core::sdfStringToList(value, ',');
            for (qsizetype p = 0; p + 1 < pairs.size(); p += 2) {
                const QString& name = pairs.at(p);
                QString macro = pairs.at(p + 1);
                // Whether the geometry attribute was taken out of the exposed list is remembered
                // for readInDataset, which passes it on with the new dataset's properties.
                if (isReader && name == exposeName)
                    state.setGeometryAttributeRemoved(
                        removeAttributeFromExposedList(QString::fromLocal8Bit(QByteArray("zyv_geometry")), macro));
                // An empty value is written as a pair of quotes, so the setting is still passed
                // with a value. replace keeps one entry per name, the last one read.
                dictionary.replace(QStringLiteral("--") + name,
                                   macro.isEmpty() ? QStringLiteral("\"\"") : QZYVQuotifyForZyvParameterFile(macro));
            }
        } else if (key == QLatin1String("RUNTIME_MACROS")) {
            const QStringList pairs = ui::core::sdfStringToList(value, ',');
            for (qsizetype p = 0; p + 1 < pairs.size(); p += 2) {
                const QString& name = pairs.at(p);
                const QString& macro = pairs.at(p + 1);
                if (name == QLatin1String("_EXTRA_DATASETS")) {
                    // Blank items are skipped and not counted: "a.x, ,b.x" gives two +DATASET
                    // entries and extras 2, which turns schema merging on; a list of blanks alone
                    // leaves that setting as it was.
                    int extras = 0;
                    for (const QString& item : macro.split(QLatin1Char(','))) {
                        if (item.trimmed().isEmpty())
                            continue;
                        dictionary.insert(QStringLiteral("+DATASET"), quotifyStringForMF(item));
                        ++extras;
                    }
                    if (extras > 0)
                        dictionary.replace(QStringLiteral("+MERGE_SCHEMAS"), QStringLiteral("YES"));
                } else if (name == QLatin1String("_MERGE_SCHEMAS")) {
                    dictionary.replace(QStringLiteral("+MERGE_SCHEMAS"), macro);
                } else if (name == QLatin1String("DYNAMIC_WORKFLOW")
                           && macro.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0) {
                    dictionary.replace(QStringLiteral("DYNAMIC_WORKFLOW"), QStringLiteral("YES"));
                } else if (name == QZYVFormatDialog::kSchemaChoiceParameter) {
                    state.setSchemaChoice(macro);
                } else if (name == QLatin1String("UPDATE_FEATURE_TYPES")
                           && macro.compare(QLatin1String("no"), Qt::CaseInsensitive) == 0) {
                    state.setUpdateFeatureTypes(false);
                }
                // Every setting, passwords too, goes to the dataset's own parameters (the format needs
                // them); the merge keeps passwords out of the generation directives and the log.
                settings.insert(name, macro);
            }
        } else if (key == QLatin1String("METAFILE")) {
            format = value;
        } else if (key == QLatin1String("IDLIST")) {
            const QStringList ids = ui::core::sdfStringToList(value, ',');
            // Listed ids mean that the feature types have been chosen already, so endGetDataset
            // will find the prompt switched off. readInDataset switches it on again for the next
            // request.
            if (!ids.isEmpty())
                doc->setFeatureTypePromptPending(false);
            for (const QString& id : ids) {
                dictionary.insert(QStringLiteral("+ID"), zyvutil::rawQuotifyForMappingFile(id, QString()));
                // The unquoted id is kept here; readInDataset stores these names as the schema
                // reader's list of feature types to read.
                if (role == kSchemaReaderRole)
                    modified.append(id);
            }
        } else if (key == QLatin1String("COORDSYS")) {
            settings.insert(QStringLiteral("COORDSYS"), value);
        }
    }
    state.setDatasetSettings(settings);
    state.setModifiedFeatureTypes(modified);
    return dictionary;
}

// Turns the answers into a GenerateWorkspace command and starts it without waiting for its end.
// The dictionary is taken by value because entries are added and removed on the way. A failure to
// create the temporary file is logged and ends the request before any of its state is stored.
void DocumentController::getDatasetNoPrompt(const QString& format, const QString& dataset,
                                             QMultiHash<QString, QString> commandDictionary, bool isReader,
                                             const QString& role)
{
    TLSuperDoc* superDoc = document();
    if (!superDoc)
        return;
    DatasetRequestState state(*superDoc);
    QString temporary;
    try {
        temporary = QDir::toNativeSeparators(vxk::tempFile(vxk::zyvTempDir(), QString(), QStringLiteral(".zqw")));
    } catch (...) {
        logError(tr("Workspace generation failed."));
        return;
    }
    auto command = QSharedPointer<ui::cmd::GenerateWorkspace>::create();
    command->datasetRead = 1;
    // The four directives: source format, destination format, dataset, workspace to write.
    command->directives = {isReader ? format : QStringLiteral("NULL"), isReader ? QStringLiteral("NULL") : format,
                           QZYVQuotifyForZyvParameterFile(dataset), QZYVQuotifyForZyvParameterFile(temporary)};
    if (ui::core::SettingsManager::getLogDebugInformation())
        commandDictionary.replace(QStringLiteral("ZYV_DEBUG"), QStringLiteral("ALL"));
    commandDictionary.replace(QStringLiteral("ZYV_PYTHON_VERSION"),
                              primaryDocumentValue(superDoc, QStringLiteral("PYTHON_COMPATIBILITY")));
    commandDictionary.replace(QStringLiteral("QUARNIS_COMPATIBILITY"),
                              primaryDocumentValue(superDoc, QStringLiteral("QUARNIS_COMPATIBILITY")));
    commandDictionary.replace(QStringLiteral("LOG_STANDARDOUT"), QStringLiteral("YES"));
    // Inserting A, B, C and asking for the values gives C, B, A; the reversal restores the order
    // of the answers. The ids then leave the dictionary, because they travel in a list of their
    // own and the rest becomes plain settings.
    command->ids = commandDictionary.values(QStringLiteral("+ID"));
    std::reverse(command->ids.begin(), command->ids.end()); // a multi-hash answers the latest first
    commandDictionary.remove(QStringLiteral("+ID"));
    command->datasets = commandDictionary.values(QStringLiteral("+DATASET"));
    std::reverse(command->datasets.begin(), command->datasets.end());
    commandDictionary.remove(QStringLiteral("+DATASET"));
    command->settings = commandDictionary;
    state.setReaderSide(isReader);
    // Known now already, so that the end of the generation finds them whichever report comes first.
    state.setDatasetText(dataset);
    state.setTemporaryWorkspace(temporary);
    state.setDatasetRole(role);

    // The strings are captured by value because the callback runs after this function has
    // returned, and the document is looked up again because it may be gone by then.
    auto finished = [this, dataset, temporary, role] {
        if (TLSuperDoc* doc = document()) {
            DatasetRequestState done(*doc);
            done.setDatasetText(dataset);
            done.setTemporaryWorkspace(temporary);
            done.setDatasetRole(role);
        }
    };
    if (TLTransWndMgr* manager = TLApp::instance_ ? TLApp::instance_->transWndMgr() : nullptr) {
        manager->runTranslation(command, false, true, finished);
        return;
    }
    // No translation window (a headless controller): the command runs here and ends in the merge.
    QObject::connect(
        command.data(), &ui::cmd::EngineDaemon::commandFinished, this,
        [this, finished, command] {
            // The state has to be filled before endGetDataset, which reads the file's path, the
            // dataset and the role from it. The captured command pointer keeps the command alive
            // until the single-shot connection is dropped.
            finished();
            if (TLSuperDoc* doc = document())
                endGetDataset(doc->mainDocument());
        },
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    // Posted after the connection is made, so the end of the command cannot be missed.
    ui::cmd::ZYVEngineDispatcher<ui::cmd::ZYVTranslationDispatcher>::postCommand(command);
}

// Second stage of a request, run after success and failure alike. An empty or missing workspace,
// both of which QFileInfo reports as size 0, is logged, yet readInDataset is still called: it
// tells the user and returns early, and the cleanup below runs either way.
void DocumentController::endGetDataset(TLMainDoc* doc)
{
    if (!doc || !doc->parent())
        return;
    TLSuperDoc* superDoc = doc->parent();
    DatasetRequestState state(*superDoc);
    const QString temporary = state.temporaryWorkspace();
    if (QFileInfo(temporary).size() <= 0) {
        if (state.updateMode())
            logError(tr("Update %1 Failed.").arg(state.readerSide() ? tr("Reader") : tr("Writer")));
        else
            logError(tr("Workspace generation failed."));
    }
    // (The model locks no dataset, so no update is kept from asking.)
    const bool prompt = doc->featureTypePromptPending();
    readInDataset(doc, temporary, state.datasetText(), state.datasetSettings(), state.datasetRole(), state.readerSide(),
                  prompt);
    // Reset only now, because readInDataset reads the update mode and the preselected feature
    // types from the state. The file, too, has to stay until the merge has loaded it.
    state.setDatasetSettings({});
    state.setUpdateMode(false);
    state.setPreselectedFeatureTypes({});
    if (!temporary.isEmpty())
        QFile::remove(temporary);
    state.setTemporaryWorkspace(QString());
    // A data-virtualization workspace's reader has been read again: its record stops asking for it.
    // (A workspace without a record gets none.)
    if (doc->isDataVirtualizationWorkspace())
        if (std::optional<ZYVCorvixMetadata::DataVirtualization> record = doc->dataVirtualizationMetadata()) {
            record->refreshReader = false;
            doc->setDataVirtualizationMetadata(record);
        }
    notifyOfUpdateTitle(superDoc);
}
