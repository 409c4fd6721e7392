// The callback's publishing side: what the server client asks about the workspace it publishes, and the
// copy of the workspace it uploads.
#include "app/trellancallback.h"

#include "app/tlapp.h"
#include "catalogue/formatutil.h"
#include "catalogue/transformercfg.h"
#include "params/qzyvpackagemanager.h"
#include "server/qzyvserverresourcemanager.h"
#include "toolkit/tempfiles.h"
#include "toolkit/throwable.h"
#include "toolkit/zyvhome.h"
#include "uicore/localizer.h"
#include "uicore/displaytext.h"
#include "params/modelform.h"
#include "params/choicesettings.h"
#include "params/defparameter.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspacesaver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

const QString kDestinationParameter = QStringLiteral("DESTINATION");

} // namespace

// The active document is used when the application reports one ready, otherwise the super document
// this callback was made with; the two functions below choose in the same way. Without a main
// document the answer is false, as it is for a value that differs from "QUARN" even only in case.
bool TrellanCallback::quarnReprojection()
{
    TLSuperDoc* doc = app_->isDocumentReady() ? app_->activeDocument() : superDoc_;
    TLMainDoc* main = doc ? doc->mainDocument() : nullptr;
    return main
        && main->getParameterValue(QStringLiteral("ZYV_REPROJECTION_ENGINE"), TLParameterOwner::kUnpackDecoded)
               == QLatin1String("QUARN");
}

QString TrellanCallback::quarnisCompatibility()
{
    TLSuperDoc* doc = app_->isDocumentReady() ? app_->activeDocument() : superDoc_;
    TLMainDoc* main = doc ? doc->mainDocument() : nullptr;
    return main ? main->getParameterValue(QStringLiteral("QUARNIS_COMPATIBILITY"), TLParameterOwner::kUnpackDecoded)
                : QString();
}

QString TrellanCallback::getPythonDisplayVersion()
{
    TLSuperDoc* doc = app_->isDocumentReady() ? app_->activeDocument() : superDoc_;
    TLMainDoc* main = doc ? doc->mainDocument() : nullptr;
    const QString name = QStringLiteral("PYTHON_COMPATIBILITY");
    const ui::param::def::Parameter* definition = main ? main->getParameterDefinition(name) : nullptr;
    // Checked before the value is read: main can be null here, and a null definition covers that
    // case too, so the lines below may use main freely.
    if (!definition || !definition->choiceSettings())
        return QString();
    const QString current = main->getParameterValue(name, TLParameterOwner::kUnpackDecoded);
    // The current setting is compared with the stored value of a choice, not with its display
    // text, and the first match wins. Only the text that is returned gets translated, so the
    // comparison does not depend on the user's language.
    for (const ui::param::def::ChoiceElement& choice : definition->choiceSettings()->choiceList())
        if (choice.value() == current)
            return ui::core::Localizer::localize(choice.display(), QString());
    return QString();
}

TrellanCallback::FileParameters TrellanCallback::fileParameters()
{
    FileParameters files;
    TLMainDoc* main = superDoc_ ? superDoc_->mainDocument() : nullptr;
    GlobalParameterMgr* parameters = main ? main->getGlobalParameterMgr() : nullptr;
    const ui::param::model::Form* users = parameters ? parameters->getQuery(kUserParameter) : nullptr;
    if (!users)
        return files;
    ui::param::def::walkParameters(users->definition().parameters(), [&](const ui::param::def::Parameter& p) {
        if (p.isHidden())
            return;
        const FileParameter item{p.name(), ui::core::noPrompt(p.prompt())};
        // The input test comes first, so a parameter that passes both tests is listed as an input
        // only, and one that passes neither is left out.
        if (TLSuperDoc::isInputFilePathParameter(p))
            files.inputs.append(item);
        else if (TLSuperDoc::isOutputFilePathParameter(p))
            files.outputs.append(item);
    });
    return files;
}

QStringList TrellanCallback::referencedDeploymentParams()
{
    return superDoc_ ? superDoc_->referencedDeploymentParams() : QStringList();
}

