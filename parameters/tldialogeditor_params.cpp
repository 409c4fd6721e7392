// The workspace and parameter-list entry points of the dialog editor, and the rules some parameter
// names add to them: Python start-up code, the destination redirect file, the Python and Quarnis
// compatibility pair, data caching during a run, and blocked looping against parallel processing in
// custom transformers.
#include "parameters/tldialogeditor.h"

#include "app/tlapp.h"
#include "app/tlparameternames.h"
#include "catalogue/transformermgr.h"
#include "document/basictrellanuicontext.h"
#include "document/documentcontroller.h"
#include "document/rundialog.h"
#include "document/tlmultiparametereditoperation.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "editors/qzyvdocumentpropertieseditordialog.h"
#include "engine/dispatcher.h"
#include "gallery/qzyvtgnotifier.h"
#include "mainwindow/tlmainwindow.h"
#include "operations/userparamaddoperation.h"
#include "params/defform.h"
#include "params/defparameter.h"
#include "params/modelform.h"
#include "server/cache.h"
#include "prompter/qzyvparameter.h"
#include "prompter/qzyvquerydialog.h"
#include "prompter/qzyvqueryview.h"
#include "uicore/builtinmacros.h"
#include "uicore/parsabletext.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvtransformercategories.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tlsuperdocoperation.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// This name exists only inside the log dialog of editDocParameter, where it carries the check box.
// It is stripped from the value maps before the edit is recorded, so the document never receives
// it from here.
const QString kParmLogAppendDateTime = QStringLiteral("LOG_FILE_APPEND_DATETIME");
const QString kRunTimestampMacro = QStringLiteral("$(ZYV_RUN_TIMESTAMP)");
// Plain concatenation, so any separator has to come with the directory constant. syncLogDateTime
// compares whole strings with this value to decide whether a path counts as the default and may be
// cleared.
const QString kDefaultLogLocation = kDefaultLogDirValue + kDefaultLogFileValue;
// Serves both as the text put into an empty start-up script and as the text recognised on the way
// back. The comparison trims the answer, so this constant must have no leading or trailing white
// space.
const QString kPythonStartupPrefill = QStringLiteral("import zyv");

// Free functions have no tr() of their own, so the context is named explicitly. Translations are
// looked up under "TLDialogEditor", and Qt returns the source text when there is none.
QString paramsTr(const char* text)
{
    return QCoreApplication::translate("TLDialogEditor", text);
}

// Null when no application object exists; the dialogs are then opened without a parent.
QWidget* paramsDialogParent()
{
    return TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr;
}

bool isPythonStartupParameter(const QString& name)
{
    return name == kParmBeginPython || name == kParmEndPython;
}

// Asked twice during one edit: before the step is filled, to bring the partner setting into line,
// and after it has run, to tell the worker processes.
bool isCompatibilityParameter(const QString& name)
{
    return name == kPythonCompatibility || name == kQuarnisCompatibility;
}

// The document whose operation stack and user parameters an edit of `list` uses.
TLDoc* paramsManagerDocument(TLParameterOwner* list)
{
    // A parameter manager takes precedence over the list's own document. The result can be null,
    // which editParamListParameter checks before it builds a step.
    if (GlobalParameterMgr* manager = list->parameterManager())
        return manager->ownerDocument();
    return list->ownerDocument();
}

// Turns the sub-document's fixed value of `name` into a new user parameter that the value then refers
// to, so that the custom transformer stays configurable. A value that already refers to a parameter
// stays as it is.
void parameteriseCustomTransformerParameter(TLSubDoc* sub, const QString& name, TLSuperDocCompoundOperation& step,
                                            QHash<QString, QString>& oldValues, QHash<QString, QString>& newValues,
                                            QHash<QString, int>& flags)
{
    // Without a manager there is nowhere to put a user parameter, so the fixed value stays and no
    // map entry is made.
    GlobalParameterMgr* manager = sub->globalParameterManager();
    if (!manager)
        return;
    // The raw value serves three purposes: it is searched for a reference, becomes the default of
    // the new parameter, and is recorded as the old value of the edit.
    const QString value = sub->getParameterValue(name, TLParameterOwner::kUnpackRaw);
    if (manager->getContainsParameterReference(value, false, true))
        return;
    // Starting from the existing definition keeps its settings in the new user parameter. If there
    // is no definition, just the name and the default value are filled in.
    ui::param::def::Parameter copy;
    if (const ui::param::def::Parameter* definition = sub->getParameterDefinition(name))
        copy = *definition;
    else
        copy.setName(name);
    copy.setDefaultValue(QVariant(value));
    // The name has to be final before the next lines use it, because makeValidName may change it.
    // The added parameter and the reference stored in `newValues` must carry the same name.
    copy.setName(manager->makeValidName(copy.name()));
    step.addOperation(new UserParamAddOperation(sub, {copy}, false, nullptr));
    oldValues.insert(name, value);
    newValues.insert(name, GlobalParameterMgr::getParameterReference(copy.name()));
    flags.insert(name, 0);
}

