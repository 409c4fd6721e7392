// The dataset entry points of the dialog editor: the grouped dialog of a reader's or writer's
// parameters (composed as definition lines), its fanout view, saving the confirmed values as one step,
// and the feature types a reader reads.
#include "parameters/tldialogeditor.h"

#include "app/tlapp.h"
#include "catalogue/formatutil.h"
#include "document/rundialog.h"
#include "document/tldatasetuicontext.h"
#include "document/tlmultiparametereditoperation.h"
#include "document/tlparametereditoperation.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "operations/userparamaddoperation.h"
#include "parameters/editdatasetqueryview.h"
#include "params/defform.h"
#include "params/defparameter.h"
#include "params/guitype.h"
#include "params/modelform.h"
#include "params/parametersettings.h"
#include "prompter/qzyvquerydialog.h"
#include "uicore/parsabletext.h"
#include "wsmodel/datasetindexiblenode.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QCoreApplication>

namespace {

// Name stem of the groups generated here; a running number is appended, giving ZYV_GROUP0,
// ZYV_GROUP1 and so on.
const QString kDatasetGroupPrefix = QStringLiteral("ZYV_GROUP");
const QString kFanoutDirName = QStringLiteral("FANOUT_DIR");
const QString kFanoutGroupName = QStringLiteral("FANOUT_GROUP");
const QString kFanoutExpressionName = QStringLiteral("FANOUT_EXPRESSION");
// Used in two ways: as a fragment to recognise authentication parameters by name, and as a key in
// the initial values that tells saveParameterChanges the dialog showed just that one parameter.
const QString kNetworkAuthentication = QStringLiteral("NETWORK_AUTHENTICATION");
// What a field of the form reports when it is not in use. editDatasetParameters replaces it, with
// a few exceptions, before the values are saved.
const QString kUnusedValue = QStringLiteral("<Unused>");

// Free functions have no tr() of their own, so the texts are looked up in the editor's translation
// context by name.
QString datasetTr(const char* text)
{
    return QCoreApplication::translate("TLDialogEditor", text);
}

QWidget* datasetDialogParent()
{
    return TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr;
}

// A substring test, so NAMEDGROUP and DISCLOSUREGROUP both count, as does any other type whose
// keyword contains GROUP.
bool isGroupType(const ui::param::def::guitype::Type& type)
{
    return type.getType().contains(QLatin1String("GROUP"));
}

// "FEATURE_TYPES" as the dataset names it, with or without its keyword prefix.
bool isFeatureTypesToRead(const DatasetMgr* dataset, const QString& name)
{
    return name == QLatin1String("FEATURE_TYPES") || name == dataset->getFeatureTypesToReadParameterName();
}

} // namespace

// Walks the untouched input while removing from a copy, so a group that was itself removed as a
// member still takes its own members out. With names A, G, B and G a group configured as "A%C",
// the result is G, B; C was not in the list and its removal does nothing.
QList<QString> cleanDatasetGroupParameters(DatasetMgr* dataset, const QList<QString>& names)
{
    QList<QString> result = names;
    const auto types = dataset->parameterGuiTypes();
    for (const QString& name : names) {
        const ui::param::def::guitype::Type type = types.value(name);
        if (!isGroupType(type))
            continue;
        for (const QString& member : type.getConfig().split(QLatin1Char('%')))
            result.removeAll(member);
    }
    return result;
}

bool parameterInGroupAlready(const QString& name, const QList<QString>& lines)
{
    for (const QString& line : lines) {
        // Default lines and fields of other kinds are passed over. The blank after GROUP ties the
        // match to a type keyword that ends in it and is followed by the group's name.
        if (!line.startsWith(QLatin1String("GUI ")) || !line.contains(QLatin1String("GROUP ")))
            continue;
        const QString config = ui::param::def::guitype::Type::fromGuiLine(line, true).getConfig();
        if (config.startsWith(name) || config.contains(QLatin1Char('%') + name))
            return true;
    }
    return false;
}

