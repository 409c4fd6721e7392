/*
 * Turns one parameter into a finished row when the item is constructed: it reads the raw value to
 * find a link, chooses the definition that governs the display, and stores text, tooltip and icon.
 * The commands work differently: they ask the owner again for the current link, so double-click
 * and the context menu follow the link as it is at that moment, while the stored text stays as
 * built. The owner is held as a plain pointer and must outlive the item.
 */
#include "tlworkspacedocumentparameteritem.h"

#include "tlsuperdocview.h"

#include "actions/editfeaturetypesdefinitionaction.h"
#include "actions/editparameteraction.h"
#include "actions/modifyfeaturetypelistaction.h"
#include "actions/createuserparameteraction.h"
#include "actions/edituserparameterdefaultaction.h"
#include "actions/linktoparameteraction.h"
#include "actions/manageuserparametersaction.h"
#include "actions/unlinkparameteraction.h"
#include "app/tlapp.h"
#include "mainwindow/tlmainwindow.h"

#include "params/defparameter.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "params/modeltooltip.h"
#include "params/parametersettings.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "uicore/displaytext.h"
#include "uicore/parsabletext.h"
#include "uicore/textutil.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/headermgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlnode.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlparameterowner.h"

#include <QDateTime>
#include <QFont>
#include <QLocale>
#include <QMenu>
#include <QTextDocument>

namespace {

// Accepts null, so the caller can test an own and a linked definition without checking either
// first.
bool navParameterIsSecret(const ui::param::def::Parameter* def)
{
    return def && def->holds<ui::param::def::PasswordSettings>();
}

} // namespace

QString TLWorkspaceDocumentParameterItem::specialValue(const QString& name, const QString& value)
{
    // A date that does not parse as ISO is shown as written rather than as an empty string.
    if (name == QLatin1String("LAST_SAVE_DATE")) {
        const QDateTime date = QDateTime::fromString(value, Qt::ISODate);
        return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : value;
    }
    if (name == QLatin1String("TEST_LIST") && !value.isEmpty()) {
        // The list holds pairs, so two parts are a single pair, shown as "first->second", and six
        // parts read as 3 output ports. A list with fewer than two parts falls through to the
        // value as written.
        const QStringList parts = ui::core::sdfStringToList(value, ',');
        if (parts.size() == 2) {
            // Each part is decoded twice, and pairs of double quotes left in the first part are
            // dropped, so an empty quoted string there shows nothing before the arrow.
            QString first = ui::core::zyvParsableTextDecode(ui::core::zyvParsableTextDecode(parts[0]));
            first.remove(QStringLiteral("\"\""));
            return first + QStringLiteral("->")
                + ui::core::zyvParsableTextDecode(ui::core::zyvParsableTextDecode(parts[1]));
        }
        if (parts.size() > 2)
            return QObject::tr("%0 Output Ports Defined").arg(parts.size() / 2);
        return value;
    }
    if (name == QLatin1String("TABLE_DEF") || name == QLatin1String("QUERY_DEF"))
        return ui::core::zyvParsableTextDecode(value);
    return value;
}

