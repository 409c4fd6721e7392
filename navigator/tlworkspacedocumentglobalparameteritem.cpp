/*
 * Shows one global parameter as a navigator row and offers the commands that fit its kind. The
 * constructor looks up the definition, evaluates the current value in a temporary form, and
 * derives text, icon, tooltip and child flags from them. buildChildItems() then creates rows for
 * group members, a placeholder for an empty group, or the list of references. Double click and
 * menu follow similar rules: the kind, a read-only state and whether the document is the main one
 * decide what can be done. Actions address the parameter by document and name.
 */
#include "tlworkspacedocumentglobalparameteritem.h"

#include "tlsuperdocview.h"

#include "tlworkspacedocumentglobalparametersitem.h"
#include "tlworkspacedocumentreferenceresourceitem.h"
#include "tlworkspacedocumentshowresourcerefsaction.h"

#include "actions/copyglobalparameteraction.h"
#include "actions/deploymentparameterdeletelocaloverrideaction.h"
#include "actions/deploymentparameterlocaloverrideaction.h"
#include "actions/editfeaturetypesdefinitionaction.h"
#include "actions/editglobalparametersaction.h"
#include "actions/manageuserparametersaction.h"
#include "actions/qzyvdeploymentparametercreatoraction.h"
#include "actions/replaceparameteraction.h"
#include "actions/userparameterapplytoaction.h"
#include "app/tlapp.h"
#include "mainwindow/tlmainwindow.h"
#include "actions/deleteuserparameteraction.h"
#include "actions/duplicateglobalparameteraction.h"
#include "actions/edituserparameterdefaultaction.h"
#include "actions/pasteglobalparameteraction.h"
#include "actions/userparametermoveupdownaction.h"

#include "params/defparameter.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "params/modeltooltip.h"
#include "params/parametersettings.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "server/qzyvservermanager.h"
#include "uicore/displaytext.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QMenu>
#include <QObject>
#include <QUrl>

namespace {

// The placeholder child of a group without members.
class NoChildUserParametersItem : public TLWorkspaceDocumentItem
{
public:
    // Text and icon are supplied by the caller; the item has no link to a parameter.
    NoChildUserParametersItem(const QString& text, const QIcon& icon, TLWorkspaceDocumentItem* parent)
        : TLWorkspaceDocumentItem(parent),
          text_(text),
          icon_(icon)
    {
    }
    int childCount() const override { return 0; }
    void buildChildItems() override { }
    // Without flags the row is neither enabled nor selectable nor draggable, so it reads as a
    // remark and not as a parameter.
    Qt::ItemFlags flags() const override { return Qt::NoItemFlags; }
    QString displayText() const override { return text_; }
    QIcon decoration() const override { return icon_; }

private:
    QString text_;
    QIcon icon_;
};

} // namespace

const QString& TLWorkspaceDocumentGlobalParameterItem::localValueSuffix()
{
    // The text is translated once, on the first call, and then shared; a language change
    // afterwards does not alter it. The leading space is part of the suffix, so callers append it
    // directly to the value.
    static const QString suffix = QLatin1Char(' ') + QObject::tr("[local value]");
    return suffix;
}

QString TLWorkspaceDocumentGlobalParameterItem::deploymentError(const TLDoc& doc, const QString& name)
{
    // The connection is tested first, because without one nothing can be said about a missing
    // parameter. An empty result means there is no error to show.
    if (QZYVServerManager::instance()->connectedState() != QZYVServerManager::Connected)
        return QObject::tr("<disconnected>");
    const GlobalParameterMgr* mgr = doc.globalParameterManager();
    // A document without a parameter manager counts as having no error.
    return mgr && mgr->isMissingDeploymentParameter(name) ? QObject::tr("<missing>") : QString();
}

