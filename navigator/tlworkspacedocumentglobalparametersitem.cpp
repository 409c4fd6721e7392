#include "tlworkspacedocumentglobalparametersitem.h"

#include "tlsuperdocview.h"

#include "tlworkspacedocumentglobalparameteritem.h"
#include "tlworkspacedocumentunreferencedparametersitem.h"

#include "actions/deploymentparameterdeletealllocaloverridesaction.h"
#include "actions/editglobalparametersaction.h"
#include "actions/manageuserparametersaction.h"
#include "actions/pasteglobalparameteraction.h"
#include "actions/qzyvdeploymentparametercreatoraction.h"
#include "actions/showallusagesaction.h"
#include "app/tlapp.h"
#include "mainwindow/tlmainwindow.h"

#include "params/modelform.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "server/qzyvservermanager.h"
#include "uicore/naturalsort.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QMenu>
#include <QObject>

TLWorkspaceDocumentGlobalParametersItem::TLWorkspaceDocumentGlobalParametersItem(
    TLDoc& doc, GlobalParameterKind kind, const TLWorkspaceDocumentShowResourceRefsInfo& refs, bool splitUnreferenced,
    TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent),
      doc_(doc),
      kind_(kind),
      split_(splitUnreferenced),
      refs_(&refs)
{
    using Icon = qzyvres::Icon;
    switch (kind) {
    case kUserParameter:
        title_ = QObject::tr("User Parameters");
        icon_ = QZYVResourceManager::getResourceIcon(QString::fromLatin1(Icon::kUserParameter));
        break;
    case kServerParameter:
        title_ = QObject::tr("ZYV Corvix Parameters");
        icon_ = QZYVResourceManager::getResourceIcon(QString::fromLatin1(Icon::kZyvCorvixParameterPurple));
        break;
    case kDeploymentParameter:
        title_ = QObject::tr("Deployment Parameters");
        icon_ = QZYVResourceManager::getResourceIcon(QString::fromLatin1(Icon::kDeploymentParameterPurple));
        break;
    }
    GlobalParameterMgr* mgr = doc.globalParameterManager();
    const ui::param::model::Form* form = mgr ? mgr->getQuery(kind) : nullptr;
    if (!form)
        return;
    for (const QString& name : form->rootParameterNames()) {
        if (!split_ || !mgr->getOwners(name).isEmpty())
            info_.referenced.append(name);
        else if (kind == kDeploymentParameter && mgr->isMissingDeploymentParameter(name)
                 && !mgr->isMissingDeploymentParameterWithLocalOverride(name))
            continue; // unused, unknown to the server and without a value here: nothing to show
        else
            info_.unreferenced.append(name);
    }
    if (kind != kUserParameter) {
        ui::core::naturalSortStringList(info_.referenced);
        ui::core::naturalSortStringList(info_.unreferenced);
    }
    info_.hasUnreferenced = info_.unreferenced.isEmpty() ? 0 : 1;
}

QStringList TLWorkspaceDocumentGlobalParametersItem::parameterNames() const
{
    return info_.referenced + info_.unreferenced;
}

void TLWorkspaceDocumentGlobalParametersItem::buildChildItems()
{
    for (const QString& name : std::as_const(info_.referenced))
        appendChild(std::make_unique<TLWorkspaceDocumentGlobalParameterItem>(doc_, kind_, name, *refs_, this));
    if (info_.hasUnreferenced)
        appendChild(std::make_unique<UnreferencedParametersItem>(doc_, kind_, info_.unreferenced, icon_, this));
}

Qt::ItemFlags TLWorkspaceDocumentGlobalParametersItem::flags() const
{
    Qt::ItemFlags f = TLWorkspaceDocumentItem::flags();
    if (kind_ == kUserParameter)
        f |= Qt::ItemIsDropEnabled;
    return f;
}

QString TLWorkspaceDocumentGlobalParametersItem::displaySuffix() const
{
    if (kind_ == kServerParameter)
        return QString();
    const int n = int(info_.referenced.size() + info_.unreferenced.size());
    return n > 0 ? QStringLiteral(" (%0)").arg(n) : QString();
}

QStringList TLWorkspaceDocumentGlobalParametersItem::errors() const
{
    QStringList result;
    if (kind_ != kDeploymentParameter)
        return result;
    for (const QString& name : info_.referenced) {
        const QString error = TLWorkspaceDocumentGlobalParameterItem::deploymentError(doc_, name);
        if (!error.isEmpty())
            result.append(error);
    }
    return result;
}

QString TLWorkspaceDocumentGlobalParametersItem::tooltip() const
{
    if (kind_ == kDeploymentParameter) {
        const QStringList errs = errors();
        if (!errs.isEmpty())
            return QObject::tr("%0 Deployment Parameters in this workspace are invalid").arg(errs.size());
    }
    return TLWorkspaceDocumentItem::tooltip();
}

QIcon TLWorkspaceDocumentGlobalParametersItem::decoration() const
{
    using Icon = qzyvres::Icon;
    if (kind_ == kDeploymentParameter)
        return QZYVResourceManager::getResourceIcon(
            QString::fromLatin1(errors().isEmpty() ? Icon::kDeploymentParameter : Icon::kDeploymentParameterError));
    if (kind_ == kServerParameter)
        return QZYVResourceManager::getResourceIcon(QString::fromLatin1(Icon::kZyvCorvixParameter));
    return icon_;
}

QList<TLWorkspaceDocumentGlobalParameterItem*>
TLWorkspaceDocumentGlobalParametersItem::parameterItems(const TLWorkspaceDocumentItem* from) const
{
    if (!from)
        from = this;
    QList<TLWorkspaceDocumentGlobalParameterItem*> items;
    const int count = from->childCount();
    for (int i = 0; i < count; ++i) {
        TLWorkspaceDocumentItem* child = from->childItem(i);
        if (auto* p = dynamic_cast<TLWorkspaceDocumentGlobalParameterItem*>(child))
            items.append(p);
        else if (dynamic_cast<UnreferencedParametersItem*>(child))
            items.append(parameterItems(child));
    }
    return items;
}

std::unique_ptr<QMenu> TLWorkspaceDocumentGlobalParametersItem::contextMenu()
{
    auto menu = std::make_unique<QMenu>();
    const bool mainDoc = doc_.parent() && doc_.parent()->mainDocument() == static_cast<void*>(&doc_);
    if (!readOnly() && kind_ == kDeploymentParameter && mainDoc) {
        if (QZYVServerManager::instance()->canCreateDeploymentParams()) {
            menu->addAction(QZYVDeploymentParameterCreatorAction::forMenu(doc_.globalParameterManager(), nullptr, menu.get()));
            menu->addSeparator();
        }
        QList<QString> local;
        for (const TLWorkspaceDocumentGlobalParameterItem* item : parameterItems())
            if (!item->isSetToDefaultValue())
                local.append(item->paramName());
        if (!local.isEmpty())
            menu->addAction(new DeploymentParameterDeleteAllLocalOverridesAction(&doc_, local, menu.get()));
    }
    if (!readOnly() && kind_ == kUserParameter) {
        TLSuperDocView* view = superView();
        if (!view)
            if (TLMainWindow* window = TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr)
                view = window->superView();
        menu->addAction(new ManageUserParametersAction(view, menu.get()));
        menu->addSeparator();
        menu->addAction(new EditGlobalParametersAction(doc_.globalParameterManager(), QString(), menu.get()));
        menu->addSeparator();
        menu->addAction(new PasteGlobalParameterAction(&doc_, QString(), menu.get()));
    }
    menu->addAction(new ShowAllUsagesAction(menu.get()));
    return menu;
}