TLWorkspaceDocumentParameterItem::TLWorkspaceDocumentParameterItem(TLParameterOwner* owner, const QString& name,
                                                                   const QString& iconPath,
                                                                   TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent),
      owner_(owner),
      name_(name)
{
    GlobalParameterMgr* mgr = owner->parameterManager();
    // The raw form is tested for a reference to a user parameter; the value to display is read
    // separately in its expanded form.
    const QString raw = owner->getParameterValue(name, TLParameterOwner::kUnpackRaw);
    const ui::param::def::Parameter* def = owner->getParameterDefinition(name);
    const ui::param::def::Parameter* linkedDef = nullptr;
    QString linked;
    // When the owner is itself the parameter manager, linkedDef stays null and the row shows the
    // owner's own value without link text, though the name in linked still affects the icon below.
    if (mgr && mgr->getIsParameterReference(raw, &linked) && mgr != owner)
        linkedDef = mgr->getParameterDefinition(linked);
    // Either definition is enough to make the row secret, since an ordinary parameter linked to a
    // password would otherwise display the password's value.
    secret_ = navParameterIsSecret(def) || navParameterIsSecret(linkedDef);

    if (def) {
        QString value = specialValue(name, owner->getParameterValue(name, TLParameterOwner::kUnpackExpanded));
        const QString prompt = def->prompt().isEmpty() ? name : def->prompt();
        QString linkText;
        const ui::param::def::Parameter* shown = def;
        // A linked row shows the user parameter's value and is formatted by that parameter's
        // definition, but keeps the prompt of the owner's parameter.
        if (linkedDef) {
            value = mgr->getParameterValue(linked, TLParameterOwner::kUnpackExpanded);
            linkText = QObject::tr("(Linked to '%1')").arg(linked);
            shown = linkedDef;
        }
        QString body;
        bool promptPrefix = false;
        const auto* group = shown->settingsAs<ui::param::def::GroupSettings>();
        // This test must stay first: it overwrites the value read above with the mask before text
        // or tooltip is made from it. The later branches would format the real value.
        if (secret_) {
            value = ui::param::model::ToolTip::kPasswordMask;
            if (!linkText.isEmpty())
                value += QLatin1Char(' ') + linkText;
            body = value;
            promptPrefix = true;
        } else if (group && !group->isRadioParameter()) {
            // The comparison ignores case, so "YES" and "yes" both show Yes; everything else, an
            // empty value included, shows No.
            value = value.toLower() == QLatin1String("yes") ? QObject::tr("Yes") : QObject::tr("No");
            body = value;
            promptPrefix = true;
        } else if (value == ui::param::model::Form::kInactiveValue) {
            value = QObject::tr("<Unused>");
            body = value;
            promptPrefix = true;
        } else {
            // A temporary form with this single parameter lets the tooltip generator format the
            // value by its type. The model parameter is looked up in that form, so it must not be
            // used outside this block.
            ui::param::model::Form form;
            form.insertParameter(QString(), -1, *shown, false);
            if (ui::param::model::Parameter* p = form.parameterByName(shown->name())) {
                p->setValue(value);
                const auto gen = ui::param::model::ToolTip::createTooltipGenerator(p);
                value = gen->valueText();
                body = gen->html(QString(), QString());
                promptPrefix = gen->isSingleLine();
            }
            // The link text is added to the row text alone; body was taken before, so the tooltip
            // does not carry it.
            if (!linkText.isEmpty())
                value += QLatin1Char(' ') + linkText;
        }
        const QString p = ui::core::makePrompt(prompt) + QLatin1Char(' ');
        text_ = p + value;
        // The generator returns HTML, and the document reduces it to plain text for the tooltip. A
        // multi-line value goes without the prompt.
        QTextDocument html;
        html.setHtml(body);
        tooltip_ = (promptPrefix ? p : QString()) + html.toPlainText();
    }

    // The header has no parameter definition, so the block above left the text empty. The row
    // gives the number of lines, and the tooltip holds the lines themselves.
    if (!def && name == TLMainDoc::kHeaderParameterName && dynamic_cast<TLMainDoc*>(owner)) {
        const QStringList lines = static_cast<TLMainDoc*>(owner)->headerMgr()->lines();
        text_ = QObject::tr("Workspace Header") + QStringLiteral(": ")
            + (lines.isEmpty() ? QObject::tr("<Empty>") : QObject::tr("%n line(s)", nullptr, int(lines.size())));
        tooltip_ = lines.join(QLatin1Char('\n'));
    }

    // The link icon needs a user parameter that still exists. A reference to a missing one gets
    // the ordinary icon, as an unlinked parameter does.
    if (!linked.isEmpty() && mgr && mgr->getIsParameter(linked)) {
        const ui::param::def::Parameter* user = mgr->getParameterDefinition(linked);
        icon_ = QZYVResourceManager::getResourceIcon(QString::fromLatin1(
            user && user->isHidden() ? qzyvres::Icon::kUserParameter : qzyvres::Icon::kUserParameterPublished));
    } else {
        icon_ = QZYVResourceManager::getResourceIcon(iconPath.isEmpty() ? QString::fromLatin1(qzyvres::Icon::kParameter)
                                                                        : iconPath);
    }
}

bool TLWorkspaceDocumentParameterItem::isFeatureTypesToRead() const
{
    // A dataset names its list of feature types to read after its keyword ("<KEYWORD>_FEATURE_TYPES").
    if (const auto* dataset = dynamic_cast<const DatasetMgr*>(owner_))
        return name_ == dataset->getFeatureTypesToReadParameterName();
    return name_ == QLatin1String("FEATURE_TYPES");
}