// Adds one side effect to the pending edit. The three maps are keyed alike, so each call fills all
// of them. The old value is read here, while the step has not yet run, and is therefore the value
// before the edit.
void setCustomTransformerValue(TLSubDoc* sub, const QString& name, const QString& value,
                               QHash<QString, QString>& oldValues, QHash<QString, QString>& newValues,
                               QHash<QString, int>& flags)
{
    oldValues.insert(name, sub->getParameterValue(name, TLParameterOwner::kUnpackRaw));
    newValues.insert(name, value);
    flags.insert(name, 0);
}

// The custom-transformer rules: blocked looping and parallel processing exclude each other. False (with
// the error shown) when the edit cannot go on.
bool applyCustomTransformerRules(TLSubDoc* sub, const QString& name, const QString& value,
                                 TLSuperDocCompoundOperation& step, QHash<QString, QString>& oldValues,
                                 QHash<QString, QString>& newValues, QHash<QString, int>& flags)
{
    if (name == kParmBlockedLooping) {
        if (value.toLower() == QLatin1String("yes")) {
            // Both refusals, this one and the port name check below, come before anything is added
            // to `step` or the maps. One loop or none passes; two or more stop the edit.
            if (sub->getLoopIONodeList().size() >= 2) {
                qzyvmessagebox_optargs::ShowError options;
                options.informativeText =
                    paramsTr("Found more than one loop in current custom transformer.  Only one loop is supported "
                             "for looping over blocking transformers.  Please remove extra loops and try again.");
                QZYVMessageBox::showError(paramsDialogParent(),
                                          paramsTr("Blocking custom transformers cannot have more than one loop."),
                                          options);
                return false;
            }
            const QList<TLSubDocIONode*> loops = sub->getLoopIONodeList();
            // Loop ports are exempt from the reserved name. An ordinary input or output port
            // called exactly "INCOMPLETE" stops the edit, while "Incomplete" passes because the
            // comparison is case-sensitive.
            for (TLSubDocIONode* port : sub->subDocNodes()) {
                if (loops.contains(port) || port->name() != QLatin1String("INCOMPLETE"))
                    continue;
                qzyvmessagebox_optargs::ShowError options;
                options.informativeText = paramsTr("One of the input or output ports is using the reserved name "
                                                   "\"%1\". Please rename the port and try again.")
                                              .arg(QStringLiteral("INCOMPLETE"));
                QZYVMessageBox::showError(paramsDialogParent(), paramsTr("Invalid port name specified."), options);
                return false;
            }
            // From here the change to "yes" can no longer be refused. The loop limit and the
            // iteration attribute become user parameters, and the three parallel processing
            // settings are reset: no parallelism, no group-by, and groups not ordered.
            setCustomTransformerValue(sub, QStringLiteral("ZQX_INSERT_MODE"), QStringLiteral("Linked Always"),
                                      oldValues, newValues, flags);
            parameteriseCustomTransformerParameter(sub, kParmMaxLoopIteration, step, oldValues,
                                                   newValues, flags);
            parameteriseCustomTransformerParameter(sub, kParmIterationCountAttr, step, oldValues,
                                                   newValues, flags);
            setCustomTransformerValue(sub, kParmProcessCount, kParmNoParallelism,
                                      oldValues, newValues, flags);
            setCustomTransformerValue(sub, kParmProcessGroupBy, QString(), oldValues, newValues,
                                      flags);
            setCustomTransformerValue(sub, kParmProcessGroupsOrdered, kParmValueNo,
                                      oldValues, newValues, flags);
        } else {
            // Any value other than "yes", in whatever letter case, switches the loop settings off.
            // The parallel processing settings are left as they are, since turning looping off
            // does not call for parallelism.
            setCustomTransformerValue(sub, kParmMaxLoopIteration, QStringLiteral("0"), oldValues,
                                      newValues, flags);
            setCustomTransformerValue(sub, kParmIterationCountAttr, QString(), oldValues, newValues,
                                      flags);
        }
    } else if (name == kParmProcessCount && value != kParmNoParallelism) {
        // The opposite direction: choosing a parallel process count turns blocked looping off and
        // exposes the two grouping settings as user parameters. Choosing the no-parallelism value
        // matches none of the branches and has no side effects.
        setCustomTransformerValue(sub, kParmBlockedLooping, kParmValueNo, oldValues, newValues,
                                  flags);
        parameteriseCustomTransformerParameter(sub, kParmProcessGroupBy, step, oldValues,
                                               newValues, flags);
        parameteriseCustomTransformerParameter(sub, kParmProcessGroupsOrdered, step, oldValues,
                                               newValues, flags);
    } else if (name == kParmProcessGroupBy && !value.isEmpty()) {
        // A group-by attribute is enough to turn blocked looping off, even if the process count is
        // not touched. Clearing the attribute changes nothing else.
        setCustomTransformerValue(sub, kParmBlockedLooping, kParmValueNo, oldValues, newValues,
                                  flags);
    }
    return true;
}