QString TLWorkspaceDocumentGlobalParameterItem::serverUrlForDisplay(const QString& url)
{
    // A server address may carry a user name and password: they never show. The rest is text in HTML.
    QUrl parsed(url, QUrl::TolerantMode);
    // Scheme and host are both required before the parsed form is used. Text such as
    // user:pw@server parses with "user" as its scheme and no host, so it must go to the fallback
    // below.
    if (parsed.isValid() && !parsed.scheme().isEmpty() && !parsed.host().isEmpty()) {
        parsed.setUserInfo(QString());
        return parsed.toString(QUrl::RemoveUserInfo).toHtmlEscaped();
    }
    QString text = url;
    // Cutting at the last @ also removes a password that contains one itself: a:b@c@server becomes
    // server. Text without an @ is kept whole. Both paths escape the result, so callers can put it
    // straight into a tooltip.
    if (const qsizetype at = text.lastIndexOf(QLatin1Char('@')); at >= 0)
        text = text.mid(at + 1);
    return text.toHtmlEscaped();
}

// Everything the row shows is computed here. refs is kept as a pointer and passed on to the member
// rows in buildChildItems(), so the object behind it must outlive this item.
TLWorkspaceDocumentGlobalParameterItem::TLWorkspaceDocumentGlobalParameterItem(
    TLDoc& doc, GlobalParameterKind kind, const QString& name, const TLWorkspaceDocumentShowResourceRefsInfo& refs,
    TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent),
      doc_(doc),
      kind_(kind),
      name_(name),
      refs_(&refs)
{
    using Icon = qzyvres::Icon;
    // A refless tree has neither the references row nor the menu entry that toggles it. Otherwise
    // the row appears when references are shown for all parameters, or when this name is in the
    // set kept for its kind.
    if (refs.refless) {
        noReferences_ = true;
    } else {
        alwaysShow_ = refs.alwaysShowParamRefs;
        showReferences_ = alwaysShow_ || refs.shownParamRefs.value(kind).contains(name);
    }
    GlobalParameterMgr* mgr = doc.globalParameterManager();
    const ui::param::def::Parameter* def = mgr ? mgr->getParameterDefinition(name) : nullptr;
    // Without a manager or a definition the rest is skipped, and text, icon and tooltip keep their
    // initial values.
    if (!mgr || !def)
        return;
    group_ = def->isGroup();
    secret_ = def->holds<ui::param::def::PasswordSettings>();

    // A throwaway form holding just this definition supplies a parameter that can take a value and
    // be formatted. p is looked up in that form, so it is used within this constructor and not
    // stored.
    ui::param::model::Form form;
    form.insertParameter(QString(), -1, *def, false);
    ui::param::model::Parameter* p = form.parameterByName(name);
    GlobalParameterMgr* valueMgr = mgr;
    // The definition comes from this document, but the value is taken from the primary document
    // when that has a parameter of the same name. A nested document thus shows the value set
    // there.
    if (TLDoc* primary = doc.parent() ? doc.parent()->primaryDocument() : nullptr)
        if (GlobalParameterMgr* pm = primary->globalParameterManager(); pm && pm->getIsParameter(name))
            valueMgr = pm;
    QString valueText;
    QString html;
    bool singleLine = true;
    if (p) {
        p->setValue(valueMgr->getParameterValue(name, TLParameterOwner::kUnpackExpanded));
        // A deployment parameter without a value of its own takes the server's: no local value.
        atDefault_ = p->isSetToDefaultValue() || (kind == kDeploymentParameter && p->value().isEmpty());
        // The generator is created after the value is set, so that text and tooltip describe the
        // current value and not the default.
        const auto gen = ui::param::model::ToolTip::createTooltipGenerator(p);
        valueText = gen->valueText();
        html = gen->html(QString(), QString());
        singleLine = gen->isSingleLine();
    }
    const QString caption = def->prompt().isEmpty() ? QString() : ui::core::makePrompt(def->prompt());

    if (kind != kDeploymentParameter) {
        if (group_) {
            // The members come from the manager's own form for this kind; the temporary form above
            // was given just the one definition.
            if (const ui::param::model::Form* query = mgr->getQuery(kind))
                if (const ui::param::model::Parameter* q = query->parameterByName(name))
                    info_.members = q->memberNames();
            // The member count follows the value, so a group of three ends in (3). A group with no
            // members, or one that is not found in the form, ends in (0) and gets the placeholder
            // child.
            text_ = valueText + QStringLiteral(" (") + QString::number(info_.members.size()) + QLatin1Char(')');
            info_.emptyGroup = info_.members.isEmpty() ? 1 : 0;
        } else if (def->showLabel() && singleLine && !caption.isEmpty()) {
            text_ = QLatin1Char('[') + name + QStringLiteral("] ") + caption + QLatin1Char(' ') + valueText;
        } else {
            text_ = QLatin1Char('[') + name + QStringLiteral("] ") + valueText;
        }
        icon_ = QZYVResourceManager::getResourceIcon(QString::fromLatin1(
            kind == kServerParameter ? Icon::kZyvCorvixParameterPurple
            : def->isHidden()        ? Icon::kUserParameter
                                     : Icon::kUserParameterPublished));
        tooltip_ = ui::core::nonWrappingHTML(ui::core::makePrompt(QObject::tr("Parameter Name")) + QLatin1Char(' ')
                                             + name + QLatin1Char(' ')
                                             + (def->isRequired() ? QObject::tr("[required]") : QObject::tr("[optional]")))
            + QStringLiteral("<br>") + (singleLine ? ui::core::nonWrappingHTML(caption + QLatin1Char(' ')) : QString())
            + html;
    } else {
        const QString err = error();
        // An error takes the place of the value just when there is no local value. With a local
        // value the row keeps showing it with the suffix, even while disconnected, and the error
        // shows in the icon and tooltip.
        const QString valuePart = atDefault_ ? (err.isEmpty() ? valueText : err) : valueText + localValueSuffix();
        text_ = ui::core::makePrompt(name) + QLatin1Char(' ') + valuePart;
        // The empty bold pair puts a tag at the very start, by which Qt recognises the tooltip as
        // rich text.
        tooltip_ = QStringLiteral("<b></b>")
            + ui::core::nonWrappingHTML(ui::core::makePrompt(QObject::tr("Deployment Parameter Name")) + QLatin1Char(' '))
            + name.toHtmlEscaped() + QStringLiteral("<br>");
        // With an error the tooltip explains its cause in place of a value: no server address
        // means a request to connect, otherwise the server on which the parameter was not found is
        // named.
        if (!err.isEmpty()) {
            icon_ = QZYVResourceManager::getResourceIcon(QString::fromLatin1(Icon::kDeploymentParameterError));
            const QString url = QZYVServerManager::instance()->getConnectedServerUrl();
            tooltip_ += url.isEmpty()
                ? ui::core::nonWrappingHTML(QObject::tr("Please connect to ZYV Corvix"))
                : ui::core::nonWrappingHTML(QObject::tr("Parameter not found on<br> %0")).arg(serverUrlForDisplay(url));
        } else {
            icon_ = QZYVResourceManager::getResourceIcon(
                QString::fromLatin1(Icon::kDeploymentParameter));
            tooltip_ += ui::core::nonWrappingHTML(
                            ui::core::makePrompt(atDefault_ ? QObject::tr("Value") : QObject::tr("Local Value"))
                            + QLatin1Char(' '))
                + html;
            const ui::param::model::Form* query = mgr->getQuery(kDeploymentParameter);
            if (!atDefault_ && p && query && query->parameterByName(name)) {
                // Beside the local value, the value the parameter has without it.
                p->setValue(p->defaultValue());
                // html was taken from p before its value was replaced, so the tooltip ends up with
                // both values. Moving the replacement further up would show the default twice.
                const auto serverGen = ui::param::model::ToolTip::createTooltipGenerator(p);
                tooltip_ += QStringLiteral("<br>")
                    + ui::core::nonWrappingHTML(ui::core::makePrompt(QObject::tr("ZYV Corvix Value")) + QLatin1Char(' '))
                    + serverGen->html(QString(), QString());
            }
        }
    }
    // A group with members lists those and not its references. This needs info_.members, so it
    // must stay after the group branch above.
    info_.showReferences = showReferences_ && info_.members.isEmpty() ? 1 : 0;
}

