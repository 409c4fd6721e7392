// The model's questions about components the workspace uses but the program lacks, forwarded to the
// application's remote-component services (the online component catalogue and the package store).
#include "document/documentcontroller.h"

#include "app/tlapp.h"
#include "catalogue/transformercfg.h"

const TransformerCfg* DocumentController::loadRemoteTransformer(const QString& name, int version)
{
    return TLApp::instance_ ? TLApp::instance_->loadRemoteTransformer(name, version, false) : nullptr;
}

bool DocumentController::isRemoteTransformer(const TransformerCfg* cfg) const
{
    return cfg && cfg->isRemote();
}

bool DocumentController::downloadAndInstallPackage(const QString& name, const QString& version, QString& error)
{
    if (TLApp::instance_)
        return TLApp::instance_->downloadAndInstallPackage(name, version, error);
    error = tr("Package %1 (version: %2) cannot be installed without the application.").arg(name, version);
    return false;
}