// The main document holds the "destination redirect must be a file" acknowledgement for its workspace.
TLMainDoc* routingDocument(TLDoc* document)
{
    // A main document answers for itself, and others are resolved through their parent. Without a
    // parent the result is null, which the caller treats as "not acknowledged".
    if (auto* main = dynamic_cast<TLMainDoc*>(document))
        return main;
    return document->parent() ? document->parent()->mainDocument() : nullptr;
}

} // namespace

// Keeps the log path and the date-time switch in agreement, with the field just changed taking the
// lead. Returns true only if it altered `values`. Once the two agree it returns false, so a change
// signal caused by writing the values back does not start another round.
bool TLDialogEditor::syncLogDateTime(const QString& changed, QHash<QString, QString>& values)
{
    if (changed != kParmLogFile && changed != kParmLogAppendDateTime)
        return false;
    const QString log = values.value(kParmLogFile);
    const bool macro = log.contains(kRunTimestampMacro);
    const bool on = values.value(kParmLogAppendDateTime) == kParmValueYes;
    if (macro == on)
        return false;
    // The path leads: a typed or deleted macro sets the switch, and the path itself is left as the
    // user wrote it.
    if (changed == kParmLogFile) {
        values.insert(kParmLogAppendDateTime, macro ? kParmValueYes : kParmValueNo);
        return true;
    }
    QString value = log;
    if (!on) {
        // Switching off removes every occurrence of the macro. If what remains is the default
        // location, the path is emptied, which mirrors the other branch, where an empty path is
        // first replaced by the default.
        value.remove(kRunTimestampMacro);
        ui::core::BuiltInMacros::instance().undoUserTyped(value);
        if (value == kDefaultLogLocation)
            value.clear();
    } else {
        if (value.isEmpty())
            value = kDefaultLogLocation;
        // The macro goes in front of the last dot, so that the extension survives: "run.log"
        // becomes "run$(ZYV_RUN_TIMESTAMP).log". A value without a dot, such as "run", gets it at
        // the end.
        const qsizetype dot = value.lastIndexOf(QLatin1Char('.'));
        if (dot < 0)
            value.append(kRunTimestampMacro);
        else
            value.insert(dot, kRunTimestampMacro);
    }
    values.insert(kParmLogFile, value);
    return true;
}