void TLWorkspaceDocumentGlobalParameterItem::buildChildItems()
{
    if (info_.emptyGroup)
        appendChild(std::make_unique<NoChildUserParametersItem>(
            QObject::tr("Group has no parameters"),
            QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kGenericSearch)), this));
    // Members get the same kind and the same reference settings, and a member that is itself a
    // group builds its own children in this way.
    for (const QString& member : std::as_const(info_.members))
        appendChild(std::make_unique<TLWorkspaceDocumentGlobalParameterItem>(doc_, kind_, member, *refs_, this));
    if (info_.showReferences)
        appendChild(std::make_unique<TLWorkspaceDocumentReferenceResourceItem>(
            doc_, name_, ui::param::def::guitype::ParameterResourceType::Parameter, this));
}

Qt::ItemFlags TLWorkspaceDocumentGlobalParameterItem::flags() const
{
    Qt::ItemFlags f = TLWorkspaceDocumentItem::flags() | Qt::ItemIsDragEnabled;
    // Dropping depends on having child rows, not on group_, while dragging is possible for each of
    // these rows.
    if (childCount() > 0)
        f |= Qt::ItemIsDropEnabled;
    return f;
}

bool TLWorkspaceDocumentGlobalParameterItem::autoExpanded() const
{
    // When references are shown for all parameters, rows start closed; otherwise the base class
    // decides.
    return alwaysShow_ ? false : TLWorkspaceDocumentItem::autoExpanded();
}

