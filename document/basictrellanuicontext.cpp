/*
 * Answers a parameter dialog's questions from one parameter manager and from the documents reached
 * through it. Parameter lists and creation go straight to the manager, while logging, the caching
 * setting and the MCP check climb from the manager to its owner document and on to the super
 * document. Each link in that chain may be missing, and the methods then return an empty, false or
 * null answer, or drop the message.
 */
#include "document/basictrellanuicontext.h"

#include "document/qzyvdeploymentparametercreatordialog.h"
#include "params/defform.h"
#include "params/defparameter.h"
#include "params/modelform.h"
#include "prompter/mcp.h"
#include "prompter/qzyvuserparamdefinitiondlg.h"
#include "uicore/naturalsort.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"

#include <QRegularExpression>

BasicTrellanUIContext::BasicTrellanUIContext(const QString& helpContext, const GlobalParameterMgr* manager)
    : supportedValueTypes(manager ? 5 : 1), manager_(manager), helpContext_(helpContext)
{ }

bool BasicTrellanUIContext::promptParameterCreation(QWidget* parent, ui::param::def::Parameter& parameter,
                                                    const QList<QString>& takenNames) const
{
    return createUserParameter(manager_, parent, parameter, takenNames, {}, *this);
}

// Works on the caller's parameter in place: a refused name is replaced first, then the dialog
// edits the result, and its definition is copied back only on acceptance.
bool BasicTrellanUIContext::createUserParameter(const GlobalParameterMgr* manager, QWidget* parent,
                                                ui::param::def::Parameter& parameter, const QList<QString>& takenNames,
                                                const QSet<QString>& moreInvalid,
                                                const ui::param::def::IUIContext& context)
{
    if (!manager)
        return false;
    ui::param::def::clearDynamicProperties(parameter);
    const QSet<QString> invalid =
        manager->getInvalidNames(QSet<QString>(takenNames.cbegin(), takenNames.cend())) | moreInvalid;
    // The manager's check says whether the name may be used; a name it refuses is made unique.
    QString name = parameter.name();
    // A name the manager accepts is kept as it is, even if it has characters the replacement below
    // would change.
    if (!manager->validateName(name, invalid)) {
        QString base = name;
        // For example, "2 rate%" becomes "2_rate_" and then "Parameter_2_rate_", since a leading
        // digit or an empty name gets the prefix.
        base.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
        if (base.isEmpty() || base.front().isDigit())
            base.prepend(QStringLiteral("Parameter_"));
        name = base;
        // Numbering starts at 2 and always extends the base, giving "rate_2", then "rate_3", not
        // "rate_2_3". The base has no percent sign left by now, so it cannot disturb the second
        // arg().
        for (int n = 2; !manager->validateName(name, invalid); ++n)
            name = QStringLiteral("%1_%2").arg(base).arg(n);
        parameter.setName(name);
    }
    // The dialog gets the same refused names, so a name typed by the user can be held to the same
    // set.
    QZYVUserParamDefinitionDlg dialog(parent, parameter, invalid, context);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    parameter = dialog.getDefinition();
    return true;
}

bool BasicTrellanUIContext::createDeploymentParameter(QWidget* parent, ui::param::def::Parameter& parameter) const
{
    return createDeploymentParameter(manager_, parent, parameter);
}

bool BasicTrellanUIContext::createDeploymentParameter(const GlobalParameterMgr* manager, QWidget* parent,
                                                      ui::param::def::Parameter& parameter)
{
    if (!manager)
        return false;
    QZYVDeploymentParameterCreatorDialog dialog(manager, parameter, false, parent);
    if (dialog.exec() != 1)
        return false;
    parameter = dialog.createdParam();
    return true;
}

bool BasicTrellanUIContext::hasMcpWriter() const
{
    const TLSuperDoc* superDoc = superDocument();
    const TLMainDoc* main = superDoc ? superDoc->mainDocument() : nullptr;
    if (!main || !main->recordNodeMgr())
        return false;
    // One matching writer settles the answer, so the search stops there.
    for (const TLRecordNode* node : main->recordNodeMgr()->getList())
        if (!node->isSourceNode() && ui::prompter::mcp::isMcpFormat(node->format()))
            return true;
    return false;
}

// The form stays the manager's; callers must not delete it. Null means no manager or no
// user-parameter query.
const ui::param::def::Form* BasicTrellanUIContext::getUserParameters() const
{
    if (!manager_)
        return nullptr;
    const ui::param::model::Form* query = manager_->getQuery(kUserParameter);
    return query ? &query->definition() : nullptr;
}

QStringList BasicTrellanUIContext::getDeploymentParameters() const
{
    if (!manager_)
        return {};
    QStringList names = manager_->getParameters(kDeploymentParameter);
    // Natural order puts "p2" before "p10", which a plain string sort would reverse.
    ui::core::naturalSortStringList(names);
    return names;
}

// Gives 0 whatever the parameter name, unlike the overload without arguments, which returns
// supportedValueTypes.
unsigned BasicTrellanUIContext::getSupportedValueTypes(const QString&) const
{
    return 0;
}

TLSuperDoc* BasicTrellanUIContext::superDocument() const
{
    if (!manager_ || !manager_->ownerDocument())
        return nullptr;
    return manager_->ownerDocument()->parent();
}

void BasicTrellanUIContext::logMessage(const QString& message, LogLevel level) const
{
    // The level is converted by its numeric value, so the two enumerations must keep matching
    // numbers.
    if (TLSuperDoc* superDoc = superDocument())
        if (TLSuperDocDelegate* delegate = superDoc->delegate())
            delegate->logMessage(message, ui::core::LogLevel::Level(level));
}

bool BasicTrellanUIContext::getDataCachingEnabled() const
{
    const TLSuperDoc* superDoc = superDocument();
    return superDoc && superDoc->isDataCachingEnabled();
}