// Chooses one of three roads by parameter name. A true result does not prove that something
// changed: it is also returned when there is no GUI line or definition to edit, and when the
// properties dialog is cancelled. A cancelled log or single-parameter dialog gives false.
bool TLDialogEditor::editDocParameter(TLDoc* document, const QString& name)
{
    if (!document)
        return false;

    // Road 1: the log file and its date-time switch.
    if (name == kParmLogFile) {
        QHash<QString, QString> oldValues{{name, document->getParameterValue(name, TLParameterOwner::kUnpackRaw)}};
        QHash<QString, int> flags{{name, 2}};
        QString definitionLine;
        QString guiLine;
        bool flag = true;
        document->getParameterGuiLines(name, definitionLine, guiLine, TLParameterOwner::kUnpackExpanded, flag, false);
        if (guiLine.isEmpty())
            return true;
        // The switch has no stored value of its own, so its starting state is read off the path:
        // "run$(ZYV_RUN_TIMESTAMP).log" opens with Yes, "run.log" with No.
        const QString switchValue =
            oldValues.value(name).contains(kRunTimestampMacro) ? kParmValueYes : kParmValueNo;
        oldValues.insert(kParmLogAppendDateTime, switchValue);
        flags.insert(kParmLogAppendDateTime, 2);
        // Each parameter contributes a definition line followed by its GUI line. The switch is
        // described in the same textual form as the real parameter so that one form can show both.
        const QStringList lines{definitionLine,
                                QStringLiteral("DEFAULT_MACRO %1 %2").arg(kParmLogAppendDateTime, switchValue),
                                guiLine,
                                QStringLiteral("GUI OPTIONAL CHECKBOX %1 Yes%No %2")
                                    .arg(kParmLogAppendDateTime, paramsTr("Include Datetime"))};
        // The form is given the address of this local object, so it must stay in scope until the
        // dialog has finished and the values have been read.
        BasicTrellanUIContext context(document->helpContext(name), document->globalParameterManager());
        context.supportedValueTypes = 1;
        auto* form = new ui::param::model::Form(lines, &context, nullptr);
        form->setTitle(paramsTr("Edit Log Parameter"));
        auto* view = new QZYVQueryView(form, nullptr, true);
        QZYVQueryDialog dialog(view, paramsDialogParent());
        dialog.setWindowTitle(paramsTr("Edit Log Parameter"));
        dialog.setObjectName(QStringLiteral("EditLogParameter"));
        // Passing the dialog as context object ends the connection when the dialog is destroyed.
        // The values are written back only if the pair was out of step, which keeps an ordinary
        // keystroke from resetting the fields.
        QObject::connect(view, &QZYVQueryView::parameterChanged, &dialog, [view](const QString& changed) {
            QHash<QString, QString> values = view->form()->toDict(false);
            if (syncLogDateTime(changed, values))
                view->setQueryValues(values, true);
        });
        if (QZYVParameter* field = view->parameterNamed(name))
            field->setFocus(Qt::OtherFocusReason);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        QHash<QString, QString> newValues = form->toDict(false);
        // The switch was needed only for the dialog; its effect is already in the path as the
        // macro. It must leave all three maps, or the operation would be handed a parameter that
        // is not the document's.
        oldValues.remove(kParmLogAppendDateTime);
        newValues.remove(kParmLogAppendDateTime);
        flags.remove(kParmLogAppendDateTime);
        // Keeps just the log file entry, whatever else the form reported. erase() returns the next
        // valid iterator, so the loop must not advance after a removal.
        for (auto it = newValues.begin(); it != newValues.end();)
            it = it.key() == name ? std::next(it) : newValues.erase(it);
        TLDoc* managerDoc = paramsManagerDocument(document);
        auto step = std::make_unique<TLSuperDocCompoundOperation>(*managerDoc->parent());
        step->addOperation(new TLMultiParameterEditOperation(managerDoc, document, oldValues, newValues, flags, true));
        step->setDescription(paramsTr("Edit Log Parameter"));
        step.release()->execute(false);
        return true;
    }

    // Road 2: the document's descriptive properties.
    if (TLDoc::metadataParameterNames().contains(name))
        return editDocumentProperties(document, name);

    // Road 3: any other setting.
    const unsigned types = isPythonStartupParameter(name) ? 4 : 1;
    const bool result = editParamListParameter(document, name, types);
    // The setting lives on one document, but the nodes of all documents under the same parent are
    // notified. This happens after the edit has run, so a node that reads the setting in response
    // finds the new value.
    if (result && document->parent() && name == QLatin1String("ENABLE_DATA_CACHING"))
        for (TLDoc* doc : document->parent()->documents())
            for (TLNetworkNode* node : doc->getAllNetworkNodes())
                node->notifyOfChange(TLObjProps::PropertiesModified);
    return result;
}