TrellanCallback::TransformerDetails TrellanCallback::transformerDetails()
{
    TransformerDetails details;
    if (!superDoc_)
        return details;
    // Each document once, however many nodes embed it.
    QSet<const TLDoc*> visited;
    // A work list replaces recursion: documents are taken from the front, and embedded ones found
    // on the way are put back at the front.
    QList<TLDoc*> pending = superDoc_->documents();
    while (!pending.isEmpty()) {
        TLDoc* doc = pending.takeFirst();
        // The check is made when a document is taken, not when it is queued, so the same document
        // may wait in the list several times and is still walked once. This also ends the loop if
        // documents embed each other.
        if (!doc || visited.contains(doc))
            continue;
        visited.insert(doc);
        for (TLTransformerNode* node : doc->transformerNodes()) {
            const TransformerCfg* cfg = node ? node->transformerCfg() : nullptr;
            if (!cfg)
                continue;
            switch (cfg->transformerType()) {
            case TransformerCfg::EmbeddedTransformer:
                // An embedded transformer adds no name of its own; its document is walked instead,
                // right after the current one. If a document embeds A and then B, the list begins
                // B, A, so B is walked first.
                if (TLSubDoc* sub = node->subDocument())
                    pending.prepend(sub);
                break;
            case TransformerCfg::LinkedTransformer:
                // Linked transformers go into this list only, not into names. Nothing removes
                // duplicates: three nodes of one linked transformer give three equal entries.
                details.linked.append({cfg->getTypeName(), cfg->getFilePath()});
                break;
            default:
                details.names.append(cfg->getTypeName());
                break;
            }
        }
    }
    return details;
}

TrellanCallback::FormatDetails TrellanCallback::formatDetails()
{
    FormatDetails details;
    TLMainDoc* main = superDoc_ ? superDoc_->mainDocument() : nullptr;
    if (!main)
        return details;
    // absolutePath() drops the last part of the path, so a home of "/opt/zyv" becomes
    // "/opt/zyv/datasources" and then "/opt/zyv" again, now in the absolute form that the paths of
    // the format files are compared in.
    const QString installation = QFileInfo(vxk::zyvHome() + QStringLiteral("/datasources")).absolutePath();
    // Serves readers and writers alike; only the target list differs. The format is listed
    // whatever its definition says, and formats used twice are listed twice. A format whose
    // information names no file is never counted as custom.
    const auto add = [&](const QString& keyword, QStringList& list) {
        const QString format = main->keywordFormat(keyword);
        list.append(format);
        const QHash<QString, QString> info = ui::param::model::FormatUtil::instance().formatInfo(format);
        const QString file = info.value(QStringLiteral("ZDS_FILE"));
        if (!file.isEmpty() && !QFileInfo(file).absolutePath().startsWith(installation))
            details.custom.append({format, info.value(QStringLiteral("FORMAT_LONG_NAME")), file});
    };
    for (const QString& keyword : main->readers())
        add(keyword, details.readers);
    for (const QString& keyword : main->writers())
        add(keyword, details.writers);
    return details;
}

void TrellanCallback::loadPackagesFromWorkspace()
{
    QList<QZYVServerWizardPackagesBackend::Package> packages;
    if (superDoc_)
        for (const zyv::internal::_v0::pkg::PackageInfo& info : superDoc_->referencedPackages())
            packages.append({info.packageName(), info.version, info.title});
    // Also reached without a super document, in which case the backend is handed an empty list.
    packagesBackend_.setPackages(packages);
}

QZYVServerResourceManager& TrellanCallback::resourceManager()
{
    return *QZYVServerResourceManager::instance();
}

