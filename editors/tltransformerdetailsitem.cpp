/*
 * Shows one transformer's parameters, either in an editable form view or, when none is made for
 * it, in a summary panel. The first successful getViewWidget call decides which, and later calls
 * return the same widget. applyChanges turns the form's values into one compound step, while
 * processModifications carries edits made elsewhere into the form or summary, or asks for a
 * rebuild. Both work only while liveNode() still finds the node in its document. Building and
 * applying also share the static floating-point division flags of QZYVParameterEditor.
 */
#include "editors/tltransformerdetailsitem.h"

#include "app/tlapp.h"
#include "catalogue/transformercfg.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "editors/tlnodedetailsdlg.h"
#include "editors/tlqueryviewdefaults.h"
#include "editors/updatealltofloating.h"
#include "mainwindow/tlmainwindow.h"
#include "operations/deleteunreferenceduserparametersoperation.h"
#include "operations/tlobjectrenameoperation.h"
#include "operations/transformereditparmsoperation.h"
#include "operations/transformerupgradeoperation.h"
#include "operations/userparamaddoperation.h"
#include "parameters/tldialogeditor.h"
#include "parameters/tltransformeruicontext.h"
#include "params/defparameter.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "prompter/qzyvparameter.h"
#include "prompter/qzyvparametereditor.h"
#include "prompter/qzyvqueryview.h"
#include "run/tlrunaction.h"
#include "server/qzyvservermanager.h"
#include "widgets/qzyvbannerlabel.h"
#include "widgets/qzyvdefaultstoolbutton.h"
#include "widgets/qzyvhelpbuttoncontroller.h"
#include "widgets/qzyvopenurl.h"
#include "widgets/qzyvscrollarea.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"
#include "xformview/transformer.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <memory>

namespace {

// This parameter is treated apart from the others: the summary skips it because its heading
// already shows the name, and Apply turns a change of it into a rename of the node.
const QString kTransformerNameKey = QLatin1String(TransformerCfg::kTransformerNameParameter);

// What the node's summary shows: its type and the values it holds, as rich text. Every text from the
// workspace is escaped, so a name or value can never bring markup or links of its own.
QString transformerDetailsSummary(const TLTransformerNode* node)
{
    QString html = QStringLiteral("<p>%1</p>").arg(node->transformerTypeName().toHtmlEscaped());
    const TransformerCfg* cfg = node->transformerCfg();
    if (!cfg)
        return html;
    QStringList rows;
    for (const QString& name : cfg->getParameterNames()) {
        if (name == kTransformerNameKey)
            continue;
        const QString value = node->getParameterValue(name);
        if (value.isEmpty())
            continue;
        // The two-argument form of arg fills both markers in one pass, so a parameter name that
        // itself contains %2 is not filled in again.
        rows.append(QStringLiteral("%1: %2").arg(name.toHtmlEscaped(), value.toHtmlEscaped()));
    }
    if (!rows.isEmpty())
        html += QStringLiteral("<p>") + rows.join(QStringLiteral("<br>")) + QStringLiteral("</p>");
    return html;
}

bool transformerDetailsIsOld(const TLTransformerNode* node)
{
    // A node last edited exactly at that build already counts as new.
    return node->lastEditBuild() < TLTransformerDetailsItem::kFloatDivisionBuild;
}

// The parameter-edit flags the dock reacts to: what a parameter or property edit reports.
bool transformerDetailsParametersChanged(QFlags<TLObjProps::Modification> flags)
{
    return flags & (TLObjProps::ParameterModified | TLObjProps::ToolbarModified);
}

} // namespace

// The node must not be null, since its id and document are read at once. No widget is made until
// getViewWidget is called.
TLTransformerDetailsItem::TLTransformerDetailsItem(TLTransformerNode* node, QWidget* parent)
    : TLQueryViewDetailsItem(node->id(), parent),
      node_(node),
      doc_(node->document())
{
}