// Edits all descriptive properties in one dialog, with `name` telling it which one was asked for.
// Cancelling and accepting without changes both return true, unlike editParamListParameter, which
// returns false for a dismissed dialog.
bool TLDialogEditor::editDocumentProperties(TLDoc* document, const QString& name)
{
    QHash<QString, QString> values = document->metadataValues();
    TLSuperDoc* superDoc = document->parent();
    const bool sub = dynamic_cast<TLSubDoc*>(document) != nullptr;
    const bool primary = superDoc && superDoc->primaryDocument() == document;
    DocumentPropertiesDialogData data;
    bool notifyGallery = false;
    // A sub-document that is not the primary one is an embedded transformer. A primary
    // sub-document, or a document inside a transformer definition, is a linked one. Others keep
    // the initial component type of `data`, and the gallery is not notified for them.
    if (sub && !primary) {
        data.componentType = QZYVDocumentPropertiesWidget::EmbeddedTransformer;
        notifyGallery = true;
    } else if (sub || (superDoc && superDoc->documentType() == TLSuperDoc::TransformerDefinition)) {
        data.componentType = QZYVDocumentPropertiesWidget::LinkedTransformer;
        notifyGallery = true;
    }
    // The model keeps no state that blocks renaming a transformer definition: renaming is offered always.
    data.allowRename = true;
    data.helpContext = data.componentType == QZYVDocumentPropertiesWidget::Workspace
        ? QStringLiteral("workspace_parameters")
        : QStringLiteral("tl_custom_transformers");
    const TransformerMgr* transformers =
        TLApp::instance_ ? TLApp::instance_->getTransformerMgr() : &TransformerMgr::instance();
    const QZYVTransformerCategories categories(zyv::pellox_rest_api::Cache::instance_, transformers);
    QHash<QString, QString> categoryTable;
    for (auto it = categories.table().cbegin(); it != categories.table().cend(); ++it)
        categoryTable.insert(it.key(), it.value());
    if (!proposedValue.isEmpty())
        values.insert(name, proposedValue);

    QZYVDocumentPropertiesEditorDialog dialog(values, name, categoryTable, data, paramsDialogParent());
    if (dialog.exec() != 1)
        return true;
    std::unique_ptr<TLSuperDocOperation> step = DocumentController::documentSetMetadataOperation(document, dialog.values());
    if (!step)
        return true; // nothing changed
    step->setDescription(paramsTr("Edit Description"));
    step.release()->execute(false);
    // Both notifications follow the execution of the step, so listeners that read the properties
    // find the new ones.
    if (superDoc && superDoc->delegate())
        superDoc->delegate()->notifyOfUpdateProperties(superDoc);
    if (notifyGallery)
        Q_EMIT QZYVTgNotifier::instance()->transformerMetadataChanged();
    return true;
}