// Works in two phases. The loop over the dataset's names emits the field lines and sorts the names
// into dataset-level, plain, group-typed and labelled ones; after it the group lines are built
// from those lists and inserted by position. The groups must come second, because they are checked
// against the group lines already emitted. Output containers are added to, not cleared.
void TLDialogEditor::getEditDatasetParameterGuiLines(DatasetMgr* dataset, QList<QString>& guiLines,
                                                     QList<QString>& defaultLines, QHash<QString, int>& valueFlags,
                                                     QHash<QString, QString>& initialValues, bool& grouped)
{
    using ui::param::def::guitype::Type;
    grouped = false;
    const QStringList names = dataset->parameterNames();
    const QString datasetName = dataset->getDatasetParameterName();
    const GlobalParameterMgr* globals = dataset->parameterManager();
    const auto types = dataset->parameterGuiTypes();

    // The value a reference to an existing user parameter stands for, else the dataset's own.
    const auto referencedValue = [&](const QString& raw, QString* value) {
        // Leaves *value untouched and answers false when there is no manager, when the text is no
        // reference, or when it refers to a parameter the manager does not have; callers then keep
        // their own value.
        QString ref;
        if (!globals || !globals->getIsParameterReference(raw, &ref) || !globals->getIsParameter(ref))
            return false;
        *value = globals->getParameterValue(ref, TLParameterOwner::kUnpackExpanded);
        return true;
    };

    // Names that belong in the dataset group. They are kept out of the plain and labelled lists
    // below, and an empty list later changes the kind and the position of the parameters group.
    QList<QString> levelNames;
    if (!datasetName.isEmpty())
        levelNames.append(datasetName);
    // The directory field exists for the dialog alone and starts with the dataset's current value,
    // resolved through a user parameter if it refers to one. When fanout is on at acceptance,
    // editDatasetParameters copies the field back to the dataset parameter.
    if (dataset->supportsDatasetFanout()) {
        levelNames << kFanoutDirName << kFanoutGroupName;
        QString directory;
        if (!referencedValue(dataset->getParameterValue(datasetName, TLParameterOwner::kUnpackRaw), &directory))
            directory = dataset->getParameterValue(datasetName, TLParameterOwner::kUnpackExpanded);
        defaultLines.append(QStringLiteral("DEFAULT_MACRO FANOUT_DIR ") + directory);
        guiLines.append(QStringLiteral("GUI OPTIONAL DIRNAME FANOUT_DIR ") + datasetTr("Destination Fanout Directory"));
    } else {
        levelNames += dataset->embeddedConnectionParameters();
    }

    QList<QString> plainNames;
    QList<QString> groupTypedNames;
    // Labels in the order their first member has in the dataset, so that the groups keep that order.
    QList<QString> labels;
    QHash<QString, QList<QString>> labelledNames;
    Type datasetGroupType;
    bool datasetGroupExamined = false;

    for (const QString& name : names) {
        const Type type = types.value(name);
        const bool group = isGroupType(type);
        const bool levelName = levelNames.contains(name);
        if (!levelName && !dataset->isDialogParameter(name) && !group && name != kFanoutExpressionName)
            continue;
        // Feature types to read have a dialog of their own, and an authentication parameter is
        // edited alone in createDatasetParametersView, so neither gets a line here.
        if (isFeatureTypesToRead(dataset, name) || name.contains(QLatin1Char('_') + kNetworkAuthentication + QLatin1Char('_')))
            continue;
        if (!levelName) {
            const QString label = dataset->parameterGroupLabel(name);
            if (!label.isEmpty()) {
                // A group-typed parameter that has a label joins no list, but its own GUI line is
                // still emitted further down unless it becomes the dataset's group.
                if (!group) {
                    if (!labels.contains(label))
                        labels.append(label);
                    labelledNames[label].append(name);
                }
            } else if (group) {
                groupTypedNames.append(name);
            } else {
                plainNames.append(name);
            }
        }
        // The first group that is no dataset-level name may become the dataset's group.
        if (!datasetGroupExamined && group && !levelNames.contains(type.getName())) {
            // Set before the members are tested, so one candidate alone is examined: if the first
            // one does not hold a dataset-level member, later groups are not considered and a
            // plain dataset group is built after the loop.
            datasetGroupExamined = true;
            const QStringList members = type.getConfig().split(QLatin1Char('%'));
            const bool datasetMember = std::any_of(members.cbegin(), members.cend(), [&](const QString& member) {
                return levelNames.contains(member) || member == dataset->getKeywordPrefix() + QLatin1String("NAMED_CONNECTION")
                    || member == QLatin1String("DATASET");
            });
            if (datasetMember) {
                // Taken over as the dataset's group: it is no member of the parameters group either.
                groupTypedNames.removeAll(name);
                datasetGroupType = type;
                datasetGroupType.setType(QStringLiteral("NAMEDGROUP"));
                datasetGroupType.setName(QStringLiteral("DATASET_GRP"));
                // Skips the line building below. The group's line is inserted at the front after
                // the loop, with the dataset-level names added to its members, and emitting it
                // here too would show it twice.
                continue;
            }
        }
        bool flag = true;
        QString defaultLine;
        QString guiLine;
        dataset->getParameterGuiLines(name, defaultLine, guiLine, TLParameterOwner::kUnpackExpanded, flag, true);
        const QString extraLine = dataset->extraGuiLine(name);
        const QString raw = dataset->getParameterValue(name, TLParameterOwner::kUnpackRaw);
        QString referenced;
        // The dialog shows the value behind the reference, while initialValues keeps the raw
        // reference. If the dataset refers to user parameter P holding "a.csv", the field shows
        // a.csv, and saveParameterChanges can still see from the initial value that P is what has
        // to change.
        if (name == datasetName && referencedValue(raw, &referenced))
            defaultLine = QStringLiteral("DEFAULT_MACRO ") + name + QLatin1Char(' ') + referenced;
        if (guiLine.isEmpty())
            continue; // not shown, never part of the edit
        valueFlags.insert(name, flag ? 1 : 0);
        // The extra line goes directly ahead of the parameter's own line, and is added only once
        // that line is known to exist.
        if (!extraLine.isEmpty())
            guiLines.append(extraLine);
        guiLines.append(guiLine);
        if (!defaultLine.isEmpty())
            defaultLines.append(defaultLine);
        initialValues.insert(name, raw);
    }

    // The coordinate system.
    const bool showCoordinateSystem = DatasetMgr::formatSupportsCoordinateSystem(dataset->getFormatName())
        ? !dataset->formatParametersIncludeCoordinateSystem()
        : !dataset->getCoordinateSystemParameterValue(TLParameterOwner::kUnpackDecoded).isEmpty();
    const QString coordinateLine =
        QStringLiteral("GUI DISCLOSUREGROUP COORD_SYS_GRP COORDSYS ") + datasetTr("Coordinate System");

    // The dataset group first, then where the parameters group goes.
    int parametersAt = 0;
    if (!datasetGroupType.isEmpty()) {
        const QList<QString> members = cleanDatasetGroupParameters(dataset, levelNames);
        datasetGroupType.setConfig(members.join(QLatin1Char('%')) + QLatin1Char('%') + datasetGroupType.getConfig());
        // Both lines go in at index 0, so the one inserted last comes first: the dataset group at
        // 0, the coordinate system at 1. The parameters group then belongs at index 2, or at index
        // 1 when no coordinate system is shown.
        if (showCoordinateSystem)
            guiLines.insert(0, coordinateLine);
        parametersAt = showCoordinateSystem ? 2 : 1;
        guiLines.insert(0, datasetGroupType.getAsString());
    } else if (levelNames.isEmpty()) {
        guiLines.append(coordinateLine);
        // With no dataset-level names there is no dataset group to stay behind, so the parameters
        // group opens the dialog.
        parametersAt = 0;
    } else {
        const QList<QString> members = cleanDatasetGroupParameters(dataset, levelNames);
        if (showCoordinateSystem)
            guiLines.insert(0, coordinateLine);
        parametersAt = showCoordinateSystem ? 2 : 1;
        guiLines.insert(0, QStringLiteral("GUI NAMEDGROUP DATASET_GRP ") + members.join(QLatin1Char('%'))
                               + QLatin1Char(' ') + datasetTr("Dataset"));
    }

    // The parameters group.
    int counter = 0;
    // Needs the dataset group's line to be in guiLines already. A parameter that some group holds
    // is dropped here, since it would otherwise be listed in two groups.
    plainNames.removeIf([&](const QString& name) { return parameterInGroupAlready(name, guiLines); });
    // Group-typed names are wrapped only along with at least one plain name. When no plain name is
    // left, those groups stand by themselves and the number 0 remains free for the first labelled
    // group.
    if (!plainNames.isEmpty()) {
        QString members = plainNames.join(QLatin1Char('%'));
        if (!groupTypedNames.isEmpty())
            members += QLatin1Char('%') + groupTypedNames.join(QLatin1Char('%'));
        const QString kind = levelNames.isEmpty() ? QStringLiteral("NAMEDGROUP") : QStringLiteral("DISCLOSUREGROUP");
        guiLines.insert(parametersAt, QStringLiteral("GUI ") + kind + QLatin1Char(' ') + kDatasetGroupPrefix
                                          + QLatin1Char('0') + QLatin1Char(' ') + members + QLatin1Char(' ')
                                          + datasetTr("Parameters"));
        grouped = true;
        counter = 1;
    }

    // The labelled groups.
    for (const QString& label : std::as_const(labels)) {
        // Filtered again because the parameters group and the labelled groups before this one have
        // added lines since. A label whose members are all placed elsewhere gets no group.
        QList<QString> members = labelledNames.value(label);
        members.removeIf([&](const QString& name) { return parameterInGroupAlready(name, guiLines); });
        if (members.isEmpty())
            continue;
        guiLines.append(QStringLiteral("GUI DISCLOSUREGROUP ") + kDatasetGroupPrefix + QString::number(counter)
                        + QLatin1Char(' ') + members.join(QLatin1Char('%')) + QLatin1Char(' ') + label);
        grouped = true;
        // Counts only groups that were made, so the numbers have no gaps. With a parameters group
        // present and labels X, Y, Z of which Y ends up empty, X becomes ZYV_GROUP1 and Z becomes
        // ZYV_GROUP2.
        ++counter;
    }
}

