/*
 * Builds and runs the modal prompts. The overload taking definition lines builds a form and hands
 * it to the one taking a form; the single-choice prompt writes such a line itself and goes through
 * both, and the keyword prompt sits on top of that. The multiple-choice and node prompts use the
 * selection dialog instead. Answers reach the caller's arguments only after the dialog was
 * accepted. The node prompt alone changes the workspace, by executing one compound operation.
 */
#include "document/rundialog.h"

#include "app/tlapp.h"
#include "document/basictrellanuicontext.h"
#include "document/tlenabledisablequestions.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "operations/tlenabledisableobjectoperation.h"
#include "params/defform.h"
#include "params/formbuilder.h"
#include "params/modelform.h"
#include "params/parametersettings.h"
#include "prompter/qzyvquerydialog.h"
#include "prompter/qzyvqueryview.h"
#include "uicore/parsabletext.h"
#include "widgets/qzyvselectiondialog.h"

#include <QListWidget>
#include "wsmodel/tldoc.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlnode.h"
#include "wsmodel/tlsuperdoc.h"

#include <QUuid>

#include <memory>

namespace {

QWidget* runDialogParent()
{
    return TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr;
}

// Reserved name of the choice field: extra lines must not use it, because its starting value is
// overwritten before the dialog runs and its answer is removed from the extra results.
constexpr auto kChoiceMacro = "CHOICEMAC";

} // namespace