// Runs in three phases: ask for the value, collect the edit and its side effects in maps and a
// compound step, then execute that step once. All checks that can refuse come before execution, so
// a refusal leaves the parameter values unchanged.
bool TLDialogEditor::editParamListParameter(TLParameterOwner* list, const QString& name, unsigned types)
{
    if (!list)
        return false;
    // The raw value is kept as the old value of the edit and for the comparison at the end. The
    // form is given the expanded value instead, so the two reads are not interchangeable.
    const QString previous = list->getParameterValue(name, TLParameterOwner::kUnpackRaw);
    const ui::param::def::Parameter* definition = list->getParameterDefinition(name);
    // A parameter without a definition has nothing to show, which counts as handled rather than
    // failed.
    if (!definition)
        return true;
    ui::param::def::Form form;
    form.append(*definition);
    form.setTitle(paramsTr("Edit Parameter"));
    QHash<QString, QString> values{{name, list->getParameterValue(name, TLParameterOwner::kUnpackExpanded)}};

    // Python start-up code opens with the module import filled in.
    const bool python = isPythonStartupParameter(name);
    if (python) {
        form.setTitle(paramsTr("Edit Parameter - %1").arg(list->parameterGuiTypes().value(name).getDescription()));
        // The stored text is encoded, so it is decoded before the test; a script of nothing but
        // white space counts as empty. The line feed token is appended after encoding because it
        // is already in encoded form.
        if (ui::core::zyvParsableTextDecode(values.value(name)).trimmed().isEmpty())
            values.insert(name, ui::core::zyvParsableTextEncode(kPythonStartupPrefill) + QStringLiteral("<lf>"));
    }

    GlobalParameterMgr* manager = list->parameterManager();
    BasicTrellanUIContext context(list->helpContext(name), manager);
    context.supportedValueTypes = types;
    QHash<QString, QString> answers;
    ui::param::def::Form created;
    // `created` collects user parameters that were made while the dialog was open. They do not
    // belong to the document until the step below runs.
    if (!RunDialog(form, values, answers, QString(), &context, &created, false))
        return false;
    QString newValue = answers.value(name);
    // Leaving only the pre-filled line stores no code.
    if (python && ui::core::zyvParsableTextDecode(newValue).trimmed() == kPythonStartupPrefill)
        newValue.clear();

    TLDoc* managerDoc = paramsManagerDocument(list);
    if (!managerDoc || !managerDoc->parent())
        return false;
    // Every way out before the step is executed discards it, with the user parameters created for it.
    auto step = std::make_unique<TLSuperDocCompoundOperation>(*managerDoc->parent());
    // Queued ahead of the value edit because the new value may refer to these parameters.
    UserParamAddOperation::addCreatedParameters(managerDoc, created, *step);
    QHash<QString, QString> oldValues;
    QHash<QString, QString> newValues;
    QHash<QString, int> flags;

    // These rules apply to documents only; other parameter lists go straight on to recording the
    // value.
    if (auto* document = dynamic_cast<TLDoc*>(list)) {
        if (name == kParmDestinationRoutingFile) {
            TLMainDoc* routing = routingDocument(document);
            const bool folder = !newValue.isEmpty() && QFileInfo(newValue).isDir();
            const bool acknowledged = routing && routing->destinationRedirectIsFile();
            // With no earlier acknowledgement, "out.kdq" passes silently and "out.txt" asks for
            // confirmation. After an acknowledgement "out.txt" passes too. An existing folder is
            // refused in either case, even if its name ends in ".kdq".
            if (folder || (!newValue.endsWith(QLatin1String(".kdq"), Qt::CaseInsensitive) && !acknowledged)) {
                const QString message =
                    folder ? paramsTr("Destination redirect path '%1' is an existing folder.  Please provide a file "
                                      "name.")
                                 .arg(newValue)
                           : paramsTr("Destination redirect path '%1' is expected to be a file.  Please ensure the "
                                      "path is a file and not an existing folder.")
                                 .arg(newValue);
                bool checked = false;
                const QMessageBox::StandardButton answer = QZYVMessageBox::showMessageBox(
                    paramsDialogParent(), QMessageBox::Warning,
                    TLApp::instance_ ? TLApp::instance_->appDisplayName() : QCoreApplication::applicationName(),
                    message, QString(), QString(), QString(), QString(), QString(),
                    folder ? QMessageBox::StandardButtons(QMessageBox::Ok) : QMessageBox::Ok | QMessageBox::Cancel,
                    QMessageBox::Ok, 0, checked);
                // The folder message offers just OK, so the answer alone cannot tell refusal from
                // consent; `folder` has to be tested as well.
                if (folder || answer != QMessageBox::Ok) {
                    // Drops the pending step before the dialog opens again. The new round starts
                    // from the stored value and builds its own step.
                    step.reset();
                    return editDocParameter(document, name); // the dialog opens again
                }
            }
            // Reached for each accepted path, and set directly on the main document instead of
            // through the step. Later edits then skip the question for other file extensions.
            if (routing)
                routing->setDestinationRedirectIsFile(true);
        } else if (isCompatibilityParameter(name)) {
            // The partner setting is added to the same maps, so one operation changes both.
            // Answering No gives up the whole edit, including the value just entered.
            if (!handlePythonQuarnisCompatibility(name, document, newValue, oldValues, newValues, flags))
                return false;
        } else if (name == QLatin1String("ENABLE_DATA_CACHING")) {
            // The warning matters only while a translation is running. Without an application
            // object or main window it is skipped and the edit goes ahead.
            if (TLApp::instance_ && TLApp::instance_->mainWindow() && TLApp::instance_->mainWindow()->isTranslating()
                && !warnDataCachingToggleInRun())
                return false;
        }
    }

    oldValues.insert(name, previous);
    newValues.insert(name, newValue);
    flags.insert(name, 2);

    // Must run before the value operation is added: it extends the maps that operation receives,
    // and it queues new user parameters that the values in those maps refer to.
    if (auto* sub = dynamic_cast<TLSubDoc*>(list))
        if (!applyCustomTransformerRules(sub, name, newValue, *step, oldValues, newValues, flags))
            return false;

    step->addOperation(new TLMultiParameterEditOperation(managerDoc, list, oldValues, newValues, flags, true));
    step->setDescription(paramsTr("Edit User Parameter"));
    // The smart pointer gives up ownership here, so `step` must not be used afterwards.
    step.release()->execute(false);

    // Sent after execution, so that the workers are told about a state already in force, and left
    // out when the user confirmed the old value.
    if (isCompatibilityParameter(name) && newValue != previous)
        ui::cmd::notifyWorkerProcessesGlobalStateChanged();
    return true;
}