void TLWorkspaceDocumentGlobalParameterItem::onDoubleClicked()
{
    if (readOnly())
        return;
    const bool mainDoc = doc_.parent() && doc_.parent()->mainDocument() == static_cast<void*>(&doc_);
    // A deployment parameter is handled completely here: in the main document its local value is
    // edited, elsewhere the double click does nothing. It must not fall through to the default
    // value editor below.
    if (kind_ == kDeploymentParameter) {
        if (mainDoc) {
            DeploymentParameterLocalOverrideAction action(&doc_, name_, nullptr);
            action.onTriggered();
        }
        return;
    }
    // Groups have no value editor here, and a server parameter can be edited in the main document
    // alone.
    if (group_ || (kind_ == kServerParameter && !mainDoc))
        return;
    // The action lives on the stack without a parent and is run directly, so it is gone when the
    // method returns.
    EditUserParameterDefaultAction action(&doc_, name_, QString(), nullptr);
    action.onTriggered();
}

bool TLWorkspaceDocumentGlobalParameterItem::onCopied()
{
    // Copying does not change the document, so there is no read-only test as in onDoubleClicked().
    CopyGlobalParameterAction action(&doc_, {name_}, nullptr);
    action.activate(QAction::Trigger);
    return true;
}

// The actions belong to the menu and go with it. The editing entries need a writable document and
// a manager, and for a server parameter also the main document. The references entry stands
// outside that block, so it remains available in a read-only document.
std::unique_ptr<QMenu> TLWorkspaceDocumentGlobalParameterItem::contextMenu()
{
    auto menu = std::make_unique<QMenu>();
    const bool mainDoc = doc_.parent() && doc_.parent()->mainDocument() == static_cast<void*>(&doc_);
    GlobalParameterMgr* mgr = doc_.globalParameterManager();
    if (!readOnly() && mgr && !(kind_ == kServerParameter && !mainDoc)) {
        if (!group_ && kind_ != kDeploymentParameter) {
            auto* edit = new EditUserParameterDefaultAction(&doc_, name_, QString(), menu.get());
            // The heavier font marks the entry that a double click on the row also runs.
            QFont font = edit->font();
            font.setWeight(QFont::Weight(700));
            edit->setFont(font);
            menu->addAction(edit);
        }
        const GlobalParameterScope scope = mgr->getScope(name_);
        if (kind_ == kUserParameter && (int(scope) == 0 || int(scope) == 1)) {
            menu->addAction(new EditGlobalParametersAction(mgr, name_, menu.get()));
            menu->addSeparator();
            if (mgr->isParmFeatureTypesToRead(name_))
                menu->addAction(new EditFeatureTypesDefinitionAction(mgr->ownerDocument(), name_, menu.get()));
            TLSuperDocView* view = superView();
            // When the item has no view of its own, the one of the main window is used; if there
            // is none either, the action gets null.
            if (!view)
                if (TLMainWindow* window = TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr)
                    view = window->superView();
            menu->addAction(new ManageUserParametersAction(view, name_, menu.get()));
            menu->addSeparator();
            TLWorkspaceDocumentItem* parent = parentItem();
            auto* list = dynamic_cast<TLWorkspaceDocumentGlobalParametersItem*>(parent);
            if (list || dynamic_cast<TLWorkspaceDocumentGlobalParameterItem*>(parent)) {
                auto* up = new UserParameterMoveUpDownAction(&doc_, name_, true, menu.get());
                auto* down = new UserParameterMoveUpDownAction(&doc_, name_, false, menu.get());
                // The ends are checked just for rows directly in the list: of three rows, row 0
                // cannot go up and row 2, being 3 - 1, cannot go down. Inside a group both entries
                // stay enabled, also for the first and last member.
                if (list) {
                    if (row() == 0)
                        up->setEnabled(false);
                    if (row() == parent->childCount() - 1)
                        down->setEnabled(false);
                }
                menu->addAction(up);
                menu->addAction(down);
                menu->addSeparator();
            }
            menu->addAction(new CopyGlobalParameterAction(&doc_, {name_}, menu.get()));
            // Pasting uses this parameter as the target, so it is offered for groups alone.
            if (group_)
                menu->addAction(new PasteGlobalParameterAction(&doc_, name_, menu.get()));
            menu->addAction(new DuplicateGlobalParameterAction(&doc_, {name_}, menu.get()));
            menu->addAction(new DeleteUserParameterAction(&doc_, {name_}, menu.get()));
            // A parameter that holds no value has nothing to apply elsewhere; valueLess() decides
            // that.
            if (!valueLess())
                menu->addAction(new UserParameterApplyToAction(&doc_, name_, menu.get()));
            menu->addSeparator();
            if (mainDoc && QZYVServerManager::instance()->canCreateDeploymentParams())
                menu->addAction(userParameterCreator(menu.get()));
            menu->addAction(new ReplaceParameterAction(&doc_, kUserParameter, name_, menu.get()));
        }
        // Creating the parameter on the server is offered when it has an error and the connection
        // permits it. The workspace must have a main document, but this need not be that document,
        // unlike for the override entries below.
        if (kind_ == kDeploymentParameter && doc_.parent() && doc_.parent()->mainDocument() && !error().isEmpty()
            && QZYVServerManager::instance()->canCreateDeploymentParams()) {
            menu->addSeparator();
            menu->addAction(QZYVDeploymentParameterCreatorAction::forMenu(mgr, queryParameter(), menu.get()));
        }
        if (kind_ == kDeploymentParameter && mainDoc) {
            menu->addSeparator();
            menu->addAction(new DeploymentParameterLocalOverrideAction(&doc_, name_, menu.get()));
            // There is a local value to delete just when the parameter is not at its default, as
            // found in the constructor.
            if (!atDefault_)
                menu->addAction(new DeploymentParameterDeleteLocalOverrideAction(&doc_, name_, menu.get()));
        }
        if (kind_ == kDeploymentParameter && !noReferences_)
            menu->addAction(new ReplaceParameterAction(&doc_, kDeploymentParameter, name_, menu.get()));
    }
    if (!group_ && !noReferences_) {
        menu->addSeparator();
        auto* refs = new TLWorkspaceDocumentShowResourceRefsAction(showReferences_, name_, kind_, menu.get());
        const GlobalParameterKind kind = kind_;
        const QString name = name_;
        // The lambda captures this item, so the connection is registered as dependent on it. Name
        // and kind are captured as copies, and the values sent with the signal are ignored apart
        // from the shown state.
        addItemDependentConnection(QObject::connect(refs, &TLWorkspaceDocumentShowResourceRefsAction::showParamRefs,
                                                    refs, [this, name, kind](bool shown, const QString&,
                                                                            GlobalParameterKind) {
                                                        showParamRefs(shown, name, kind);
                                                    }));
        menu->addAction(refs);
    }
    return menu;
}

