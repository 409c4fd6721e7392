/*
 * Builds the read-only widgets that show a single parameter. A document parameter goes into the
 * document-properties panel or into a form made from its GUI lines, and a server parameter into a
 * form made from its definition and current values. Both kinds of form end in framedForm(), which
 * ties the form's UI context to the frame around it. The definition editor of a user parameter
 * differs: its context belongs to the caller, who has to keep it for as long as the editor.
 */
#include "compare/tldiffsummaryparameterviews.h"

#include "document/basictrellanuicontext.h"
#include "document/globalparameteruicontext.h"
#include "document/tlbuildglobalparamform.h"
#include "editors/qzyvdocumentpropertieswidget.h"
#include "params/defform.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "prompter/qzyvparameterdefinitioneditor.h"
#include "prompter/qzyvqueryview.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QGroupBox>
#include <QVBoxLayout>

#include <memory>

namespace tldiffsummary {

namespace {

// Keeps a form's UI context alive as long as the widget that shows the form.
template <class Context>
class ContextHolder : public QObject
{
public:
    // As a child of `parent`, the holder is deleted by Qt together with it, and the context goes
    // at that moment.
    ContextHolder(std::unique_ptr<Context> context, QObject* parent) : QObject(parent), context_(std::move(context)) { }
    ~ContextHolder() override = default;

private:
    std::unique_ptr<Context> context_;
};

// A read-only view of a form, framed; the context is handed to the frame.
template <class Context>
QWidget* framedForm(ui::param::model::Form* form, std::unique_ptr<Context> context, QZYVQueryView*& view)
{
    auto* box = new QGroupBox;
    auto* layout = new QVBoxLayout(box);
    // Created without a parent; addWidget() below makes it a child of the box, ahead of the
    // context holder.
    view = new QZYVQueryView(form, nullptr);
    view->setReadOnly(true);
    view->maskSecrets();
    layout->addWidget(view);
    // The view (and its form) goes before the context: the holder is made after it.
    new ContextHolder<Context>(std::move(context), box);
    return box;
}

} // namespace

QZYVParameterDefinitionEditor* definitionEditor(const ui::param::def::IUIContext* context,
                                                const GlobalParameterMgr* manager,
                                                const ui::param::model::Parameter& parameter)
{
    const QString name = parameter.name();
    // A null manager or a name it does not know counts as having no owners; getOwners() is asked
    // only about known parameters.
    const bool hasOwners = manager && manager->getIsParameter(name) && !manager->getOwners(name).isEmpty();
    auto* editor = new QZYVParameterDefinitionEditor(context, nullptr);
    editor->setReadOnly(true);
    editor->setDefinition(parameter.definition(), hasOwners, false, {});
    // Set again after the definition is loaded, so the final state does not depend on what
    // setDefinition() does to it.
    editor->setReadOnly(true);
    editor->setConfigurationOpen(true);
    return editor;
}

QWidget* metaView(const TLDoc& doc, const QString& name, QZYVQueryView*& view, QZYVDocumentPropertiesWidget*& panel)
{
    // Both outputs are cleared first, so on return at most one is set and the caller can tell
    // which kind of widget it got.
    view = nullptr;
    panel = nullptr;
    const QList<QString>& shown = TLDoc::metadataParameterNames();
    if (shown.contains(name)) {
        QZYVDocumentPropertiesWidget::ComponentType kind = QZYVDocumentPropertiesWidget::Workspace;
        // A document that is not the main one counts as linked only if it is its parent's primary
        // document; otherwise, also without a parent, it counts as embedded.
        if (!doc.isMainDoc())
            kind = doc.parent() && doc.parent()->primaryDocument() == &doc
                ? QZYVDocumentPropertiesWidget::LinkedTransformer
                : QZYVDocumentPropertiesWidget::EmbeddedTransformer;
        panel = new QZYVDocumentPropertiesWidget(name, false, kind, nullptr);
        // The panel gets the values of all names in the list, not just the requested one.
        QHash<QString, QString> values;
        for (const QString& shownName : shown)
            values.insert(shownName, doc.getParameterValue(shownName, TLParameterOwner::kUnpackDecoded));
        panel->setData(values);
        panel->setReadOnly(true);
        return panel;
    }
    QString defaultLine;
    QString guiLine;
    bool flag = false;
    doc.getParameterGuiLines(name, defaultLine, guiLine, TLParameterOwner::kUnpackExpanded, flag, true);
    if (guiLine.isEmpty())
        return nullptr;
    // The form takes a raw pointer to the context, so the context is made first and then moved
    // into the frame that shows the form.
    auto context = std::make_unique<BasicTrellanUIContext>(doc.helpContext(name), doc.globalParameterManager());
    auto* form = new ui::param::model::Form(QStringList{defaultLine, guiLine}, context.get(), nullptr);
    return framedForm(form, std::move(context), view);
}

QWidget* serverView(const TLDoc& doc, const QString& name, QZYVQueryView*& view)
{
    view = nullptr;
    const GlobalParameterMgr* manager = doc.globalParameterManager();
    const ui::param::def::Parameter* definition = manager ? manager->getParameterDefinition(name) : nullptr;
    if (!definition)
        return nullptr;
    // A definition found implies a manager, so both can be dereferenced from here on.
    ui::param::def::Form formDefinition;
    QHash<QString, QString> values;
    TLBuildGlobalParamForm(*manager, name, formDefinition, values, *definition);
    auto context = std::make_unique<GlobalParameterUIContext>(manager->getAttributeDefs(name), manager, name);
    auto* form = new ui::param::model::Form(formDefinition, context.get(), nullptr);
    // Only parameters present in `values` are set; the others keep what the form gave them. An
    // entry with an empty value is still applied, since contains() tests for the key.
    for (ui::param::model::Parameter* parameter : form->parameters())
        if (values.contains(parameter->name()))
            parameter->setValue(values.value(parameter->name()));
    return framedForm(form, std::move(context), view);
}

} // namespace tldiffsummary