// Composes the definition lines, builds the form from them and wraps it in a view, which is
// returned as a raw pointer for the caller to place in a dialog. The dataset must have a main
// document, as it is used unchecked. `grouped` is not written when a single authentication
// parameter is edited, so the caller has to initialise it.
QZYVQueryView* TLDialogEditor::createDatasetParametersView(DatasetMgr* dataset, const QString& name,
                                                           QHash<QString, QString>& initialValues,
                                                           QHash<QString, int>& valueFlags, bool& grouped)
{
    TLMainDoc* main = dataset->mainDocument();
    const QString keyword = dataset->keyword();
    QString title = datasetTr("Edit '%0'").replace(QStringLiteral("%0"), main->keywordDescription(keyword, true, -1));
    QList<QString> guiLines;
    QList<QString> defaultLines;
    if (name.contains(kNetworkAuthentication)) {
        // That one parameter alone.
        const QString value = dataset->getParameterValue(name, TLParameterOwner::kUnpackExpanded);
        const ui::param::def::guitype::Type type = dataset->parameterGuiTypes().value(name);
        defaultLines.append(QStringLiteral("DEFAULT_MACRO ") + name + QLatin1Char(' ') + value);
        guiLines.append(type.getAsString());
        // Stored under the bare constant rather than under `name`: saveParameterChanges looks for
        // this key to leave the dataset parameter alone.
        initialValues.insert(kNetworkAuthentication, value);
        valueFlags.insert(kNetworkAuthentication, 1);
        title += datasetTr(" - ") + type.getDescription();
    } else {
        getEditDatasetParameterGuiLines(dataset, guiLines, defaultLines, valueFlags, initialValues, grouped);
    }
    if (name == kFanoutExpressionName || name == kFanoutGroupName) {
        // Opened on a fanout parameter: fanout starts on, whatever the dataset's own value says.
        const QString prefix = QStringLiteral("DEFAULT_MACRO ") + kFanoutGroupName + QLatin1Char(' ');
        // The prefix ends in a blank, so only the default of exactly this name is removed.
        // Dropping it first leaves one default line for the switch instead of two that contradict
        // each other.
        defaultLines.removeIf([&](const QString& line) { return line.startsWith(prefix); });
        defaultLines.append(prefix + QStringLiteral("YES"));
    }
    // Puts the defaults ahead of the GUI lines. Each goes to index 0, so they end up in reverse
    // order: defaults A, B yield B, A and then the fields. This has to wait until the groups are
    // in place, since their positions are counted from the start of the list.
    for (const QString& line : std::as_const(defaultLines))
        guiLines.insert(0, line);

    const bool reader = main->isReader(keyword);
    using ui::param::model::FormatUtil;
    // The first non-empty context wins: 6, 0, 2 are tried for a reader and 7, 1, 2 for a writer.
    // The text may still be empty after the last one.
    QString help = FormatUtil::helpContext(dataset->getFormatName(), reader ? 6 : 7);
    if (help.isEmpty())
        help = FormatUtil::helpContext(dataset->getFormatName(), reader ? 0 : 1);
    if (help.isEmpty())
        help = FormatUtil::helpContext(dataset->getFormatName(), 2);

    // Deleted by the handler on the view's destroyed signal. Qt emits that signal from the QObject
    // base destructor, after the view's own destructors have run, so the context is still there
    // while the view is being torn down.
    auto* context = new TLDatasetUIContext(main, keyword, help);
    auto* form = new ui::param::model::Form(QStringList(guiLines), context, nullptr);
    if (!title.isEmpty())
        form->setTitle(title);
    // Decided by whether the form really has the switch, not by what the dataset supports, so the
    // single authentication dialog gets the ordinary view even for a dataset with fanout.
    const bool fanout = form->parameterByName(kFanoutGroupName, false) != nullptr;
    ui::param::model::Form::HelpEntries helpEntries{
        {help, datasetTr("'%0' Parameter Help").replace(QStringLiteral("%0"), dataset->getFormatName())}};
    if (fanout) {
        helpEntries.append({QStringLiteral("_"), QStringLiteral("_")});
        helpEntries.append({QStringLiteral("tl_dataset_mgr"), datasetTr("Dataset Fanout Help")});
    }
    form->setHelpContexts(helpEntries);
    QZYVQueryView* view = nullptr;
    if (fanout)
        view = new EditDatasetQueryView(*form, dataset->getDatasetParameterName(), datasetDialogParent());
    else
        view = new QZYVQueryView(form, datasetDialogParent(), true, false, true);
    view->fitToContents = true;
    // The context lives as long as the view that asks it.
    QObject::connect(view, &QObject::destroyed, [context] { delete context; });
    return view;
}

