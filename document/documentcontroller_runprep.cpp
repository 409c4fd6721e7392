// The controller's half of the run road: from the user's request to run to a run command in the hands
// of the translation manager (saving first, refusals, deployment values, the parameter prompt, the
// debugger, the run log's notices and command line, feature counts and the inspector folder).
#include "document/documentcontroller.h"

#include "app/tlapp.h"
#include "document/documentcontroller_app.h"
#include "document/documentuserexecutor.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "ipc/zyvcommclient.h"
#include "log/zyvnotbuilt.h"
#include "mainwindow/tllogview.h"
#include "mainwindow/tlmainwindow.h"
#include "run/tlrunaction.h"
#include "run/tlvisualizermanager.h"
#include "run/trellandebugger.h"
#include "toolkit/tempfiles.h"
#include "uicore/naturalsort.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvscopedcursor.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/networkqueries.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tldatacachemanager.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tlsuperdocrecoverymanager.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspacesaver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <memory>

namespace {

// A main-document setting read for a run: exactly equal to `word` (no main document: never).
bool runSettingIs(const TLSuperDoc* superDoc, const char* name, const char* word)
{
    // The comparison is case-sensitive and takes the whole value, so a setting of "Yes " with a
    // trailing space does not match "Yes".
    const TLMainDoc* main = superDoc ? superDoc->mainDocument() : nullptr;
    return main
           && main->getParameterValue(QString::fromLatin1(name), TLParameterOwner::kUnpackDecoded)
                  == QLatin1String(word);
}

// Whether a file in the folder of `path` can be created (a "tl-xlate-XXXXXX" probe, removed at once).
bool folderAcceptsFiles(const QString& path)
{
    QString probe;
    // Creating the probe may throw, and a throw is taken as the answer "no" rather than passed on
    // to the run.
    try {
        probe = vxk::tempFile(QFileInfo(path).dir().path(), QStringLiteral("tl-xlate-XXXXXX"), QString());
    } catch (...) {
        return false;
    }
    // The existence check comes before the removal, since afterwards it would fail for a writable
    // folder too.
    const bool exists = !probe.isEmpty() && QFile::exists(probe);
    if (!probe.isEmpty())
        QFile::remove(probe);
    return exists;
}

// Tests write access by really opening the file. Append mode matters here: opening with WriteOnly
// alone would truncate the workspace that is merely being tested.
bool fileAcceptsWrites(const QString& path)
{
    QFile file(path);
    const bool ok = file.open(QIODevice::WriteOnly | QIODevice::Append);
    file.close();
    return ok;
}

// The transformers the run covers: of the objects, or every document's when there are none.
QList<TLTransformerNode*> runTransformers(const TLSuperDoc* superDoc, const QList<TLObject*>& objects)
{
    // Given objects keep their order, a transformer listed twice is taken once, and objects of
    // other kinds are skipped. Disabled transformers are not filtered out here, so a caller that
    // cares, such as runHasInspectors, tests that itself.
    QList<TLTransformerNode*> nodes;
    if (objects.isEmpty()) {
        if (superDoc)
            for (TLDoc* doc : superDoc->documents())
                nodes += doc->sortedTransformerNodes();
    } else {
        for (TLObject* o : objects)
            if (auto* t = dynamic_cast<TLTransformerNode*>(o); t && !nodes.contains(t))
                nodes.append(t);
    }
    return nodes;
}

// Readies the counter for the run; the channel name the engine reports counts to (empty: the run goes
// without counts).
QString startFeatureCounts(TLFeatureCounter& counter)
{
    // Both the feature counts and the loop iteration counts are wiped, so numbers of an earlier
    // run do not mix with those of this one.
    counter.start();
    counter.setUpdateDocument(true);
    counter.clearAll();
    counter.clearAllLoopIterationCounts();
    return counter.fullServerName();
}

// Forgets the counts a run is about to give afresh (every count, for a run of the whole workspace): a
// link the run passes nothing along then shows none. Of a partial run, those of the ports of the nodes it
// runs and of every link at them; and every link that can pass nothing (itself or an end disabled) loses
// its count. The other objects outside a partial run keep theirs: their caches are still good.
void forgetRunCounts(TLSuperDoc* superDoc, const QList<TLObject*>& objects)
{
    // The list may name a link more than once: with nodes A and B both in the run, the link from A
    // to B is added through A's output and again through B's input.
    QList<unsigned long long> ids;
    if (objects.isEmpty()) {
        for (TLDoc* doc : superDoc->documents()) {
            for (const TLFeatLink* link : doc->featureLinks())
                ids.append(link->id());
            for (const TLNetworkNode* node : doc->getAllNetworkNodes())
                for (const TLFeatPort* port : node->outputs())
                    ids.append(port->id());
        }
        superDoc->clearFeatureCounts(ids);
        return;
    }
    // A link given by itself contributes just its own count. A node contributes its output ports
    // and the links on both its sides, because the run will pass features along them anew.
    for (TLObject* o : objects) {
        if (auto* link = dynamic_cast<const TLFeatLink*>(o)) {
            ids.append(link->id());
        } else if (auto* node = dynamic_cast<const TLNetworkNode*>(o)) {
            for (const TLFeatPort* port : node->outputs()) {
                ids.append(port->id());
                for (const TLFeatLink* link : port->connectedFeatureLinks())
                    ids.append(link->id());
            }
            for (const TLFeatPort* port : node->inputs())
                for (const TLFeatLink* link : port->connectedFeatureLinks())
                    ids.append(link->id());
        }
    }
    // This pass covers the links of all documents, not just those near the run, because disabling
    // a node elsewhere also makes an old count there meaningless.
    for (TLDoc* doc : superDoc->documents())
        for (const TLFeatLink* link : doc->featureLinks()) {
            // A link end may have no port. A missing end does not count as disabled, so such a
            // link is judged by its own state and its other end.
            const TLNode* from = link->fromPort() ? link->fromPort()->parentNode() : nullptr;
            const TLNode* to = link->toPort() ? link->toPort()->parentNode() : nullptr;
            if (!link->isEnabled() || (from && !from->isEnabled()) || (to && !to->isEnabled()))
                ids.append(link->id());
        }
    superDoc->clearFeatureCounts(ids);
}

} // namespace