QString TLWorkspaceDocumentParameterItem::linkedName() const
{
    // Read from the owner on each call, not remembered from construction, because linking and
    // unlinking change the raw value.
    GlobalParameterMgr* mgr = owner_->parameterManager();
    QString linked;
    if (mgr && mgr->getIsParameterReference(owner_->getParameterValue(name_, TLParameterOwner::kUnpackRaw), &linked))
        return linked;
    return QString();
}

void TLWorkspaceDocumentParameterItem::onDoubleClicked()
{
    if (readOnly())
        return;
    TLDoc* doc = owner_->ownerDocument();
    const QString linked = linkedName();
    if (!linked.isEmpty()) {
        // For a linked row the edit goes to the user parameter's default, as the raw value here is
        // just a reference. The action lives on the stack and is run directly, so it needs no
        // parent.
        EditUserParameterDefaultAction action(doc, linked, name_, nullptr);
        action.onTriggered();
    } else {
        EditParameterAction action(doc, owner_, name_, nullptr);
        action.onTriggered();
    }
}

std::unique_ptr<QMenu> TLWorkspaceDocumentParameterItem::contextMenu()
{
    if (readOnly())
        return nullptr;
    auto menu = std::make_unique<QMenu>();
    TLDoc* doc = owner_->ownerDocument();
    const QString linked = linkedName();
    // The bold entry marks what a double-click does: the linked default when there is a link, else
    // the plain edit.
    QAction* bold = nullptr;
    if (!linked.isEmpty()) {
        auto* edit = new EditUserParameterDefaultAction(doc, linked, name_, menu.get());
        edit->setText(QObject::tr("Ed&it Linked Parameter Default Value"));
        menu->addAction(edit);
        bold = edit;
    }
    const bool itself = owner_->editsParameterItself(name_);
    auto* edit = new EditParameterAction(doc, owner_, name_, menu.get());
    // The entry stays visible but disabled when the owner does not edit this parameter itself and
    // is not a node.
    if (!itself && !dynamic_cast<TLNode*>(owner_))
        edit->setEnabled(false);
    menu->addAction(edit);
    if (!bold)
        bold = edit;
    QFont font = bold->font();
    font.setWeight(QFont::Weight(700));
    bold->setFont(font);

    const bool linkable = itself && owner_->canLinkToUserParameter(name_);
    // Creating a user parameter is offered only while there is no link, whereas linking to an
    // existing one, further down, is also offered on a linked row and so allows a change of
    // target.
    if (linkable && linked.isEmpty())
        menu->addAction(new CreateUserParameterAction(doc, owner_, name_, menu.get()));
    if (!linked.isEmpty()) {
        // A custom transformer whose looping is blocked keeps its loop parameters linked.
        auto* sub = dynamic_cast<TLSubDoc*>(owner_);
        const bool loopParameter =
            linked == QLatin1String("MAX_LOOP_ITERATIONS") || linked == QLatin1String("ITERATION_COUNT_ATTR");
        // Unlink is withheld only when all three conditions hold: the owner is a custom
        // transformer, the link is to one of the two loop parameters, and looping is blocked.
        if (!(sub && loopParameter
              && sub->getParameterValue(QStringLiteral("BLOCKED_LOOPING"), TLParameterOwner::kUnpackDecoded).toLower()
                  == QLatin1String("yes")))
            menu->addAction(new UnlinkParameterAction(doc, owner_, name_, menu.get()));
    }
    if (linkable)
        menu->addAction(new LinkToParameterAction(doc, owner_, name_, menu.get()));
    if (!linked.isEmpty()) {
        menu->addSeparator();
        GlobalParameterMgr* mgr = owner_->parameterManager();
        if (mgr && mgr->isParmFeatureTypesToRead(linked))
            menu->addAction(new EditFeatureTypesDefinitionAction(doc, linked, menu.get()));
        TLSuperDocView* view = superView();
        // An item without a view of its own falls back to the main window's; the view can still be
        // null when there is no application or window.
        if (!view)
            if (TLMainWindow* window = TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr)
                view = window->superView();
        menu->addAction(new ManageUserParametersAction(view, linked, menu.get()));
    } else if (isFeatureTypesToRead()) {
        // Reached only without a link, since a linked list is edited through its user parameter
        // above.
        menu->addAction(new ModifyFeatureTypeListAction(doc, owner_, name_, menu.get()));
    }
    return menu;
}