// Looks the parameter up in the manager's form, as the constructor's temporary one no longer
// exists. The result is null without a manager, without a form for this kind, or when the form
// lacks the name.
const ui::param::model::Parameter* TLWorkspaceDocumentGlobalParameterItem::queryParameter() const
{
    const GlobalParameterMgr* mgr = doc_.globalParameterManager();
    const ui::param::model::Form* query = mgr ? mgr->getQuery(kind_) : nullptr;
    return query ? query->parameterByName(name_) : nullptr;
}

// Needs a parameter manager: contextMenu() has tested for one before it calls this. The menu is
// passed on to the creator action.
QAction* TLWorkspaceDocumentGlobalParameterItem::userParameterCreator(QMenu* menu) const
{
    GlobalParameterMgr* mgr = doc_.globalParameterManager();
    QZYVDeploymentParameterCreatorAction* creator = QZYVDeploymentParameterCreatorAction::forMenu(mgr, queryParameter(), menu);
    // The new parameter is made public when the existing one has at least one owner.
    creator->setPublic(!mgr->getOwners(name_).isEmpty());
    // The replacement runs after the menu is gone: it holds the document and the name, not the item.
    TLDoc* doc = &doc_;
    const QString name = name_;
    QObject::connect(creator, &QZYVDeploymentParameterCreatorAction::replaceRequested, creator,
                     [doc, name](const QString& created) {
                         ReplaceParameterAction replace(doc, kUserParameter, name, nullptr);
                         // Both preset fields must be filled in before onTriggered(), which runs
                         // the replacement with them.
                         replace.presetReplacement = created;
                         replace.addPresetAsDeploymentParameter = true;
                         replace.onTriggered();
                     });
    return creator;
}

// Tells whether the parameter lacks a value that could be applied. An unknown parameter and a
// message count as having none.
bool TLWorkspaceDocumentGlobalParameterItem::valueLess() const
{
    const GlobalParameterMgr* mgr = doc_.globalParameterManager();
    const ui::param::def::Parameter* def = mgr ? mgr->getParameterDefinition(name_) : nullptr;
    if (!def)
        return true;
    if (def->holds<ui::param::def::MessageSettings>())
        return true;
    const auto* group = def->settingsAs<ui::param::def::GroupSettings>();
    // A group has no value when it is Plain or Collapsible, has no delimiter and is not a radio
    // parameter. A Plain group with a delimiter therefore counts as having one, as does a
    // parameter that is neither group nor message.
    return group && !group->has_delimiter() && !group->isRadioParameter()
        && (group->style() == ui::param::def::GroupStyle::Plain || group->style() == ui::param::def::GroupStyle::Collapsible);
}