// Takes a run request through checks, prompts and logging to a started executor. An empty list
// stands for the whole workspace. Returns true only once the executor has started; a refusal, a
// cancelled prompt or a failed start gives false. The order matters: saving can change the path,
// and entered parameter values can widen the set of objects to run.
bool DocumentController::runTranslation(const QList<TLObject*>& asked)
{
    // A run of every node is a whole run from the start: it prompts as one, and the engine takes it whole.
    const QList<TLObject*> objects = wholeRunOrObjects(asked);
    TLSuperDoc* superDoc = document();
    if (!superDoc || superDoc->documentType() == TLSuperDoc::TransformerDefinition)
        return false;
    QZYVScopedCursor wait(Qt::WaitCursor);
    QString path = superDoc->pathName();
    // A workspace without a path has no file or folder to test, so it goes straight on to the
    // checks below.
    if (!path.isEmpty()) {
        // Both probes are made up front because saveBeforeRun chooses its question from the pair
        // of answers.
        const bool fileWritable = fileAcceptsWrites(path);
        const bool folderWritable = folderAcceptsFiles(path);
        bool go = true;
        // With nothing to save, or with saving on run switched off, only the folder matters: a
        // read-only file in a writable folder runs without a question.
        if (TLSettingsMgr::getSaveOnRun() && superDoc->operationStack().isModified())
            go = saveBeforeRun(path, fileWritable, folderWritable);
        else if (!folderWritable)
            go = promptToRunFromTempDirectory(path);
        if (!go)
            return false;
        // Saving may have gone to a new location, so the path is read again; the command line in
        // the log then names the file as it is now.
        path = superDoc->pathName();
    }
    // The result is inverted compared with the other steps: true means that unavailable
    // transformers were found and reported, so the run stops.
    if (checkMissinvIduviformers(objects))
        return false;
    QHash<QString, QString> deployment;
    if (!fetchDeploymentParams(deployment, true))
        return false;

    // Filled in by editTranslationMacros through its reference parameter. It stays null when no
    // edit operation is handed back, and then there is nothing to do or undo.
    TLSuperDocCompoundOperation* edits = nullptr;
    // Parameter values edited for the run hold only while the workspace is written for it.
    struct EditsUndo
    {
        // Holds a reference to the pointer, not a copy, so the destructor sees an operation that
        // is assigned after this guard was created.
        TLSuperDocCompoundOperation*& edits;
        // Runs on whichever return leaves runTranslation, after a successful start as well as
        // after a refusal. The operation is undone before it is deleted, because undoing needs it
        // alive.
        ~EditsUndo()
        {
            if (!edits)
                return;
            edits->undoOperation();
            delete edits;
            edits = nullptr;
        }
    } undoEdits{edits};

    // With prompting switched off the editor is still called, but in the mode that covers required
    // parameters only.
    const bool prompt = runSettingIs(superDoc, "PROMPT_FOR_PARAMS", "Yes");
    if (!editTranslationMacros(!prompt, objects, edits))
        return false;
    // The edits go into the document before objectsForRun, which refreshes the cache states and
    // must see the entered values to find the caches they affect.
    if (edits)
        edits->doOperation();
    const QList<TLObject*> runObjects = objectsForRun(objects);

    TLMainDoc* main = superDoc->mainDocument();
    const bool breakpoints = runSettingIs(superDoc, "STOP_AT_BREAKPOINTS", "Yes");
    const bool profiling = runSettingIs(superDoc, "ENABLE_PERFORMANCE_PROFILING", "Yes");
    if (main) {
        // Listening has to succeed before the context is filled, because the port and token handed
        // to the engine are read from the debugger further down.
        if (breakpoints && !prepareDebuggerForRun())
            return false;
        // Agreeing to the warning lets the run continue, but profiling is then left off in the
        // context, since the path is still empty.
        if (profiling && superDoc->pathName().isEmpty()
            && !showWarning(tr("Performance profiling is enabled, but the workspace is not saved. Profiling will not "
                               "occur until you save the workspace."),
                            QString(), QString(), tr("Workspace not saved"), QString(), true))
            return false;
    }

    // The log is cleared after the prompts and refusals, so a run that is turned down by one of
    // them leaves the previous log readable.
    TLMainWindow* window = doccontroller::mainWindow();
    if (window && window->getLogDialog())
        window->getLogDialog()->clear();
    if (main)
        logRedirectDataCachingWarnings();
    for (const QString& line : commandLines(path))
        logInfo(QStringLiteral("    ") + line);
    // Takes the widened list, so a reader that was added because of stale caches is not reported
    // as reused.
    logReusedReaders(runObjects);

    DocumentExecutor::Context context;
    context.deploymentParameters = std::move(deployment);
    if (superDoc->isFeatureCountsEnabled()) {
        // Old counts are forgotten before the counter is started for the new run. For a partial
        // run, counts of objects outside it survive unless a link cannot pass anything.
        forgetRunCounts(superDoc, runObjects);
        if (window)
            context.logCountServerName = startFeatureCounts(window->featureCounter());
        superDoc->recoveryManager().save(QString());
    }
    // The folder is prepared only for a run that has something to show in the inspector; otherwise
    // the context keeps its default.
    if (runHasInspectors(runObjects) && window)
        context.inspectorDirectory = window->visualizerManager()->prepareInspectorDirForRun();
    if (main) {
        context.performanceProfiling = profiling && !superDoc->pathName().isEmpty();
        // Breakpoint runs end above while the debugger cannot listen.
        if (breakpoints && debugger_ && debugger_->port() > 0) {
            context.debugPort = debugger_->port();
            context.debugToken = debugger_->token();
        }
        if (breakpoints && window)
            window->setDebugging(true);
    }

    // The context is moved into the executor, so values needed after this point must not be read
    // from it.
    auto executor = std::make_unique<DocumentUserExecutor>(superDoc, std::move(context));
    // Zero means started. On another value the unique_ptr deletes the executor on return, and its
    // error text has to be read before that.
    if (executor->execute(runObjects) != 0) {
        // A run that did not start leaves the window out of the debugging state.
        if (window)
            window->setDebugging(false);
        QZYVMessageBox::showError(doccontroller::mainParent(), tr("Unable to run workspace"),
                                  {.informativeText = tr("Error Detail: %1").arg(executor->errorText()),
                                   .title = tr("Run Workspace Error")});
        return false;
    }
    // The release hands the executor over to the super document, so this function no longer
    // deletes it. The signal follows, so listeners find the executor already in place.
    superDoc->setUserExecutor(executor.release());
    Q_EMIT translationStarted();
    return true;
}