bool RunDialog(const ui::param::def::Form& form, const QHash<QString, QString>& values,
               QHash<QString, QString>& result, const QString& helpContext, ui::param::def::IUIContext* context,
               ui::param::def::Form* created, bool readOnly)
{
    // Declared ahead of the dialog so that it is destroyed after it; the model gets only the raw
    // pointer.
    std::unique_ptr<BasicTrellanUIContext> temporary;
    if (!context && !helpContext.isEmpty()) {
        temporary = std::make_unique<BasicTrellanUIContext>(helpContext, nullptr);
        context = temporary.get();
    }
    // A lone parameter is shown inside an unnamed group; its name is what the caller gets back.
    ui::param::def::Form copy = form;
    QString wrapper;
    if (copy.parameters().size() == 1 && !copy.parameters().front()->isGroup()) {
        // A fresh UUID cannot collide with the name of the parameter inside the group. The string
        // stays empty when nothing was wrapped, which is what the removal after the dialog tests.
        wrapper = QUuid::createUuid().toString(QUuid::WithoutBraces);
        ui::param::def::GroupSettings group;
        group.members = copy.parameters();
        ui::param::def::Form wrapped;
        wrapped.setTitle(copy.title());
        wrapped.append(ui::param::def::Parameter(wrapper, group, QString()));
        copy = wrapped;
    }
    auto* model = new ui::param::model::Form(copy, context, nullptr);
    QHash<QString, QString> start;
    // Values for names the form does not have are dropped here, so callers may pass a larger table
    // than the form needs.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (model->parameterByName(it.key()))
            start.insert(it.key(), it.value());
    model->setValues(start);
    QZYVQueryDialog dialog(new QZYVQueryView(model), runDialogParent());
    dialog.setObjectName(QStringLiteral("RunDialog"));
    if (readOnly)
        dialog.setReadOnly(true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    result = model->toDict(false);
    if (!wrapper.isEmpty())
        result.remove(wrapper);
    // Only the user parameters created from inside the dialog: the form's own parameters are no new
    // user parameters.
    if (created)
        *created = model->createdUserParameters();
    return true;
}

bool RunDialog(const QString& title, const QHash<QString, QString>& defaults, const QList<QString>& guiLines,
               QHash<QString, QString>& values, const QString& helpTopic, ui::param::def::IUIContext* context,
               ui::param::def::Form* form)
{
    ui::param::def::guitype::FormBuilder builder;
    builder.add(QStringList(guiLines));
    ui::param::def::Form definition = builder.buildForm(false);
    definition.setTitle(title);
    // Forms built from lines can always be edited: the read-only flag is fixed to false.
    return RunDialog(definition, defaults, values, helpTopic, context, form, false);
}

bool RunSingleSelectDialog(const QString& title, const QString& prompt, const QList<QString>& choices, QString& value,
                           const QString& helpContext, const QList<QString>& extraLines,
                           const QHash<QString, QString>& extraValues, QHash<QString, QString>* extraResults)
{
    QString line = QStringLiteral("GUI CHOICE_ENCODED %1 ").arg(QLatin1String(kChoiceMacro));
    // Choices are encoded one at a time before the separators go in, so the % signs between them
    // stay plain.
    for (const QString& choice : choices)
        line += ui::core::zyvParsableTextEncode(choice) + QLatin1Char('%');
    // Turns the last % into a blank: choices a and b give "CHOICEMAC a%b" and then the prompt.
    // With no choices the last character is already the blank after the macro name, so the write
    // stays in bounds and changes nothing.
    line[line.size() - 1] = QLatin1Char(' ');
    line += QLatin1Char(' ') + prompt;
    QList<QString> lines{line};
    lines += extraLines;
    QHash<QString, QString> start = extraValues;
    // Inserted after the extra values were copied, so `value` wins over an entry of the same name.
    // It is encoded like the choices, so that it can match one of them.
    start.insert(QLatin1String(kChoiceMacro), ui::core::zyvParsableTextEncode(value));
    QHash<QString, QString> answers;
    if (!RunDialog(title, start, lines, answers, helpContext, nullptr, nullptr))
        return false;
    value = ui::core::zyvParsableTextDecode(answers.value(QLatin1String(kChoiceMacro)));
    if (extraResults) {
        answers.remove(QLatin1String(kChoiceMacro));
        *extraResults = answers;
    }
    return true;
}

bool RunMultiSelectDialog(const QString& title, const QList<QString>& items, QList<QString>& selected,
                          const QString& helpContext)
{
    QStringList answer;
    if (!QZYVSelectionDialog::select(items, selected, title, answer, runDialogParent(), helpContext))
        return false;
    selected = answer;
    return true;
}

void NodeEnableDlg(const QString& title, const QString& helpContext, const QList<TLNode*>& nodes)
{
    QList<TLNode*> offered;
    QStringList items;
    QStringList checked;
    // Skipping null nodes and nodes without a document makes the list shorter than `nodes`, so
    // from here on a row is an index into `offered`, which grows in step with `items`.
    for (TLNode* node : nodes) {
        if (!node || !node->document())
            continue;
        offered.append(node);
        items.append(node->name());
        if (node->isEnabled())
            checked.append(node->name());
    }
    if (offered.isEmpty())
        return;
    // Answers are read row by row, so that two nodes of one name each get their own.
    QZYVSelectionDialog dialog(items, {}, title, helpContext, runDialogParent());
    for (int row = 0; row < offered.size(); ++row)
        dialog.listWidget()->item(row)->setCheckState(offered.at(row)->isEnabled() ? Qt::Checked : Qt::Unchecked);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // One step serves all the nodes and is made for the super document of the first one offered,
    // so the nodes are expected to share it.
    TLSuperDoc* superDoc = offered.first()->document()->parent();
    auto step = std::make_unique<TLSuperDocCompoundOperation>(*superDoc);
    // The nodes to enable, then those to disable, each of one document; the questions of the disabling
    // are asked for the state after the enabling.
    QHash<TLDoc*, QList<unsigned long long>> enabling;
    QHash<TLDoc*, QList<unsigned long long>> disabling;
    // Keeps the documents in the order they are first met; iterating the hashes would give no
    // fixed order of operations.
    QList<TLDoc*> docs;
    for (int row = 0; row < offered.size(); ++row) {
        TLNode* node = offered.at(row);
        const bool wanted = dialog.listWidget()->item(row)->checkState() == Qt::Checked;
        // Rows whose tick matches the node's present state add nothing, so a document gets into
        // the list only with at least one real change.
        if (wanted == node->isEnabled())
            continue;
        if (!docs.contains(node->document()))
            docs.append(node->document());
        (wanted ? enabling : disabling)[node->document()].append(node->id());
    }
    for (TLDoc* doc : std::as_const(docs)) {
        const QList<unsigned long long> enabled = enabling.value(doc);
        if (!enabled.isEmpty())
            step->addOperation(new TLEnableDisableObjectOperation(doc, enabled, true));
        if (const QList<unsigned long long> disabled = disabling.value(doc); !disabled.isEmpty()) {
            auto* change = new TLEnableDisableObjectOperation(doc, disabled, false);
            // Nothing has been executed yet, so the operation must be told what will be enabled.
            // If A is ticked and B unticked in one document, the questions about B count A as
            // enabled although it still is not.
            change->assumeEnabled(QSet<unsigned long long>(enabled.cbegin(), enabled.cend()));
            TLEnableDisableQuestions::ask(*change);
            step->addOperation(change);
        }
    }
    if (step->operationCount() == 0)
        return; // nothing changed: no step
    step->setDescription(title);
    // The unique pointer gives up the step before it runs, so `step` must not be used after this
    // line. The early returns above still free it.
    step.release()->execute(false);
}

QString SelectKeywordPrompt(const QString& title, bool reader)
{
    TLSuperDoc* superDoc = TLApp::instance_ ? TLApp::instance_->activeDocument() : nullptr;
    TLMainDoc* main = superDoc ? superDoc->mainDocument() : nullptr;
    if (!main)
        return QString();
    // Schema readers are not offered (the model has none apart yet).
    QHash<QString, QString> byDescription;
    // Keyed by description because the dialog answers with the text shown; the keyword is looked
    // up from it at the end. Of keywords with equal descriptions, the last one met is kept.
    for (const QString& keyword : main->keywords())
        if (main->isReader(keyword) == reader)
            byDescription.insert(main->keywordDescription(keyword), keyword);
    if (byDescription.isEmpty())
        return QString();
    // A single candidate is returned without asking.
    if (byDescription.size() == 1)
        return byDescription.cbegin().value();
    QStringList choices = byDescription.keys();
    // Hash keys come in no fixed order, so they are sorted for display.
    choices.sort();
    QString chosen;
    if (!RunSingleSelectDialog(title, reader ? QObject::tr("Select Reader:") : QObject::tr("Select Writer:"), choices,
                               chosen, QString(), {}, {}, nullptr))
        return QString();
    return byDescription.value(chosen);
}