// Returns true at once, with the maps untouched, if the new value fits the partner setting.
// Otherwise it proposes a partner value that suits the new one, and true then means that the user
// agreed. The value just chosen is never altered.
bool TLDialogEditor::handlePythonQuarnisCompatibility(const QString& name, TLDoc* document, const QString& newValue,
                                                      QHash<QString, QString>& oldValues,
                                                      QHash<QString, QString>& newValues, QHash<QString, int>& flags)
{
    if (!document)
        return false;
    QString other;
    QString proposal;
    QString title;
    QString text;
    QString informative;
    QString partner;
    if (name == kPythonCompatibility) {
        other = document->getParameterValue(kQuarnisCompatibility, TLParameterOwner::kUnpackDecoded);
        if (TLDoc::isPythonQuarnisCompatible(newValue, other))
            return true;
        proposal = TLDoc::compatibleQuarnis(newValue);
        title = paramsTr("Quarn Quarnis Compatibility Mismatch");
        text = paramsTr("Python Compatibility conflicts with Quarn Quarnis Compatibility");
        informative = paramsTr("Quarn Quarnis Compatibility of <b>%1</b> is not compatible with <b>%2</b>.<br>Would "
                               "you like to change the workspace's Quarn Quarnis Compatibility to \"<b>%3</b>\"?")
                          .arg(TLDoc::pythonCompatibilityDisplayName(newValue),
                               TLDoc::quarnisCompatibilityDisplayName(other),
                               TLDoc::quarnisCompatibilityDisplayName(proposal));
        partner = kQuarnisCompatibility;
    } else {
        // Handles every name other than Python compatibility as the Quarnis one, so callers must
        // check the name first. The compatibility test takes Python first and Quarnis second,
        // which is why the new value moves to the second place here.
        other = document->getParameterValue(kPythonCompatibility, TLParameterOwner::kUnpackDecoded);
        if (TLDoc::isPythonQuarnisCompatible(other, newValue))
            return true;
        proposal = TLDoc::compatiblePython(newValue);
        title = paramsTr("Python Compatibility Mismatch");
        text = paramsTr("Quarn Quarnis compatibility conflicts with Python compatibility");
        informative = paramsTr("Python Compatibility of <b>%1</b> is not compatible with <b>%2</b>.<br>Would you like "
                               "to change the workspace's Python Compatibility to <b>%3</b>?")
                          .arg(TLDoc::quarnisCompatibilityDisplayName(newValue),
                               TLDoc::pythonCompatibilityDisplayName(other),
                               TLDoc::pythonCompatibilityDisplayName(proposal));
        partner = kPythonCompatibility;
    }
    // Recorded before the question is asked. After a No this entry has no counterpart in
    // `newValues`, so the caller has to discard the maps, as it does by returning.
    oldValues.insert(partner, other);
    bool checked = false;
    const QMessageBox::StandardButton answer = QZYVMessageBox::showMessageBox(
        paramsDialogParent(), QMessageBox::Question, title, text, informative, QString(), QString(),
        QStringLiteral("tl_docParameter_PYTHON_COMPATIBILITY"), QString(), QMessageBox::Yes | QMessageBox::No,
        QMessageBox::Yes, 0, checked);
    if (answer != QMessageBox::Yes)
        return false;
    newValues.insert(partner, proposal);
    flags.insert(partner, 2);
    return true;
}