// Turns a selection that covers the whole workspace into the empty list. Only the primary
// document's nodes decide, and disabled nodes and bookmarks do not have to be selected. With
// enabled nodes A and B and a disabled C, the list {A, B} becomes empty, while {A} comes back
// unchanged.
QList<TLObject*> DocumentController::wholeRunOrObjects(const QList<TLObject*>& objects) const
{
    TLSuperDoc* superDoc = document();
    if (objects.isEmpty() || !superDoc || !superDoc->primaryDocument())
        return objects;
    // A run of every node of the workspace is a whole run: the engine then takes no objects, so that it
    // neither reads caches nor reports a partial run.
    const QSet<TLObject*> taken(objects.cbegin(), objects.cend());
    for (TLNetworkNode* node : superDoc->primaryDocument()->getAllNetworkNodes())
        if (node->isEnabled() && !dynamic_cast<TLBookmarkNode*>(node) && !taken.contains(node))
            return objects;
    return {};
}

// Widens a partial run by the upstream objects it needs. A whole run needs no widening, and
// without data caching the list is returned as it came.
QList<TLObject*> DocumentController::objectsForRun(const QList<TLObject*>& objects) const
{
    TLSuperDoc* superDoc = document();
    TLMainDoc* main = superDoc ? superDoc->mainDocument() : nullptr;
    if (objects.isEmpty() || !main || !runSettingIs(superDoc, "ENABLE_DATA_CACHING", "Yes"))
        return objects;
    // Values entered in the prompt (for this run, or kept as defaults) can change what objects outside
    // the run computed: their caches then no longer match, and the run takes them along with what lies
    // between them and the run.
    QList<TLObject*> run = objects;
    QSet<TLObject*> taken(objects.cbegin(), objects.cend());
    // The states must be brought up to date first, because the entered parameter values have just
    // been applied to the document.
    superDoc->dataCacheManager()->updateStateAll();
    // The required objects are asked for once, from the original selection. The set is then
    // extended alongside the list, so an object that appears twice in the answer is appended once.
    for (TLObject* o : TLRunAction::requiredUpstreamObjects(taken, main))
        if (!taken.contains(o)) {
            taken.insert(o);
            run.append(o);
        }
    // The added objects may complete the workspace. If A and B are its enabled nodes, {B} was
    // asked for and A was added, the result is the empty list, meaning a whole run.
    return wholeRunOrObjects(run);
}