// The open workspace itself is changed, written to the new file by the saver, and then changed
// back by the Restore object. That object is declared before the saver, so it is destroyed after
// it and the old values return only once the saver is gone. A new temporary change needs both a
// record in Restore and a step in its destructor.
bool TrellanCallback::saveWorkspaceForPublishing(const QList<QString>& properties, const QString& firstName,
                                                 const QString& fileName, QString& path)
{
    path.clear();
    if (!superDoc_)
        return false;
    // The changes made for the copy, each put back when the call ends, also when it fails or throws.
    struct Restore
    {
        TLMainDoc* main = nullptr;
        bool destinationChanged = false;
        QString destination;
        DatasetMgr* dvDataset = nullptr;
        QString featureTypesToRead;
        bool resourcesApplied = false;
        QList<std::pair<GlobalParameterMgr*, std::pair<QString, QString>>> localValues;
        // Runs on every way out of the function, early returns included, so each step first checks
        // that its change was really begun.
        ~Restore()
        {
            // A flag is kept because the old destination may itself be empty, and an empty text
            // could not tell that from a destination that was never changed.
            if (main && destinationChanged)
                main->setParameterValue(kDestinationParameter, destination, false);
            // An empty old value is the same as what the copy was given, so there is nothing to
            // put back.
            if (dvDataset && !featureTypesToRead.isEmpty())
                dvDataset->setParameterValue(DatasetMgr::kParmNameFeatureTypesToRead, featureTypesToRead, false);
            if (resourcesApplied)
                QZYVServerResourceManager::instance()->revert();
            for (const auto& [manager, value] : localValues)
                manager->setDeploymentParameterOverride(value.first, value.second);
        }
    } restore;

    if (TLMainDoc* main = superDoc_->mainDocument()) {
        restore.main = main;
        if (main->hasParameter(kDestinationParameter)) {
            restore.destination = main->getParameterValue(kDestinationParameter, TLParameterOwner::kUnpackDecoded);
            // Old value and flag are recorded before the parameter is written, so that a throw
            // during the write still leads to its being put back.
            restore.destinationChanged = true;
            main->setParameterValue(kDestinationParameter, QStringLiteral("NONE"), false);
        }
        const QString keyword = main->getDataVirtualizationReaderKeyword();
        if (main->isDataVirtualizationWorkspace() && !keyword.isEmpty())
            if (DatasetMgr* dataset = main->datasetMgr(keyword)) {
                restore.dvDataset = dataset;
                restore.featureTypesToRead = dataset->getParameterValue(DatasetMgr::kParmNameFeatureTypesToRead);
                dataset->setParameterValue(DatasetMgr::kParmNameFeatureTypesToRead, QString(), false);
            }
    }
    const QHash<QString, QString> resources = QZYVServerResourceManager::instance()->apply();
    // Set only after apply() has returned: if apply() throws, revert() is not called. The map it
    // returned is needed again below, for the server parameters.
    restore.resourcesApplied = true;
    // Local deployment values are the user's own: they never reach the published copy.
    for (TLDoc* doc : superDoc_->documents()) {
        GlobalParameterMgr* manager = doc ? doc->getGlobalParameterMgr() : nullptr;
        if (!manager)
            continue;
        for (const QString& name : manager->getParameters(kDeploymentParameter)) {
            const QString local = manager->getParameterValue(name);
            if (local.isEmpty())
                continue;
            // Recorded first, then cleared. A local value "x" is stored with its manager and name,
            // replaced by an empty override while the file is written, and set as the override
            // again at the end. Empty values are skipped above, as they hold nothing to take out.
            restore.localValues.append({manager, {name, local}});
            manager->setDeploymentParameterOverride(name, QString());
        }
    }

    // What the publish was asked for stays with the workspace, for publishing it again.
    if (TLMainDoc* main = superDoc_->mainDocument()) {
        // These four settings are not recorded in restore, so they also stay when a later step
        // fails. They are set before the save so that the copy is written from a workspace that
        // already holds them.
        ServerParameterMgr* server = main->serverParameterMgr();
        server->setProperties(properties);
        server->setFirstName(firstName);
        server->setSecondName(fileName);
        server->setResourcePaths(resources);
    }

    // A folder readable by the user only, removed when the program ends.
    QString folder;
    try {
        folder = vxk::tempDir(QString(), QStringLiteral("tl_publish_XXXXXX"));
    } catch (const vxk::Throwable& e) {
        // A folder that cannot be made is logged without a message box. The caller sees false and
        // an empty path, and the workspace is still put back.
        app_->logError(e.message());
        return false;
    }
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Registered before the save, so the folder is also removed at exit when saving fails.
    app_->addTempDirsToRemove({folder});
    // Only the last part of fileName is used, so "a/b.ext" is written as "b.ext" directly in the
    // new folder.
    const QString target = QDir(folder).filePath(QFileInfo(fileName).fileName());
    WorkspaceSaver saver(superDoc_, target, true, QString());
    if (!saver.save(true)) {
        qzyvmessagebox_optargs::ShowError options;
        options.informativeText =
            QObject::tr("Error Detail: %0. <br><br>Failure to save the workspace for publishing indicates saving the "
                        "workspace will also fail.  To avoid data loss, please check disk space and network "
                        "connectivity and try save the workspace.")
                .replace(QLatin1String("%0"), saver.errorString());
        options.title = QObject::tr("File Save Error");
        QZYVMessageBox::showError(app_->getMainParent(),
                                  QObject::tr("Failed to save workspace to file %0.  Please check disk space and "
                                              "network connectivity. ")
                                      .replace(QLatin1String("%0"), target),
                                  options);
        return false;
    }
    // Set only now, so a path that is not empty means the file was saved.
    path = target;
    return true;
}