// Builds the view, runs it modally, tidies the form's values and hands them to
// saveParameterChanges. A null dataset, one without a main document, or a refused dialog gives
// false and changes nothing. An accepted dialog gives true even if no value differs.
bool TLDialogEditor::editDatasetParameters(DatasetMgr* dataset, const QString& name)
{
    if (!dataset || !dataset->mainDocument())
        return false;
    QHash<QString, QString> initialValues;
    QHash<QString, int> valueFlags;
    bool grouped = false;
    QZYVQueryView* view = createDatasetParametersView(dataset, name, initialValues, valueFlags, grouped);
    view->closeTopLevelDisclosureGroups();
    QZYVQueryDialog dialog(view, datasetDialogParent());
    dialog.setObjectName(QStringLiteral("EditDatasetParameters"));
    dialog.openedFor = name.isEmpty() ? dataset->getDatasetParameterName() : name;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    ui::param::model::Form* form = view->form();
    QHash<QString, QString> newValues = form->toDict(false);
    const QString datasetName = dataset->getDatasetParameterName();
    // With fanout on, the directory field takes the place of the dataset value: a switch of "Yes"
    // and a directory "out" store "out" as the dataset. With fanout off, the dataset field's own
    // value stands.
    if (newValues.contains(kFanoutGroupName)
        && newValues.value(kFanoutGroupName).compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
        newValues.insert(datasetName, newValues.value(kFanoutDirName));
    if (grouped) {
        for (auto it = newValues.begin(); it != newValues.end(); ++it) {
            // The fanout expression is exempt and keeps the marker, as does a parameter with an
            // extra GUI line, tested next.
            if (it.key() == kFanoutExpressionName || it.value() != kUnusedValue)
                continue;
            if (!dataset->extraGuiLine(it.key()).isEmpty())
                continue;
            const ui::param::def::Parameter* definition = dataset->getParameterDefinition(it.key());
            // An unused field falls back to its raw initial value if it is required or has no
            // definition, and becomes empty if it is optional. A required password is the
            // exception and keeps the marker instead of its initial value. Only values are
            // replaced, never keys, so the running iterator stays valid.
            if (!definition || definition->isRequired()) {
                it.value() = initialValues.value(it.key());
                if (definition && definition->holds<ui::param::def::PasswordSettings>())
                    it.value() = kUnusedValue;
            } else {
                it.value().clear();
            }
        }
    }
    ui::param::def::Form created = form->createdUserParameters();
    created.setTitle(form->definition().title());
    saveParameterChanges(dataset, newValues, initialValues, valueFlags, created);
    return true;
}

// Collects new user parameters, the dataset value and the remaining parameters into one compound
// operation, so that a single undo reverts the whole dialog. The value tables are working copies
// of the caller and are altered on the way.
void TLDialogEditor::saveParameterChanges(DatasetMgr* dataset, QHash<QString, QString>& newValues,
                                          QHash<QString, QString>& initialValues, QHash<QString, int>& valueFlags,
                                          ui::param::def::Form& created)
{
    TLMainDoc* main = dataset->mainDocument();
    const QString datasetName = dataset->getDatasetParameterName();
    auto step = std::make_unique<TLSuperDocCompoundOperation>(*main->parent());
    // Added first, so that when the step runs the new parameters exist before a dataset value that
    // refers to them is set.
    UserParamAddOperation::addCreatedParameters(main, created, *step);

    // The dataset parameter is taken out of the general edit because its old value may refer to a
    // user parameter, in which case a different object has to be changed. The authentication
    // dialog does not show it and skips this part.
    if (!datasetName.isEmpty() && !initialValues.contains(kNetworkAuthentication) && newValues.contains(datasetName)) {
        const QString value = newValues.value(datasetName);
        const QString old = initialValues.value(datasetName);
        GlobalParameterMgr* globals = dataset->parameterManager();
        QString ref;
        // True when the new value itself refers to a user parameter, either one the manager knows
        // or one created in this dialog. The latter must be searched for in `created`, since the
        // step that adds it has not run yet.
        bool rebound = false;
        if (globals && globals->getIsParameterReference(value, &ref) && globals->getIsParameter(ref)) {
            rebound = globals->getParameterKind(ref) == kUserParameter;
        } else {
            ui::param::def::walkParameters(created.parameters(), [&](const ui::param::def::Parameter& parameter) {
                if (value == GlobalParameterMgr::getParameterReference(parameter.name()))
                    rebound = true;
            });
        }
        // Example: the old value refers to user parameter P. Typing "b.csv" sets P to b.csv,
        // whereas choosing a reference to user parameter Q changes the dataset's own value and
        // leaves P as it was.
        QString oldRef;
        if (globals && !rebound && globals->getIsParameterReference(old, &oldRef) && globals->getIsParameter(oldRef)
            && globals->getParameterKind(oldRef) == kUserParameter) {
            // The edit goes to the user parameter; the dataset keeps its reference.
            const QString up = globals->getParameterName(old);
            // The text arrives in the form the dataset parameter stores. If just one of the two
            // owners keeps its value encoded, it is converted to the user parameter's form; if
            // both agree, it passes unchanged.
            QString converted = value;
            const bool datasetEncoded = dataset->isEncoded(datasetName);
            const bool userEncoded = globals->isEncoded(up);
            if (datasetEncoded != userEncoded)
                converted = userEncoded ? ui::core::zyvParsableTextEncode(value) : ui::core::zyvParsableTextDecode(value);
            step->addOperation(new TLParameterEditOperation(main, globals, up,
                                                            globals->getParameterValue(up, TLParameterOwner::kUnpackRaw),
                                                            converted, false));
        } else {
            step->addOperation(new TLParameterEditOperation(main, dataset, datasetName, old, value, false));
        }
        // Already covered by the operation above. Left in the tables, it would be set again by the
        // multi-parameter edit, which could overwrite the reference the dataset is meant to keep.
        newValues.remove(datasetName);
        valueFlags.remove(datasetName);
        initialValues.remove(datasetName);
    }

    // Fanout without an expression is stored as off, even if the switch was on in the dialog. By
    // then a chosen fanout directory has already been taken over as the dataset value.
    if (newValues.value(kFanoutExpressionName).isEmpty() && newValues.contains(kFanoutGroupName))
        newValues.insert(kFanoutGroupName, QStringLiteral("NO"));
    // The dialog's own fields (the groups, the fanout directory) are no parameters of the dataset: only
    // the dataset's parameters are set.
    for (auto it = newValues.begin(); it != newValues.end();)
        it = dataset->hasParameter(it.key()) ? std::next(it) : newValues.erase(it);

    step->addOperation(new TLMultiParameterEditOperation(main, dataset, initialValues, newValues, valueFlags, true));
    step->setDescription(datasetTr("Changed Dataset '%0' Parameters")
                             .replace(QStringLiteral("%0"), main->keywordDescription(dataset->keyword(), true, -1)));
    // Ownership is given up before the operation runs, so `step` is null from here on and must not
    // be used again.
    step.release()->execute(false);
    // Done after the step has run, so that the index entry is made from the changed dataset.
    main->addObjectToIndex(DatasetIndexibleNode(main, dataset->keyword()));
}

// A null dataset also falls through to editDatasetParameters, which answers false for it.
bool TLDialogEditor::editDatasetMgrParameter(DatasetMgr* dataset, const QString& name)
{
    if (dataset && isFeatureTypesToRead(dataset, name))
        return editFeatureTypesToReadParameter(dataset);
    return editDatasetParameters(dataset, name);
}

bool TLDialogEditor::editFeatureTypesToReadParameter(DatasetMgr* dataset)
{
    if (!dataset || !dataset->mainDocument())
        return false;
    TLMainDoc* main = dataset->mainDocument();
    const QString keyword = dataset->keyword();
    const QString parameter = dataset->getFeatureTypesToReadParameterName();
    if (dataset->parameterGuiTypes().value(parameter).getType() == DatasetMgr::kDynamicGuiTypeFeatureTypesToRead) {
        // The dynamic list is brought up to date before the dialog opens, so the generated field
        // starts from the current state. The step and its checks are then left to
        // editParamListParameter.
        dataset->updateFeatureTypesToRead();
        return editParamListParameter(dataset, parameter, 1);
    }
    // The modified list takes precedence; the feature types of the workspace are offered only when
    // that list is empty.
    QList<QString> candidates = main->modifiedFeatureTypesList(keyword);
    if (candidates.isEmpty())
        candidates = main->workspaceFeatureTypesList(keyword);
    // The stored names are encoded and separated by blanks: read them still encoded (references expanded),
    // since decoding first would split a name that holds a blank and it would never be ticked again.
    const QStringList current = dataset->getParameterValue(parameter, TLParameterOwner::kUnpackExpanded)
                                    .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Built by walking the candidates, so it follows their order, and a stored name that is no
    // longer a candidate is not preselected.
    QList<QString> selected;
    for (const QString& candidate : std::as_const(candidates))
        if (current.contains(ui::core::zyvParsableTextEncode(candidate)))
            selected.append(candidate);
    if (!RunMultiSelectDialog(datasetTr("Select Feature Types to Read"), candidates, selected, QString()))
        return false;
    // Each name is encoded by itself before the join, which keeps the blank free to act as
    // separator: "Main Road" and "Rivers" stay two entries when the list is read back. An empty
    // selection stores an empty text.
    QStringList encoded;
    for (const QString& name : std::as_const(selected))
        encoded.append(ui::core::zyvParsableTextEncode(name));
    auto step = std::make_unique<TLSuperDocCompoundOperation>(*main->parent());
    step->addOperation(new TLParameterEditOperation(main, dataset, parameter,
                                                    dataset->getParameterValue(parameter, TLParameterOwner::kUnpackRaw),
                                                    encoded.join(QLatin1Char(' ')), true));
    step->setDescription(datasetTr("Edit Feature Types to Read"));
    step.release()->execute(false);
    main->addObjectToIndex(DatasetIndexibleNode(main, keyword));
    return true;
}