// Logs which readers upstream of a partial run serve cached features. A whole run arrives as an
// empty list and ends at the check for nodes, as does a selection of links alone.
void DocumentController::logReusedReaders(const QList<TLObject*>& objects)
{
    QList<TLNetworkNode*> nodes;
    for (TLObject* o : objects)
        if (auto* node = dynamic_cast<TLNetworkNode*>(o))
            nodes.append(node);
    if (nodes.isEmpty())
        return;
    // A reader outside a partial run is not read again: what its source holds now reaches the run only
    // through a rerun of the whole workspace.
    const QSet<TLObject*> taken(objects.cbegin(), objects.cend());
    QStringList names;
    // The names are checked for repeats, so two feature types with the same name give one entry.
    for (TLObject* o : getConnectedObjects(nodes, TLNetworkNode::Upstream))
        if (auto* reader = dynamic_cast<TLRecordNode*>(o); reader && reader->isSourceNode() && !taken.contains(o)
                                                           && !names.contains(reader->name()))
            names.append(reader->name());
    if (names.isEmpty())
        return;
    // Sorting comes before the quotes are added, so the comparison works on the bare names.
    // Natural order puts "Roads2" ahead of "Roads10".
    std::sort(names.begin(), names.end(), ui::core::naturalStringCompare);
    for (QString& name : names)
        name = QLatin1Char('\'') + name + QLatin1Char('\'');
    logInfo(tr("Cached features of the reader(s) %1 are used: changes to their source data since the caches were "
               "written are not read. Rerun Entire Workspace reads every reader again.")
                .arg(names.join(QStringLiteral(", "))));
}

