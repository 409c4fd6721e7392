// The second half of adding or re-reading a reader or writer: the temporary one-dataset workspace that
// the engine wrote is merged into the main document with the settings remembered from the format
// dialog, the feature types the user keeps, a new writer's first feature type, as one undoable step;
// a re-read dataset also writes the update summary to the log.
#include "document/documentcontroller.h"

#include "actions/tlimportfeaturetypesaction.h"
#include "app/tlparameternames.h"
#include "catalogue/formatdefinition.h"
#include "catalogue/formatterms.h"
#include "catalogue/formatutil.h"
#include "catalogue/zyvformat.h"
#include "dialogs/qzyvimportfeattypedlg.h"
#include "document/datasetrequeststate.h"
#include "document/documentcontroller_app.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "operations/datasetaddoperation.h"
#include "operations/datasetdeleteoperation.h"
#include "operations/datasetenableoperation.h"
#include "operations/datasetupdateoperation.h"
#include "operations/duplicateondestinationoperation.h"
#include "parameters/tldialogeditor.h"
#include "prompter/qzyvformatdialog.h"
#include "uicore/parsabletext.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvselectiondialog.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspacesaver.h"

#include <QFileInfo>
#include <QSet>

#include <memory>

namespace {

// The schema source of a dynamic writer in a workspace without readers.
const QString kMergeSchemaFromFirstFeature = QStringLiteral("SCHEMA_FROM_FIRST_FEATURE");

// Settings of a format whose definition line is a password field: they reach the dataset's own
// parameter but never the generation directives, which are saved in the clear, nor the log.
QSet<QString> passwordSettings(const QString& format, bool isReader)
{
    QSet<QString> names{QStringLiteral("password"), QStringLiteral("PASSWORD")};
    const std::optional<FormatDefinition> definition = ui::param::model::FormatUtil::instance().definition(format);
    if (!definition)
        return names;
    for (const QString& line : isReader ? definition->readerParameters : definition->writerParameters) {
        // In "GUI (x) optional PASSWORD db_pw Prompt" the loop passes over "(x)" and the
        // lower-case word, takes PASSWORD as the type and adds db_pw. It stops one word before the
        // end, so that there is a name to read after the type.
        const QStringList words = line.simplified().split(QLatin1Char(' '));
        if (words.value(0) != QLatin1String("GUI"))
            continue;
        // GUI [flags] TYPE NAME ...: the type is the first word in upper case after the flags.
        for (qsizetype i = 1; i + 1 < words.size(); ++i) {
            if (words.at(i).startsWith(QLatin1Char('(')) || words.at(i) == words.at(i).toLower())
                continue;
            if (words.at(i).contains(QLatin1String("PASSWORD")))
                names.insert(words.at(i + 1));
            // The first word that is no flag settles the line, so an upper-case word further on,
            // in a prompt for instance, is not mistaken for the type.
            break;
        }
    }
    return names;
}

bool isPasswordSetting(const QSet<QString>& passwords, const QString& name)
{
    for (const QString& password : passwords)
        if (name.compare(password, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QList<QString> namesWithQualifier(const QList<TLRecordNode*>& nodes)
{
    QList<QString> names;
    for (const TLRecordNode* node : nodes)
        names.append(node->nameWithQualifier());
    return names;
}

} // namespace

// Loads the temporary workspace, recognises new datasets by comparing the keywords before and
// after, and turns a single new one into an undoable addition or update. The dataset is in the
// document before any operation exists, so a cancelled addition has to take it out again. For a
// single dataset the result is the keyword it ended up with, or an empty string on failure or
// cancel.
QString DocumentController::readInDataset(TLMainDoc* doc, const QString& workspaceFile, const QString& datasetText,
                                          const QHash<QString, QString>& settings, const QString& role, bool isReader,
                                          bool mayPrompt)
{
    if (!doc || !doc->parent())
        return QString();
    TLSuperDoc* superDoc = doc->parent();
    DatasetRequestState state(*superDoc);
    QWidget* parent = doccontroller::mainParent();
    const bool updateMode = state.updateMode();
    if (workspaceFile.isEmpty() || QFileInfo(workspaceFile).size() <= 0) {
        qzyvmessagebox_optargs::ShowError options;
        options.title = doccontroller::displayName();
        QZYVMessageBox::showError(
            parent,
            updateMode ? tr("An error occurred while updating the %1.\nCheck the log window for more information.")
                             .arg(isReader ? tr("reader") : tr("writer"))
                       : tr("An error occurred while creating the workspace.\nCheck the log window for more information."),
            options);
        return QString();
    }
    // Starts the tracking whose outcome logRenamedItems reports at the end. The early returns
    // stand above this line, so they do not leave a tracking begun and unreported.
    ZYVFormat::beginItemRenameTracking();
    const QStringList writersBefore = doc->writers();
    const QStringList readersBefore = doc->readers();
    // Either the request state or the schema setting below can switch the feature-type update off;
    // a yes from one does not override a no from the other.
    bool updateFeatureTypes = state.updateFeatureTypes();
    if (settings.value(QZYVFormatDialog::kSchemaChoiceIgnoreCannedSchema).compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
        updateFeatureTypes = false;

    // The loaded dataset reaches the canvases as one batch with the step that records it.
    superDoc->beginNotificationBatch();
    // The destructor closes the batch on every way out of the function. batchEnd is declared
    // before the loader, so the batch is still open while the loader is destroyed.
    struct BatchEnd
    {
        TLSuperDoc* doc;
        ~BatchEnd() { doc->endNotificationBatch(); }
    } batchEnd{superDoc};

    WorkspaceLoader loader(superDoc, workspaceFile);
    // A failed load does not return here: what it did add is still looked for below, and a single
    // new dataset then goes through the failure path.
    bool loaded = loader.loadDataset(isReader, role == kTagDatasetRoleSchemaReader ? 1 : 0, updateFeatureTypes);
    if (!loaded && !loader.errorString().isEmpty())
        logError(loader.errorString());

    QString result;
    int count = 0;
    for (const QString& keyword : doc->readers())
        if (!readersBefore.contains(keyword)) {
            ++count;
            result = keyword;
        }
    for (const QString& keyword : doc->writers())
        if (!writersBefore.contains(keyword)) {
            // Writers are searched after readers, so with several new datasets the last new writer
            // is the keyword returned. The request's dataset text is stored here for writers; a
            // reader gets no such value in this function.
            result = keyword;
            if (DatasetMgr* mgr = doc->datasetMgr(keyword))
                mgr->setParameterValue(doc->keywordDatasetMacro(keyword), datasetText, true);
            ++count;
        }

    if (count == 1) {
        const bool resultIsWriter = !doc->isReader(result);
        DatasetMgr* mgr = doc->datasetMgr(result);
        doc->setNewDatasetProperties(result, resultIsWriter && settings.contains(kAlwaysCreateFeatureTypesKey),
                                     state.geometryAttributeRemoved());
        const QSet<QString> passwords = passwordSettings(doc->keywordFormat(result), !resultIsWriter);
        QStringList generation;
        // Sorts the settings three ways: COORDSYS goes to the coordinate-system parameter, the
        // dialog's own entries are dropped, and the rest become parameters named for this keyword.
        // Of these, the ones that are no password are also collected for the generation
        // directives. A hash has no fixed order, so nothing may depend on the order of the pairs;
        // within a pair the name comes first.
        for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
            if (it.key() == QLatin1String("COORDSYS")) {
                // With the dataset's coordinate-system definition: optional, named "Coordinate System" where
                // a form shows it.
                mgr->setCoordinateSystemParameterValue(it.value());
                continue;
            }
            // Settings of the dialog itself (an update's flags, the schema choice) are no parameters.
            if (it.key().startsWith(QLatin1Char('_')) || it.key() == QZYVFormatDialog::kSchemaChoiceParameter)
                continue;
            mgr->setParameterValue(mgr->getKeywordSpecificParameterName(it.key()), it.value(), true);
            if (!isPasswordSetting(passwords, it.key()))
                generation << it.key() << it.value();
        }
        // Joined with encoding because a value may itself contain the comma that separates the
        // entries.
        const QString joined = ui::core::zyvParsableTextEncodedJoin(generation, QStringLiteral(","));
        if (resultIsWriter)
            doc->setWriterGenDirectives(result, joined);
        else
            doc->setReaderGenDirectives(result, joined);

        QList<TLRecordNode*> featureTypes = doc->recordNodeMgr()->getList(result);
        QList<QString> names;
        // Hidden until the choice is made; the ones kept are shown again below. names keeps the
        // names as loaded, so names.isEmpty() further down asks whether the dataset came without
        // feature types, not whether the user dropped them.
        for (TLRecordNode* node : featureTypes) {
            node->setVisible(false);
            names.append(node->name());
        }
        QList<QString> writers;
        // A single feature type is taken without asking. On cancel the call returns false, empties
        // featureTypes and has already asked for the dataset's removal, so the code below cannot
        // count on the dataset being there.
        if (mayPrompt && names.size() > 1)
            loaded &= promptForFeatureTypeSelection(doc, result, names, featureTypes, writers);
        QList<TLObject*> objects;
        for (TLRecordNode* node : std::as_const(featureTypes)) {
            objects.append(node);
            node->setVisible(true);
        }
        if (role == kTagDatasetRoleSchemaReader) {
            const QList<QString> modified = state.modifiedFeatureTypes();
            doc->setModifiedFeatureTypesList(result, modified);
            QStringList encoded;
            for (const QString& name : modified)
                encoded << ui::core::zyvParsableTextEncode(name);
            // A cancelled selection has removed the dataset, and mgr was fetched before that; the
            // fresh lookup keeps the old pointer from being used.
            if (doc->datasetMgr(result))
                mgr->setParameterValue(mgr->getKeywordSpecificParameterName(kParmFeatTypesToRead), encoded.join(QLatin1Char(' ')),
                                       true);
        }
        doc->updateFeatureTypesToRead();
        bool failed = !loaded;

        // A new writer without feature types gets its first one from the schema choice.
        const QString choice = state.schemaChoice();
        // Applies to a writer that came without feature types, in a request that may ask the user.
        // The import and copy choices are handled further down, since they need the compound to
        // add their operations to.
        if (!failed && resultIsWriter && names.isEmpty() && mayPrompt
            && (choice == QZYVFormatDialog::kSchemaChoiceAutomatic || choice == QZYVFormatDialog::kSchemaChoiceManual
                || choice == QZYVFormatDialog::kSchemaChoiceDynamic)) {
            const QString name = ui::core::formatFeatureTypeDefaultName(doc->keywordFormat(result));
            if (TLRecordNode* node = doc->addFeatureType(result, name)) {
                doc->setAutoFanout(node);
                doc->setAutoExpose(node);
                doc->recordNodeMgr()->updateNode(node);
                if (choice == QZYVFormatDialog::kSchemaChoiceDynamic) {
                    // A dynamic writer takes its schema from the readers present at this moment;
                    // without any, from the first feature.
                    QStringList sources = doc->readers();
                    if (sources.isEmpty())
                        sources = {kMergeSchemaFromFirstFeature};
                    node->setDynamicSchemaEnabled(true);
                    node->setSchemaSources(sources);
                    node->setDynamicSchemaAuto(true);
                    node->setAttributeDefinition(2);
                    if (node->usesGeometryDefinition().value_or(false))
                        node->updateGeometryDefinition();
                } else {
                    // Automatic or manual attributes: the user defines the rest in the feature-type dialog.
                    // Its edit lands in the stash of the frozen stack and is dropped before the thaw: the
                    // compound below records the edited feature type as part of the new writer. Automatic
                    // attributes take the geometry from the data too, not from a definition.
                    if (choice == QZYVFormatDialog::kSchemaChoiceAutomatic) {
                        node->setAttributeDefinition(0);
                        node->setUsesGeometryDefinition(false);
                    } else {
                        node->setAttributeDefinition(1);
                    }
                    doc->setDefaultGeometry(node);
                    TLSuperDocOperationStack& stack = superDoc->operationStack();
                    bool accepted = false;
                    {
                        // The freeze ends with this block, before the compound is executed. The
                        // editor is declared after the guard and is therefore gone before the
                        // stack thaws.
                        TLSuperDocOperationStack::FreezeGuard frozen(stack);
                        TLDialogEditor editor(doccontroller::mainParent());
                        accepted = editor.editFeatureType(node, TLEditor::EditPlain, QString(), QString());
                        delete stack.takeStashedOps();
                    }
                    if (!accepted) {
                        // Cancelling the feature-type dialog gives up the whole writer. node is
                        // cleared because the feature type goes with its dataset, and the code
                        // below must not put it into objects.
                        removeDataset(doc, result, false, true);
                        node = nullptr;
                        failed = true;
                    }
                }
                if (node) {
                    objects.append(node);
                    if (settings.contains(kAlwaysCreateFeatureTypesKey))
                        node->setConstantFeatureTypeIndicator();
                }
            }
        }

        // The operations are collected here and executed as one step. On failure the compound ends
        // up empty, and an empty one is not executed.
        auto compound = std::make_unique<TLSuperDocCompoundOperation>(*superDoc);
        QList<QString> oldNames;
        QList<QString> newNames;
        int buildNumber = 0;
        QString finalKeyword = result;
        const QString updateKeyword = state.updateKeyword();
        if (!failed) {
            if (updateMode && doc->datasetMgr(updateKeyword)) {
                // Enabled state, names and build number describe the old dataset, so they are read
                // before the update operation is given the new one. A writer counts as enabled,
                // since the question further down concerns readers.
                const bool enabled = !doc->isReader(updateKeyword) || doc->datasetEnabled(updateKeyword);
                oldNames = namesWithQualifier(doc->recordNodeMgr()->getList(updateKeyword));
                buildNumber = doc->generateBuildNum(updateKeyword);
                auto* update = new DatasetUpdateOperation(doc, updateKeyword, resultIsWriter && !names.isEmpty(),
                                                          updateFeatureTypes);
                compound->addOperation(update);
                update->processAddedDataset(doc, result, objects, DatasetCfg::NewValues);
                for (const TLObject* object : std::as_const(objects))
                    if (const auto* node = dynamic_cast<const TLRecordNode*>(object))
                        newNames.append(node->nameWithQualifier());
                finalKeyword = update->addedKeyword();
                // Asked only when a disabled reader has feature types after the update. A yes
                // joins the same compound, so undo reverts the enabling together with the update.
                if (!enabled && !newNames.isEmpty()) {
                    const QString description = doc->keywordDescription(finalKeyword, true, -1);
                    qzyvmessagebox_optargs::ShowQuestion options;
                    options.title = doccontroller::displayName();
                    options.informativeText = tr("Do you also want to enable reader '%0'?").replace(QStringLiteral("%0"), description);
                    if (QZYVMessageBox::showQuestion(parent,
                                                     tr("This will add a feature type to disabled reader '%0'")
                                                         .replace(QStringLiteral("%0"), description),
                                                     options)) {
                        compound->addOperation(new DatasetEnableOperation(doc, finalKeyword, true, false));
                    }
                }
            } else {
                compound->addOperation(new DatasetAddOperation(doc, objects, result, writers, {}));
            }
        }
        if (!failed && resultIsWriter) {
            // Import and copy add their operations to the compound behind the addition or update,
            // so the writer and its feature types form one step. If neither brings anything in,
            // keep turns false and the writer is given up.
            bool keep = true;
            if (choice == QZYVFormatDialog::kSchemaChoiceImport) {
                TLImportFeatureTypesAction import(false, true, parent);
                import.setValues(QString(), QString(), result);
                import.setCompound(compound.get());
                import.activate(QAction::Trigger);
                keep = import.imported();
            } else if (choice == QZYVFormatDialog::kSchemaChoiceCopyFromReader) {
                keep = copyFromReaderFeatureType(doc, result, compound.get());
            }
            if (!keep) {
                // Nothing came of the writer's schema: no step, and the writer goes again.
                compound = std::make_unique<TLSuperDocCompoundOperation>(*superDoc);
                removeDataset(doc, result, false, true);
                failed = true;
            }
        }
        if (failed && doc->datasetMgr(result) && !updateMode) {
            // A cancelled selection or edit: the dataset read in goes again.
            removeDataset(doc, result, false, true);
        }
        if (compound->operationCount() > 0) {
            // A single object gives its name to the step: a reader with the one feature type Roads
            // becomes "Create Reader 'Roads'", while none or several give "Create Readers".
            const QString single = objects.size() == 1 ? objects.first()->name() : QString();
            if (!resultIsWriter)
                compound->setDescription(objects.size() == 1 ? tr("Create Reader '%0'").replace(QStringLiteral("%0"), single)
                                                             : tr("Create Readers"));
            else
                compound->setDescription(objects.size() == 1 ? tr("Create Writer '%0'").replace(QStringLiteral("%0"), single)
                                                             : tr("Create Writers"));
            executeOperation(std::move(compound));
        }
        if (updateMode && !failed)
            logUpdateDatasetSummary(!resultIsWriter, updateFeatureTypes, buildNumber, updateKeyword, oldNames, newNames);
        result = failed ? QString() : finalKeyword;
    } else if (count > 1) {
        // More than one dataset came (a workspace of the engine's own): each is recorded as an addition,
        // so that undo removes them.
        auto compound = std::make_unique<TLSuperDocCompoundOperation>(*superDoc);
        // The dialog's settings are not turned into parameters in this branch and no selection is
        // asked; the feature types are recorded as they were loaded.
        for (const QString& keyword : doc->keywords())
            if (!readersBefore.contains(keyword) && !writersBefore.contains(keyword)) {
                QList<TLObject*> objects;
                for (TLRecordNode* node : doc->recordNodeMgr()->getList(keyword))
                    objects.append(node);
                compound->addOperation(new DatasetAddOperation(doc, objects, keyword, {}, {}));
            }
        compound->setDescription(isReader ? tr("Create Readers") : tr("Create Writers"));
        executeOperation(std::move(compound));
    }
    // Undoes the switch-off made for a request with listed ids, so that the next request asks
    // again.
    doc->setFeatureTypePromptPending(true);
    if (!result.isEmpty())
        doc->updateRecordNodeState(result);
    logRenamedItems();
    return result;
}

// Lets the user choose among the loaded feature types and deletes the rest from the document.
// featureTypes shrinks to the kept nodes, sorted if the dialog says so, and writers goes out as
// the writers ticked. On cancel the dataset itself is removed, and false makes readInDataset treat
// the request as failed.
bool DocumentController::promptForFeatureTypeSelection(TLMainDoc* doc, const QString& keyword,
                                                       const QList<QString>& featureTypeNames,
                                                       QList<TLRecordNode*>& featureTypes, QList<QString>& writers)
{
    DatasetRequestState state(*doc->parent());
    const bool update = state.updateMode();
    QList<QString> descriptions;
    writers.clear();
    // Writers are offered for a new reader alone; for an update or a writer both lists stay empty.
    // writers and descriptions run in parallel, so they must grow together.
    if (doc->isReader(keyword) && !update)
        for (const QString& writer : doc->writers()) {
            writers.append(writer);
            descriptions.append(doc->keywordDescription(writer, true, -1));
        }
    const QList<QString> ticked = update ? state.preselectedFeatureTypes() : featureTypeNames;
    QZYVImportFeatTypeDlg dialog(featureTypeNames, writers, descriptions, doc->keywordFormat(keyword), ticked, !update,
                                 doccontroller::mainParent());
    if (!dialog.exec()) {
        // The ids are collected first and the list is cleared, so the caller is not left with
        // pointers to deleted nodes.
        QList<TLObjectID> ids;
        for (const TLRecordNode* node : std::as_const(featureTypes))
            ids.append(node->id());
        featureTypes.clear();
        doc->deleteObjects(ids);
        removeDataset(doc, keyword, false, true);
        return false;
    }
    writers = dialog.GetSelectedWriters();
    const QList<QString> chosen = dialog.GetSelectedFeatTypes();
    QList<TLObjectID> dropped;
    // Runs backwards because removeAt moves the later entries down: dropping index 1 of three
    // moves 2 to 1, and that entry has been visited already. The choice goes by name, so nodes
    // with the same name stay or go together.
    for (qsizetype i = featureTypes.size() - 1; i >= 0; --i)
        if (!chosen.contains(featureTypes.at(i)->name())) {
            dropped.append(featureTypes.at(i)->id());
            featureTypes.removeAt(i);
        }
    doc->deleteObjects(dropped);
    if (dialog.sorted())
        RecordNodeMgr::sortRecordNodeList(featureTypes);
    return true;
}

// Adds one duplicate operation to the caller's compound for each chosen reader feature type.
// False, for want of reader feature types or after a cancelled selection, makes readInDataset
// remove the writer. With a single candidate there is no question.
bool DocumentController::copyFromReaderFeatureType(TLMainDoc* doc, const QString& writerKeyword,
                                                   TLSuperDocCompoundOperation* compound)
{
    QHash<QString, TLRecordNode*> readerTypes;
    // The first node of a name stands for that name; later ones with the same name, from another
    // reader for instance, are not offered.
    for (TLRecordNode* node : doc->recordNodeMgr()->getList())
        if (node->isSourceNode() && !readerTypes.contains(node->name()))
            readerTypes.insert(node->name(), node);
    QStringList names = readerTypes.keys();
    names.sort();
    QWidget* parent = doccontroller::mainParent();
    if (names.isEmpty()) {
        qzyvmessagebox_optargs::ShowInformation options;
        options.title = doccontroller::displayName();
        QZYVMessageBox::showInformation(parent, tr("No Reader Feature Types in Document"), options);
        return false;
    }
    QStringList chosen = names;
    if (names.size() > 1 && !QZYVSelectionDialog::select(names, {}, tr("Select Feature Type"), chosen, parent, QString()))
        return false;
    for (const QString& name : std::as_const(chosen))
        if (TLRecordNode* node = readerTypes.value(name)) {
            auto* duplicate = new DuplicateOnDestinationOperation(doc, node->id(), writerKeyword, QString(), TLObject::INVALID_ID);
            duplicate->setAutoConnectNodes(false);
            compound->addOperation(duplicate);
        }
    return true;
}

// Compares the qualified names from before and after the update and logs the outcome. A renamed
// feature type shows up as one dropped and one added, because the name is the only link between
// the two lists.
void DocumentController::logUpdateDatasetSummary(bool isReader, bool updateFeatureTypes, int buildNumber,
                                                 const QString& keyword, const QList<QString>& oldNames,
                                                 const QList<QString>& newNames)
{
    QList<QString> dropped;
    for (const QString& name : oldNames)
        if (!newNames.contains(name))
            dropped.append(name);
    QList<QString> added;
    for (const QString& name : newNames)
        if (!oldNames.contains(name))
            added.append(name);
    const QString kind = isReader ? tr("Reader") : tr("Writer");
    const QString lineA = QStringLiteral("=-").repeated(39);
    const QString lineB = QString(78, QLatin1Char('-'));
    auto log = [this](const QString& text) { logMessage(text, ui::core::LogLevel::kStatistics); };
    // Wraps the list at 78 columns. The limit is 77 to leave room for the comma that ends a broken
    // line: with 70 characters in the line, a name of 5 adds 7 and fits, while a name of 6 adds 8
    // and starts a new line. A name longer than the limit is logged unbroken.
    auto logList = [&log](const QList<QString>& names) {
        QString line;
        for (const QString& name : names) {
            const QString item = line.isEmpty() ? name : QStringLiteral(", ") + name;
            if (!line.isEmpty() && line.size() + item.size() > 77) {
                log(line + QLatin1Char(','));
                line = name;
            } else {
                line += item;
            }
        }
        if (!line.isEmpty())
            log(line);
    };
    const QString heading = tr("Update %1 Summary").arg(kind);
    log(lineA);
    // "Update Reader Summary" has 21 characters, so (78 - 21) / 2 gives 28 leading spaces. The
    // lower bound of 0 covers a translated heading wider than the line.
    log(QString(std::max<qsizetype>(0, (78 - heading.size()) / 2), QLatin1Char(' ')) + heading);
    log(lineA);
    // The first arg call fills %1 and %2 together; each later one fills the lowest marker left, %3
    // with the old build number and %4 with the saver's.
    log(tr("Updated '%1' %2 build number from %3 to %4")
            .arg(keyword, kind)
            .arg(buildNumber)
            .arg(WorkspaceSaver::kBuildNumber));
    log(QString());
    if (isReader && updateFeatureTypes) {
        const auto count = [](qsizetype n) { return QStringLiteral("%1").arg(n, 10); };
        log(lineB);
        // With A, B, C before and B, C, D after, one is dropped and one added, so 3 - 1 = 2 count
        // as updated. The count covers every name found on both sides, since contents are not
        // compared.
        log(tr("Feature Types Updated                                               %1").arg(count(oldNames.size() - dropped.size())));
        log(QString());
        log(lineB);
        log(tr("Feature Types Dropped                                               %1").arg(count(dropped.size())));
        if (!dropped.isEmpty())
            logList(dropped);
        log(QString());
        log(lineB);
        log(tr("Feature Types Added                                                 %1").arg(count(added.size())));
        if (!added.isEmpty())
            logList(added);
        log(QString());
        log(lineA);
    } else {
        log(tr("Updated %1 only. Feature types and schema were not changed.").arg(kind));
        log(lineA);
    }
}

// Takes a dataset out of the document, as an undoable step when interactive and directly
// otherwise. An unknown keyword returns at once, so a second call for a dataset already removed
// does nothing. The exception for custom formats applies to both ways.
void DocumentController::removeDataset(TLMainDoc* doc, const QString& keyword, bool interactive, bool removeFlag)
{
    if (!doc || !doc->datasetMgr(keyword))
        return;
    TLSuperDoc* superDoc = doc->parent();
    // A custom format's definition keeps its writer.
    if (superDoc && superDoc->documentType() == TLSuperDoc::CustomFormat && doc->writers().contains(keyword))
        return;
    const bool hasFeatureTypes = doc->recordNodeMgr()->getCount(keyword) > 0;
    const bool schemaReader = doc->isSchemaReader(keyword);
    const bool reader = doc->isReader(keyword);
    // A dataset that has no feature types and is no schema reader goes without a question. The
    // schema text is for a schema reader without feature types; once there are some, the text
    // depends on whether the dataset is a reader.
    if (interactive && (hasFeatureTypes || schemaReader)) {
        const QString question = !hasFeatureTypes
            ? tr("Deleting this schema reader will remove all of its references in feature types of other "
                 "writers.\nContinue?")
            : reader ? tr("Deleting this reader will remove all of its feature types.\nContinue?")
                     : tr("Deleting this writer will remove all of its feature types.\nContinue?");
        if (!showWarning(question, QString(), QString(), appDisplayName(), QString(), true))
            return;
    }
    if (interactive) {
        // One undo step; what the dataset keeps of its own (its feature-type lists among them) goes and
        // comes back with it.
        QList<TLObject*> objects;
        for (TLRecordNode* featureType : doc->recordNodeMgr()->getList(keyword))
            objects.append(featureType);
        // Fetched before the operation is made, since the description has to be read while the
        // dataset is still in the document.
        const QString description = doc->keywordDescription(keyword, true, -1);
        auto op = std::make_unique<DatasetDeleteOperation>(doc, objects, keyword);
        op->setRemoveUnreferencedParameters(removeFlag);
        op->setDescription((reader ? tr("Delete Reader '%0'") : tr("Delete Writer '%0'"))
                               .replace(QLatin1String("%0"), description));
        // The step removes the dataset when it is made, and is pushed as done.
        if (runReported(this, op->description(), [&op] { op->doOperation(); }))
            executeOperation(std::move(op));
    } else {
        // Leaves no undo step, and removeFlag has no effect here. readInDataset uses this way to
        // take back a dataset whose addition has not been executed as a step.
        doc->removeDatasetWithKeyword(keyword);
    }
    if (doc->datasetMgr(keyword))
        doc->updateRecordNodeState(keyword);
    if (superDoc)
        notifyOfUpdateTitle(superDoc);
}