TLTransformerNode* TLTransformerDetailsItem::liveNode() const
{
    // Only the pointer's value is compared, so a node that may be gone is never followed. The
    // result is null when the id no longer leads to an object, or leads to a different one.
    return doc_ && doc_->objectWithID(ids_.first()) == node_ ? node_ : nullptr;
}

TLTransformerDetailsItem::~TLTransformerDetailsItem()
{
    delete helpButton_.data();
    delete readOnlyPanel_.data();
}

QWidget* TLTransformerDetailsItem::getViewWidget(bool readOnly)
{
    // Later calls only bring the read-only state up to date. In the summary panel that state
    // concerns just the Edit button, which exists only for a configuration that supports editing.
    if (view_) {
        view_->setReadOnly(readOnly);
        return view_;
    }
    if (readOnlyPanel_) {
        if (edit_)
            edit_->setEnabled(!readOnly);
        return readOnlyPanel_;
    }
    if (!liveNode())
        return nullptr;

    // Showing the parameters changes nothing in the workspace: an edit made here marks them edited, in
    // its own step.

    floatPromptAtBuild_ = transformerDetailsIsOld(node_);
    // floatPromptAtBuild_ keeps the value the shared flag starts with, so that applyChanges can
    // tell whether the flag has changed since. Clearing the second flag keeps an earlier request
    // to update all transformers out of this view's Apply.
    QZYVParameterEditor::promptForFloatDivision = floatPromptAtBuild_;
    QZYVParameterEditor::updateAllTransformersToFloat = false;

    const TransformerCfg* cfg = node_->transformerCfg();
    std::unique_ptr<TransformerCfg> upgraded;
    // The upgrade is tried on a clone, because merely showing the parameters must leave the node's
    // own configuration as it is. If it fails, the stored configuration is shown.
    if (cfg && cfg->needsUpgrade()) {
        upgraded = cfg->clone();
        if (upgraded->upgradeInPlace())
            cfg = upgraded.get();
    }
    TLTransformerUIContext context(node_);
    // This form is not the one on show. It serves only the summary panel, which looks for a
    // warning in it.
    std::unique_ptr<ui::param::model::Form> form(cfg ? TransformerCfg::getQuery(&context, cfg) : nullptr);
    // A configuration that fails one of these tests gets the summary panel instead. If it does
    // support editing, for example when it is only slow to load, the panel offers an Edit button
    // that opens the dialog.
    if (cfg && cfg->isEditSupported() && !cfg->isSlowLoadTransformer() && !cfg->isNonQueryViewTransformer()) {
        auto* viewContext = new TLTransformerUIContext(node_);
        // The name field shows the node's name: a transformer saved without a name parameter has a
        // configuration that answers its type, which Apply would otherwise make its name.
        view_ = ui::xform::view::Transformer::createFormView(cfg, viewContext, nullptr, node_->name());
        if (view_) {
            // The form refers to its context for as long as the view lives.
            connect(view_, &QObject::destroyed, [viewContext] { delete viewContext; });
        } else {
            delete viewContext;
        }
    }

    if (view_) {
        setupView();
        view_->setReadOnly(readOnly);
        QZYVServerManager* server = QZYVServerManager::instance();
        // The view is the connection's context object, so the connection ends with the view.
        if (server && server->canCreateDeploymentParams())
            connect(server, &QZYVServerManager::deploymentParametersChanged, view_, [this] {
                if (view_ && view_->form())
                    view_->form()->updateUserParametersOrAttributesFromQuery(nullptr);
            });
        return view_;
    }

    // Reached when there is no form view, also for a node without a configuration, which then gets
    // neither a warning nor an Edit button.
    readOnlyPanel_ = new QWidget;
    readOnlyPanel_->setObjectName(QStringLiteral("TransformerSummary"));
    auto* box = new QGroupBox;
    auto* boxLayout = new QVBoxLayout(box);
    banner_ = new QZYVBannerLabel(QZYVBannerLabel::kWarning, box);
    banner_->setWordWrap(true);
    text_ = new QLabel(box);
    text_->setObjectName(QStringLiteral("summary"));
    text_->setWordWrap(true);
    text_->setTextFormat(Qt::RichText);
    text_->setTextInteractionFlags(text_->textInteractionFlags() | Qt::TextSelectableByMouse
                                   | Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Links open through the suite's check, never directly.
    text_->setOpenExternalLinks(false);
    connect(text_, &QLabel::linkActivated, this, &TLTransformerDetailsItem::openSummaryLink);
    boxLayout->addWidget(banner_);
    boxLayout->addWidget(text_);
    boxLayout->addStretch();
    if (cfg && !cfg->isEditSupported() && form) {
        // The caption of this message parameter becomes the banner's text. Without one, warning_
        // stays empty and updateReadOnlyText hides the banner.
        const ui::param::model::Parameter* warn = form->parameterByName(QStringLiteral("_zyv_warn_"), false);
        if (warn && warn->isMessage())
            warning_ = warn->captionNoColon();
    }
    scroll_ = new QZYVScrollArea(readOnlyPanel_);
    scroll_->setWidget(box);
    scroll_->setWidgetResizable(true);
    auto* layout = new QVBoxLayout(readOnlyPanel_);
    layout->addWidget(scroll_);
    layout->addStretch(1);
    if (cfg && cfg->isEditSupported()) {
        edit_ = new QPushButton(tr("Edit..."), readOnlyPanel_);
        edit_->setObjectName(QStringLiteral("edit"));
        connect(edit_, &QPushButton::clicked, this, &TLTransformerDetailsItem::onEdit);
        layout->addWidget(edit_, 0, Qt::AlignRight);
    }
    updateReadOnlyText();
    return readOnlyPanel_;
}

void TLTransformerDetailsItem::openSummaryLink(const QString& link)
{
    const QUrl url(link);
    // A link that fails the check is ignored without a message.
    if (QZYVIsOpenableUrl(url))
        QZYVOpenUrl(url);
}

void TLTransformerDetailsItem::updateReadOnlyText()
{
    if (!text_ || !liveNode())
        return;
    QString heading = QStringLiteral("<b>") + tr("Transformer Name: ") + node_->name().toHtmlEscaped()
                      + QStringLiteral("</b><br>");
    // Non-breaking spaces keep the heading from wrapping at its spaces. This must follow the
    // escaping of the name, or the ampersand of each inserted entity would be escaped too. The
    // heading's own tags contain no spaces, so they are not touched.
    heading.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
    text_->setText(heading + transformerDetailsSummary(node_));
    if (!warning_.isEmpty()) {
        banner_->setText(warning_.toHtmlEscaped());
        banner_->show();
    } else {
        banner_->hide();
    }
    if (readOnlyPanel_)
        readOnlyPanel_->updateGeometry();
}

ui::param::model::Validator* TLTransformerDetailsItem::validator() const
{
    // The summary panel has no input to check, hence no validator.
    if (readOnlyPanel_ || !view_)
        return nullptr;
    return TLQueryViewDetailsItem::validator();
}

QList<QAction*> TLTransformerDetailsItem::actions(bool readOnly)
{
    // The widget has to exist first: the choice of actions depends on whether a form view or the
    // summary came out, and the help button is created on it.
    QWidget* host = getViewWidget(readOnly);
    if (!host || !liveNode())
        return {};
    // The button and its controller are made once and used again by later calls. A form view keeps
    // the help context current through its signal, while the summary uses the first context of the
    // configuration, if there is one.
    if (!helpButton_) {
        helpButton_ = createHelpToolButton(host);
        helpController_ = new QZYVHelpButtonController(helpButton_);
        if (view_) {
            helpController_->setHelpContexts(view_->helpContexts());
            connect(view_, &QZYVQueryView::helpContextChanged, helpController_,
                    qOverload<const QString&>(&QZYVHelpButtonController::setHelpContexts));
        } else if (const TransformerCfg* cfg = node_->transformerCfg(); cfg && !cfg->getHelpContexts().isEmpty()) {
            helpController_->setHelpContext(cfg->getHelpContexts().first().first);
        }
    }
    QList<QAction*> list;
    if (view_) {
        auto* defaults = new QWidgetAction(this);
        auto* receiver = view_->findChild<TLQueryViewDefaults*>();
        if (!receiver)
            receiver = new TLQueryViewDefaults(view_, node_->transformerTypeName());
        auto* button = new QZYVDefaultsToolButton(receiver, view_);
        button->setObjectName(QStringLiteral("defaultsButton"));
        defaults->setDefaultWidget(button);
        defaults->setVisible(!readOnly);
        list.append(defaults);
    }
    if (helpButton_->isEnabled()) {
        // A null entry separates two groups of actions, so whoever reads the list must expect
        // nulls in it. None is added while the list is still empty.
        if (!list.isEmpty())
            list.append(nullptr);
        auto* help = new QWidgetAction(this);
        help->setDefaultWidget(helpButton_);
        list.append(help);
    }
    // Only a node that lies directly in a main document gets run actions.
    if (dynamic_cast<TLMainDoc*>(node_->document())) {
        if (!list.isEmpty())
            list.append(nullptr);
        for (TLRunType type : kRunTypes)
            list.append(new TLRunAction(type, node_->document(), {node_->id()}, TLRunAction::ObjectToolbar,
                                        view_ ? static_cast<QObject*>(view_) : static_cast<QObject*>(this)));
    }
    return list;
}

void TLTransformerDetailsItem::onEdit()
{
    if (!liveNode())
        return;
    TLDialogEditor editor(TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr);
    editor.editTransformerParameters(node_, QString(), false);
}

void TLTransformerDetailsItem::processModifications(bool hasUnappliedEdits, const Modifications& modifications,
                                                    bool& rebuild)
{
    if (!liveNode())
        return;
    // A node that is not in the set yields empty flags, so a change elsewhere passes over the
    // steps below, except for the refresh after a change of user parameters.
    const QFlags<TLObjProps::Modification> flags = modifications.value(node_->id());
    if (readOnlyPanel_) {
        if (flags & TLObjProps::PropertiesModified || transformerDetailsParametersChanged(flags))
            updateReadOnlyText();
        return;
    }
    if (!view_ || !view_->form())
        return;
    ui::param::model::Form* shown = view_->form();
    // A fresh form made from the node is compared with the shown one. If only values differ they
    // are copied over: shown A=1, B=2 against fresh A=1, B=3 sets just B. A parameter found on one
    // side only, or with another type or configuration string, calls for a rebuild. Unapplied
    // edits hold all of this back.
    if (transformerDetailsParametersChanged(flags) && !hasUnappliedEdits) {
        TLTransformerUIContext context(node_);
        std::unique_ptr<ui::param::model::Form> fresh(TransformerCfg::getQuery(&context, node_->transformerCfg()));
        if (!fresh) {
            rebuild = true;
            return;
        }
        // The fresh form may answer the transformer's type as its name. Without this line that
        // would count as a change and be written into the name field.
        if (ui::param::model::Parameter* name = fresh->parameterByName(kTransformerNameKey))
            name->setValue(node_->name());
        QHash<QString, QString> changes;
        for (const ui::param::model::Parameter* parameter : fresh->parameters()) {
            if (parameter->name().isEmpty())
                continue;
            const ui::param::model::Parameter* current = shown->parameterByName(parameter->name(), false);
            if (!current || current->type() != parameter->type()
                || current->configString() != parameter->configString()) {
                rebuild = true;
                break;
            }
            if (current->value() != parameter->value())
                changes.insert(parameter->name(), parameter->value());
        }
        if (!rebuild) {
            // The loop above finds parameters that are new in the fresh form; this one finds those
            // that only the shown form still has.
            const QStringList freshNames = fresh->parameterNames();
            for (const QString& name : shown->parameterNames())
                if (!freshNames.contains(name)) {
                    rebuild = true;
                    break;
                }
        }
        if (rebuild)
            return;
        if (!changes.isEmpty())
            view_->setQueryValues(changes, true);
        // An edit can change the node's last edit build, so whether to ask about division is
        // worked out again.
        floatPromptAtBuild_ = transformerDetailsIsOld(node_);
        QZYVParameterEditor::promptForFloatDivision = floatPromptAtBuild_;
    }
    // A change of the node's components (its ports and the attributes arriving there) or of the
    // document's user parameters (reported without an object) refreshes the choices drawn from them.
    if (modifications.contains(TLObject::INVALID_ID) || flags & TLObjProps::ComponentsModified)
        shown->updateUserParametersOrAttributesFromQuery(nullptr);
}

// Cuts both maps down to the real changes and leaves them with the same keys. With old A=1, B=2,
// C=3 and new A=1, B=5, D=4, A is equal and C has no new value, so both go; B stays as 2 to 5, and
// D stays with an empty old value. A new key with an empty value and no old one goes too, because
// a missing value compares as empty.
void TLTransformerDetailsItem::pruneUnchangedValues(QHash<QString, QString>& oldValues,
                                                    QHash<QString, QString>& newValues)
{
    // The keys are gathered in a set of their own because the loop removes entries from both maps
    // while it runs.
    QSet<QString> keys(oldValues.keyBegin(), oldValues.keyEnd());
    for (auto it = newValues.cbegin(); it != newValues.cend(); ++it)
        keys.insert(it.key());
    for (const QString& key : std::as_const(keys)) {
        if (!newValues.contains(key) || newValues.value(key) == oldValues.value(key)) {
            oldValues.remove(key);
            newValues.remove(key);
        } else if (!oldValues.contains(key)) {
            oldValues.insert(key, QString());
        }
    }
}

void TLTransformerDetailsItem::applyChanges()
{
    if (readOnlyPanel_ || !view_ || !view_->form() || !liveNode() || !node_->document())
        return;
    TransformerCfg* cfg = node_->transformerCfg();
    if (!cfg)
        return;
    TLDoc* doc = node_->document();
    TLSuperDoc* superDoc = doc->parent();
    // Paired with the endEdit call at the end; a return added in between would leave the edit
    // open.
    cfg->beginEdit();

    const ui::param::def::Form created = view_->form()->createdUserParameters();
    const QHash<QString, QString> inputRenames = view_->renamedInputs();
    const QHash<QString, QString> outputRenames = view_->renamedOutputs();
    view_->commitViewChanges();
    // An old transformer whose values divide is asked about floating-point division, as in its dialog.
    if (QZYVParameterEditor::promptForFloatDivision) {
        bool divides = false;
        // All values are looked at before asking, so the question comes once, however many of them
        // divide.
        for (const QString& value : view_->form()->toDict(true))
            divides = divides || QZYVParameterEditor::valueDivides(value);
        if (divides)
            QZYVParameterEditor::askFloatDivision(view_, node_->name());
    }

    std::unique_ptr<TransformerCfg> beforeUpgrade;
    if (cfg->needsUpgrade()) {
        // The clone comes first because upgradeInPlace changes the node's own configuration, and
        // the upgrade operation added further down needs the earlier state. The parameter names
        // read below are those after the upgrade.
        beforeUpgrade = cfg->clone();
        cfg->upgradeInPlace();
    }

    // Everything that follows is gathered here, so that one undo takes it all back. The created
    // user parameters go in first, since the new values may refer to them.
    auto compound = std::make_unique<TLSuperDocCompoundOperation>(*superDoc);
    UserParamAddOperation::addCreatedParameters(doc, created, *compound);

    QHash<QString, QString> oldValues;
    for (const QString& name : cfg->getParameterNames())
        oldValues.insert(name, node_->getParameterValue(name));
    // The name field showed the node's name (one saved without a name parameter holds none), so an
    // unchanged field is no change.
    if (oldValues.contains(kTransformerNameKey))
        oldValues.insert(kTransformerNameKey, node_->name());
    QHash<QString, QString> newValues;
    QHash<QString, QString> additional;
    view_->queryValues(newValues, additional, false);

    // Only a plain edit is pruned. With additional values, a changed division flag or an upgraded
    // configuration, the full set is passed on, even where old and new values are equal.
    if (additional.isEmpty() && QZYVParameterEditor::promptForFloatDivision == floatPromptAtBuild_
        && !cfg->isUpgraded())
        pruneUnchangedValues(oldValues, newValues);

    // The rename belongs to the step, so that one undo gives the old name back with the values.
    QString renamedTo;
    // The name can still be here unchanged when nothing was pruned, so it is compared with the
    // node's name. An empty name field never renames.
    if (newValues.contains(kTransformerNameKey)) {
        const QString wanted = newValues.value(kTransformerNameKey);
        if (!wanted.isEmpty() && wanted != node_->name()) {
            compound->addOperation(new TLObjectRenameOperation(doc, node_->id(), wanted, false, false));
            renamedTo = wanted;
        }
    }
    if (!newValues.isEmpty()) {
        // A changed name stays among the new values as well, so both the node's name and its name
        // parameter are covered by the step.
        compound->addOperation(new TransformerEditParmsOperation(node_, oldValues, newValues, additional, inputRenames,
                                                                 outputRenames, true));
        // Only a value that referred to a user parameter can leave one unreferenced.
        bool referredBefore = false;
        // A value such as $(LIMIT) counts as a reference.
        for (const QString& value : std::as_const(oldValues))
            referredBefore = referredBefore || value.contains(QLatin1String("$("));
        // Parameters created in this edit count too, since the finished values need not use them.
        // The clean-up is added after the value change, so that it comes once the new values are
        // in place.
        if (referredBefore || !created.parameters().empty())
            compound->addOperation(new DeleteUnreferencedUserParametersOperation(doc));
    }
    if (QZYVParameterEditor::updateAllTransformersToFloat) {
        compound->addOperation(new UpdateAllToFloating(*superDoc));
        // Cleared as soon as the operation is added, so the next Apply does not repeat it.
        QZYVParameterEditor::updateAllTransformersToFloat = false;
    }
    if (beforeUpgrade)
        compound->addOperation(composeSingleTransformerUpgradeOperation(*superDoc, node_, beforeUpgrade.get()));

    // This becomes the starting point for the next Apply from the same view, which then notices
    // only later changes of the flag.
    floatPromptAtBuild_ = QZYVParameterEditor::promptForFloatDivision;
    // The rename has not run yet and the node still has its old name, so the description takes the
    // new one from renamedTo.
    const QString shownName = renamedTo.isEmpty() ? node_->name() : renamedTo;
    // A step that changes nothing is not put on the stack.
    if (compound->operationCount() > 0) {
        compound->setDescription(tr("Update Parameters for '%0'").replace(QStringLiteral("%0"), shownName));
        compound.release()->execute(false);
    }

    // Fetched again because the step just executed may have given the node another configuration;
    // the earlier pointer must not be relied on here.
    cfg = node_->transformerCfg();
    if (cfg)
        cfg->endEdit();
    if (!renamedTo.isEmpty() && view_)
        if (QZYVParameter* field = view_->parameterNamed(kTransformerNameKey)) {
            // The name is read back from the node, not from renamedTo, so the field shows what the
            // node is really called after the step, even if that differs from the text typed.
            field->parameter()->setValue(node_->name());
            field->updateFromParameter();
        }
}

#include "moc_tltransformerdetailsitem.cpp"