// Returns whether the run may go on. Both writable means a plain save; a writable file in a
// read-only folder leads to an offer to save elsewhere; a read-only file leads to an offer to run
// unsaved, whatever the folder allows.
bool DocumentController::saveBeforeRun(const QString& path, bool fileWritable, bool folderWritable)
{
    if (fileWritable && folderWritable) {
        save();
        return true;
    }
    if (fileWritable) {
        if (!QZYVMessageBox::showQuestion(
                doccontroller::mainParent(),
                tr("Cannot save workspace '%1' in its current location because the containing folder is read-only.  "
                   "Try saving workspace to a new location and continue?")
                    .arg(path),
                {.title = appDisplayName()}))
            return false;
        // Once the user agrees, the outcome of the Save As decides, so backing out of it also
        // stops the run.
        return saveDocumentAs();
    }
    return QZYVMessageBox::showQuestion(
        doccontroller::mainParent(),
        tr("Cannot save workspace '%1' as it is a read-only file.  Run without saving the workspace?").arg(path),
        {.title = appDisplayName()});
}

bool DocumentController::promptToRunFromTempDirectory(const QString& path)
{
    bool checked = false;
    // The message is rich text, so the folder name is escaped; a name containing "&" or "<" would
    // otherwise be read as markup.
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath()).toHtmlEscaped();
    // Only an explicit Yes continues. No is the default button, so confirming without choosing
    // does not start the run.
    return QZYVMessageBox::showMessageBox(
               doccontroller::mainParent(), QMessageBox::Question, doccontroller::displayName(),
               tr("Cannot run workspace from its current location."),
               tr("Workspace folder \"%1\" is read-only.<br><br><b>Continue and run workspace from temporary "
                  "location?</b>")
                   .arg(folder),
               QString(), tr("Skip this question in the future"), QString(), QString(),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No, 0, checked)
           == QMessageBox::Yes;
}

// Returns true when the run must be refused, after showing an error that lists the documents
// concerned. Two unavailable transformers in one document and one in another give two lines,
// ending in "(2)" and "(1)".
bool DocumentController::checkMissinvIduviformers(const QList<TLObject*>& objects)
{
    TLSuperDoc* superDoc = document();
    // Only documents with at least one unavailable transformer get an entry, so an empty map means
    // there is nothing to report.
    QMap<TLDoc*, int> counts;
    for (TLTransformerNode* node : runTransformers(superDoc, objects))
        if (!node->isAvailable())
            ++counts[node->document()];
    if (counts.isEmpty())
        return false;
    QList<TLDoc*> docs = counts.keys();
    // The map is ordered by pointer value, which says nothing to a reader. The main document goes
    // first and the others follow by title in natural order.
    std::sort(docs.begin(), docs.end(), [](TLDoc* a, TLDoc* b) {
        const bool aMain = dynamic_cast<TLMainDoc*>(a) != nullptr;
        const bool bMain = dynamic_cast<TLMainDoc*>(b) != nullptr;
        if (aMain != bMain)
            return aMain;
        return ui::core::naturalStringCompare(a->title(), b->title());
    });
    QString html = tr("This translation requires transformers that are not available. They are in:");
    // Titles are escaped because they are placed inside HTML.
    for (TLDoc* doc : std::as_const(docs))
        html += QStringLiteral("<div style='margin-left:1em; margin-top:0; margin-bottom:0'>%1 (%2)</div>")
                    .arg(doc->title().toHtmlEscaped(), QString::number(counts.value(doc)));
    html += QStringLiteral("<div style='margin-left:0; margin-top:1em; margin-bottom:0'>%1</div>")
                .arg(tr("They are listed in the \u2018Unavailable Transformers\u2019 section in the Navigator."));
    QZYVMessageBox::showError(doccontroller::mainParent(), tr("Unable to run translation with unavailable transformers"),
                              {.informativeText = html,
                               .helpTopic = QStringLiteral("tl_zqx_not_available"),
                               .title = appDisplayName()});
    return true;
}

// Fills values for the run and returns whether that succeeded. With reportErrors false a failure
// is returned without a message, which leaves the reporting to the caller.
bool DocumentController::fetchDeploymentParams(QHash<QString, QString>& values, bool reportErrors)
{
    QString serverName;
    QString errorText;
    const bool ok = WorkspaceSaver::fetchDeploymentParametersForRun(document(), values, serverName, errorText);
    if (!ok && reportErrors) {
        // The server name selects the advice: an empty one asks the user to connect, and a known
        // one names the server on which the parameters have to be created. The two-argument arg
        // call replaces both places in one pass, so a "%2" inside the error text is left as it is.
        const QString detail =
            serverName.isEmpty()
                ? tr("Error Detail: %1 <br><br>The workspace references deployment parameters. Please connect to ZYV "
                     "Corvix before running the workspace.")
                      .arg(errorText.toHtmlEscaped())
                : tr("Error Detail: %1 <br><br> The workspace requires referenced deployment parameters to exist on %2 "
                     "to run successfully. Please create the missing deployment parameters on %2.")
                      .arg(errorText.toHtmlEscaped(), serverName.toHtmlEscaped());
        QZYVMessageBox::showError(doccontroller::mainParent(),
                                  tr("Unable to run workspace due to missing deployment parameters"),
                                  {.informativeText = detail, .title = tr("Run Workspace Error")});
    }
    return ok;
}

// Collects the objects whose parameters the prompt may show, starting with the global parameters
// of the primary document. The optional flag reports whether the run can concern data
// virtualization; it does not say that the workspace is of that kind, which editTranslationMacros
// checks itself.
QList<TLParameterOwner*> DocumentController::runParameterOwners(const QList<TLObject*>& objects,
                                                                bool* dataVirtualizationMatch) const
{
    QList<TLParameterOwner*> owners;
    bool match = false;
    TLSuperDoc* superDoc = document();
    TLDoc* primary = superDoc ? superDoc->primaryDocument() : nullptr;
    if (primary && primary->globalParameterManager())
        owners.append(primary->globalParameterManager());
    TLMainDoc* main = superDoc ? superDoc->mainDocument() : nullptr;
    if (objects.isEmpty()) {
        // For a whole run the order is dataset, then its feature types, keyword by keyword,
        // followed by the transformers of the documents.
        if (main)
            for (const QString& keyword : main->keywords()) {
                if (DatasetMgr* dataset = main->datasetMgr(keyword))
                    owners.append(dataset);
                for (TLRecordNode* featureType : main->recordNodeMgr()->getList(keyword))
                    owners.append(featureType);
            }
        if (superDoc)
            for (TLDoc* doc : superDoc->documents())
                for (TLTransformerNode* t : doc->sortedTransformerNodes())
                    owners.append(t);
        match = true;
    } else {
        // A partial run of a data-virtualization workspace tests its endpoints when it holds one of the
        // data-virtualization reader's feature types.
        const QString endpointReader =
            main && main->isDataVirtualizationWorkspace() ? main->getDataVirtualizationReaderKeyword() : QString();
        // The test for an empty keyword keeps a feature type without a keyword from matching when
        // there is no such reader.
        for (TLObject* o : objects)
            if (auto* featureType = dynamic_cast<TLRecordNode*>(o);
                featureType && !endpointReader.isEmpty() && featureType->keyword() == endpointReader)
                match = true;
        // Objects that own no parameters are passed over.
        for (TLObject* o : objects) {
            auto* owner = dynamic_cast<TLParameterOwner*>(o);
            if (!owner)
                continue;
            owners.append(owner);
            // A feature type brings its dataset along, since the run also depends on the dataset's
            // parameters. Two feature types of one reader add that dataset once.
            if (auto* featureType = dynamic_cast<TLRecordNode*>(o); featureType && main)
                if (DatasetMgr* dataset = main->datasetMgr(featureType->keyword()); dataset && !owners.contains(dataset))
                    owners.append(dataset);
        }
    }
    if (dataVirtualizationMatch)
        *dataVirtualizationMatch = match;
    return owners;
}

bool DocumentController::editTranslationMacros(bool noPrompt, const QList<TLObject*>& objects,
                                               TLSuperDocCompoundOperation*& operation)
{
    bool match = false;
    const QList<TLParameterOwner*> owners = runParameterOwners(objects, &match);
    // Without a prompt only required parameters are taken up. With one, a whole run offers
    // everything and a partial run just the parameters its objects refer to.
    const IncludeUserParameters mode = noPrompt ? RequiredOnly : (objects.isEmpty() ? All : Referenced);
    TLSuperDoc* superDoc = document();
    const bool dataVirtualization = match && superDoc && superDoc->mainDocument()
                                    && superDoc->mainDocument()->isDataVirtualizationWorkspace();
    return editParameterGroups(owners, mode, operation, dataVirtualization);
}

// Makes the debugger ready and returns false, after an error message, if it cannot listen. The
// debugger object is created at the first such run and kept, so hit counts cached by an earlier
// run have to be cleared here.
bool DocumentController::prepareDebuggerForRun()
{
    if (!debugger_)
        debugger_ = std::make_unique<TrellanDebugger>(featureInspector());
    debugger_->clearHitcountCache();
    // A listener of this run's own: a fresh port, and a secret the engine of this run authenticates with.
    if (debugger_->listen() <= 0) {
        QZYVMessageBox::showError(doccontroller::mainParent(), tr("Failed to run translation with inspection enabled."),
                                  {.title = appDisplayName()});
        return false;
    }
    return true;
}

// Tells whether the run sends features to the inspector, through an enabled transformer or through
// writers redirected to it.
bool DocumentController::runHasInspectors(const QList<TLObject*>& objects) const
{
    TLSuperDoc* superDoc = document();
    const bool toPreview = runSettingIs(superDoc, "DESTINATION", "VISUALIZER");
    const bool terminators = runSettingIs(superDoc, "REDIRECT_TERMINATORS", "VISUALIZER");
    for (TLTransformerNode* t : runTransformers(superDoc, objects)) {
        if (!t->isEnabled())
            continue;
        const QString type = t->transformerTypeName();
        // An Inspector counts by itself, but a Terminator counts only while terminators are
        // redirected.
        if (type == QLatin1String("Inspector") || (terminators && type == QLatin1String("Terminator")))
            return true;
    }
    TLMainDoc* main = superDoc ? superDoc->mainDocument() : nullptr;
    if (!toPreview || !main)
        return false;
    // One enabled feature type of one writer is enough. Writers are looked up in the main
    // document, independently of the objects passed in.
    for (const QString& keyword : main->writers()) {
        const QList<TLRecordNode*> featureTypes = main->recordNodeMgr()->getList(keyword);
        if (std::any_of(featureTypes.begin(), featureTypes.end(), [](TLRecordNode* r) { return r->isEnabled(); }))
            return true;
    }
    return false;
}
