/*
 * Answers the gallery's questions about three sources and carries out the changes it asks for. The
 * local catalogue is reached through galleryCatalogue, the open workspace through activeSuperDoc,
 * and the Pellox catalogue through the RemoteTransformerManager and Cache singletons. The queries
 * read their source anew on each call, so results follow the current state. Without an open
 * workspace or a Pellox manager they give empty, null or false answers. Reloading the catalogue
 * and deleting a linked definition are announced through QZYVTgNotifier, and both kinds of
 * insertion run through insertTransformerHelper.
 */
#include "gallery/qzyvtgutilities.h"

#include "app/tlapp.h"
#include "catalogue/transformercfg.h"
#include "catalogue/transformermgr.h"
#include "commands/tlinserttransformeraction.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "gallery/qzyvtgnotifier.h"
#include "gallery/tlremovelinkeddefinitionoperation.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "operations/customtransformerdeleteoperation.h"
#include "operations/objectdeleteoperation.h"
#include "server/remotetransformermanager.h"
#include "uicore/naturalsort.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvhelpassistant.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvopenurl.h"
#include "widgets/qzyvscopedcursor.h"
#include "wsmodel/subdoctransformercfg.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace {

using zyv::pellox_rest_api::Cache;
using zyv::pellox_rest_api::RemoteTransformerManager;

// The catalogue, loaded on first use.
TransformerMgr& galleryCatalogue()
{
    // Without an application object the process-wide TransformerMgr serves instead, so the
    // catalogue can be read before or without an application.
    TransformerMgr& manager = TLApp::instance_ ? *TLApp::instance_->getTransformerMgr() : TransformerMgr::instance();
    if (!manager.transformersLoaded())
        manager.loadTransformers();
    return manager;
}

// The workspace the services work on; null while none is open.
TLSuperDoc* activeSuperDoc()
{
    if (!TLApp::instance_ || !TLApp::instance_->isDocumentReady())
        return nullptr;
    return TLApp::instance_->activeDocument();
}

// Keeps the first occurrence and the order of the rest: b, a, b becomes b, a.
QList<QString> withoutDuplicates(const QList<QString>& names)
{
    QList<QString> result;
    QSet<QString> seen;
    for (const QString& name : names) {
        if (!seen.contains(name)) {
            seen.insert(name);
            result.append(name);
        }
    }
    return result;
}

// Puts a, B, c in that order, where a plain comparison would place B first.
bool lessIgnoringCase(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

} // namespace

QZYVTgUtilities* QZYVTgUtilities::instance()
{
    static QZYVTgUtilities* utilities = new QZYVTgUtilities;
    return utilities;
}

// --- catalogue -------------------------------------------------------------------------------------

void QZYVTgUtilities::loadTransformers() const
{
    // The help cache is emptied before the reload and the signal goes out after it, so listeners
    // that read the catalogue get the new one. Pointers obtained earlier from
    // transformerConfiguration must not be used afterwards.
    QZYVScopedCursor cursor(Qt::WaitCursor);
    QZYVHelpAssistant::instance()->clearHelpCache();
    galleryCatalogue().reloadTransformers();
    Q_EMIT QZYVTgNotifier::instance()->transformersReloaded();
}

QList<QString> QZYVTgUtilities::recentTransformers() const
{
    std::unique_ptr<QSettings> settings(ui::core::SettingsManager::getTrellanSettings(nullptr));
    settings->beginGroup(QStringLiteral("Xform Recently Used"));
    QList<QString> names;
    // Counts up from 0 and stops at the first missing key: with recent0, recent1 and recent3
    // stored, two names come back.
    for (int i = 0;; ++i) {
        const QString key = QStringLiteral("recent%1").arg(i);
        if (!settings->contains(key))
            break;
        names.append(settings->value(key).toString());
    }
    return names;
}

QList<QString> QZYVTgUtilities::transformers() const
{
    return withoutDuplicates(galleryCatalogue().getVisibleTransformers());
}

QList<QString> QZYVTgUtilities::transformers(const QString& category) const
{
    return galleryCatalogue().getCategoryTransformers(category);
}

QList<QString> QZYVTgUtilities::transformerCategories() const
{
    QList<QString> categories = galleryCatalogue().getCategories();
    // QZYVTgRootItem::buildTagTree creates its folders in this order, so the sorting here decides
    // how the category folders are arranged.
    std::sort(categories.begin(), categories.end(), ui::core::naturalStringCompare);
    return categories;
}

QString QZYVTgUtilities::localizedTransformerCategoryName(const QString& category) const
{
    return galleryCatalogue().getLocalizedCategoryName(category);
}

const TransformerCfg* QZYVTgUtilities::transformerConfiguration(const QString& name) const
{
    // The catalogue owns the result and discards it on a reload, so use it at once, test it for
    // null and do not delete it.
    return galleryCatalogue().getTransformer(name, ITransformerMgr::NEWEST_VERSION);
}

const TransformerCfg* QZYVTgUtilities::transformerConfigurationFromAlias(const QString& alias) const
{
    const QString name = galleryCatalogue().getTransformerNameFromAlias(alias);
    return name.isEmpty() ? nullptr : galleryCatalogue().getTransformer(name, ITransformerMgr::NEWEST_VERSION);
}

void QZYVTgUtilities::openContainingFolder(const QString& name) const
{
    // absolutePath drops the file name: for /a/b/c the folder /a/b is opened.
    if (const TransformerCfg* cfg = transformerConfiguration(name))
        QZYVOpenUrl(QUrl::fromLocalFile(QFileInfo(cfg->getFilePath()).absolutePath()));
}

// --- custom transformers of the open workspace --------------------------------------------------------

QList<TLSubDoc*> QZYVTgUtilities::subDocuments() const
{
    TLSuperDoc* superDoc = activeSuperDoc();
    return superDoc ? superDoc->subDocuments() : QList<TLSubDoc*>();
}

TLSubDoc* QZYVTgUtilities::subDocument(const QString& name) const
{
    TLSuperDoc* superDoc = activeSuperDoc();
    return superDoc ? superDoc->subDocument(name) : nullptr;
}

TransformerCfg* QZYVTgUtilities::subDocumentConfiguration(const QString& name) const
{
    const TLSubDoc* sub = subDocument(name);
    // The caller owns this object, in contrast to the one from transformerConfiguration.
    return sub ? new SubDocTransformerCfg(sub, false, true) : nullptr;
}

bool QZYVTgUtilities::canInsertIntoActiveDocument(const QString& name) const
{
    // Each link from the application to the document in front can be missing, for instance while
    // no main window exists; insertion is then refused.
    TLMainWindow* window = TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr;
    TLDoc* doc = window && window->superView() ? window->superView()->activeDocument() : nullptr;
    TLSubDoc* sub = subDocument(name);
    if (!doc || !sub)
        return false;
    // A custom transformer cannot be placed inside its own definition.
    return doc != sub;
}

QList<TLSubDoc*> QZYVTgUtilities::searchSubDocuments(const QString& text) const
{
    QList<TLSubDoc*> found;
    // Every title contains the empty string, so without this exit an empty text would match all
    // definitions.
    if (text.isEmpty())
        return found;
    for (TLSubDoc* sub : subDocuments()) {
        if (sub->title().contains(text, Qt::CaseInsensitive))
            found.append(sub);
    }
    return found;
}

void QZYVTgUtilities::deleteDefinition(const QString& name, bool embedded) const
{
    // Embedded definitions are looked up in the workspace, linked ones in the catalogue, and
    // either must be found before the user is asked. From the question on, the two cases go
    // separate ways.
    TLSuperDoc* superDoc = activeSuperDoc();
    TLSubDoc* sub = nullptr;
    std::unique_ptr<TransformerCfg> copy;
    if (embedded) {
        sub = superDoc ? superDoc->subDocument(name) : nullptr;
        if (!sub)
            return;
    } else {
        const TransformerCfg* cfg = galleryCatalogue().getTransformer(name, ITransformerMgr::NEWEST_VERSION);
        if (!cfg || cfg->transformerType() != TransformerCfg::LinkedTransformer)
            return;
        // The reload that follows the deletion discards the catalogue's objects.
        copy = cfg->clone();
    }

    qzyvmessagebox_optargs::ShowQuestion options;
    options.title = TLApp::instance_ ? TLApp::instance_->appDisplayName() : QCoreApplication::applicationName();
    const QString question =
        QCoreApplication::translate("QZYVTransformerGallery",
                                    "Delete the definition and all instances of the custom transformer '%1'?")
            .arg(name);
    // Nothing has been changed up to here, so declining leaves the workspace and the catalogue as
    // they were.
    if (!QZYVMessageBox::showQuestion(TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr, question,
                                      options))
        return;

    if (embedded) {
        auto* op = new CustomTransformerDeleteOperation(*superDoc, sub);
        op->setDescription(tr("Delete Definition for Custom Transformer '%0'").arg(name));
        op->execute(false);
        return;
    }

    // Tells whether the removal of the definition went into an undoable step. It stays false
    // without a workspace or when no document uses the transformer.
    bool removedInStep = false;
    if (superDoc) {
        auto compound = std::make_unique<TLSuperDocCompoundOperation>(*superDoc);
        // Each document that uses the transformer adds one operation: with two instances in the
        // first document and none in the second, the step gets a single ObjectDeleteOperation with
        // two ids.
        for (TLDoc* doc : superDoc->documents()) {
            QList<unsigned long long> ids;
            for (TLTransformerNode* node : doc->transformerNodes()) {
                if (node->transformerTypeName() == name)
                    ids.append(node->id());
            }
            if (!ids.isEmpty())
                compound->addOperation(new ObjectDeleteOperation(doc, ids, false));
        }
        if (compound->operationCount() > 0) {
            // The removal of the definition belongs to the step, so that undoing it brings back the
            // definition together with the transformers that use it.
            compound->addExtraOperation(std::make_unique<TLRemoveLinkedDefinitionOperation>(*superDoc, *copy));
            compound->setDescription(tr("Delete Definition for Transformer '%0'").arg(name));
            // Ownership is given up before the call, because the unique_ptr would otherwise
            // destroy the executed operation at the end of the block.
            compound.release()->execute(false);
            removedInStep = true;
        }
    }
    // Without instances there is no step to carry the removal, so the clone removes the definition
    // directly, outside the workspace's operations.
    if (!removedInStep)
        copy->removeDefinition();
    // Reached with or without a step; the embedded case has returned above and does not send this
    // signal.
    Q_EMIT QZYVTgNotifier::instance()->transformerDefinitionDeleted(name);
}

// --- Pellox catalogue ---------------------------------------------------------------------------------

bool QZYVTgUtilities::remoteAvailable() const
{
    return RemoteTransformerManager::instance() != nullptr;
}

void QZYVTgUtilities::refreshRemoteTransformers() const
{
    if (RemoteTransformerManager* manager = RemoteTransformerManager::instance())
        manager->refresh();
}

bool QZYVTgUtilities::skipRemoteTransformer(const Cache::Document& entry) const
{
    if (entry.hidden)
        return true;
    // An entry unknown to the local catalogue is kept, and so is one whose local counterpart is
    // embedded or linked. A local transformer of any other kind already takes the name, so its
    // Pellox entry is left out of the lists.
    const TransformerCfg* cfg = transformerConfiguration(entry.name);
    if (!cfg)
        return false;
    const int kind = cfg->transformerType();
    return kind != TransformerCfg::EmbeddedTransformer && kind != TransformerCfg::LinkedTransformer;
}

QList<QString> QZYVTgUtilities::remoteTransformers() const
{
    QList<QString> names;
    RemoteTransformerManager* manager = RemoteTransformerManager::instance();
    if (!manager)
        return names;
    const QList<Cache::Document> entries = manager->transformers();
    for (const Cache::Document& entry : entries) {
        if (!skipRemoteTransformer(entry))
            names.append(entry.name);
    }
    return withoutDuplicates(names);
}

QList<QString> QZYVTgUtilities::remoteTransformers(const QString& tag) const
{
    QList<QString> names;
    RemoteTransformerManager* manager = RemoteTransformerManager::instance();
    if (!manager)
        return names;
    for (const Cache::Document& entry : manager->transformers(tag)) {
        if (!skipRemoteTransformer(entry))
            names.append(entry.name);
    }
    return withoutDuplicates(names);
}

QHash<Cache::PublisherTrustLevel, QList<QString>> QZYVTgUtilities::remoteTransformersByTrustLevel() const
{
    QHash<Cache::PublisherTrustLevel, QList<QString>> groups;
    RemoteTransformerManager* manager = RemoteTransformerManager::instance();
    if (!manager)
        return groups;
    const QList<Cache::Document> entries = manager->transformers();
    for (const Cache::Document& entry : entries) {
        if (skipRemoteTransformer(entry))
            continue;
        // Merges neighbouring levels: 4 joins 3 and 2 joins 1, while 5 and all other values stay.
        // The groups thus match the Official, Verified and Community folders of QZYVTgRootItem.
        int level = int(manager->publisher(entry).trustLevel);
        if (level == 4)
            level = 3;
        else if (level == 2)
            level = 1;
        // The group is made when its first name arrives, so a level whose transformers are all
        // skipped is absent from the result and gets no folder.
        groups[Cache::PublisherTrustLevel(level)].append(entry.name);
    }
    for (QList<QString>& names : groups) {
        // unique removes only neighbouring duplicates, so the names have to be sorted first.
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
    }
    return groups;
}

QList<QString> QZYVTgUtilities::remoteTransformerTags() const
{
    RemoteTransformerManager* manager = RemoteTransformerManager::instance();
    if (!manager)
        return {};
    // The values of the categories are returned, not the keys; QZYVTgRootItem passes them back to
    // remoteTransformers to fill the folder of each tag.
    QList<QString> tags = manager->categories().values();
    std::sort(tags.begin(), tags.end(), lessIgnoringCase);
    return tags;
}

bool QZYVTgUtilities::isRemoteTransformerDeprecated(const QString& name) const
{
    // Without a cache nothing counts as deprecated.
    return Cache::instance_ && Cache::instance_->deprecatedTransformers().contains(name);
}

QList<QString> QZYVTgUtilities::searchRemoteTransformers(const QString& text) const
{
    if (!Cache::instance_)
        return {};
    QList<QString> names = Cache::instance_->searchTransformers(text);
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    return names;
}

// --- insertion ------------------------------------------------------------------------------------------

void QZYVTgUtilities::insertTransformer(const QString& name, int version,
                                        zyv::internal::_v0::telemetry::ActionContextComponent component) const
{
    insertTransformerHelper(name, version, false, component);
}

void QZYVTgUtilities::insertSubDocumentTransformer(
    const QString& name, zyv::internal::_v0::telemetry::ActionContextComponent component) const
{
    insertTransformerHelper(name, ITransformerMgr::NEWEST_VERSION, true, component);
}

void QZYVTgUtilities::insertTransformerHelper(const QString& name, int version, bool isSubDocument,
                                              zyv::internal::_v0::telemetry::ActionContextComponent component) const
{
    TLMainWindow* window = TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr;
    TLSuperDocView* view = window ? window->superView() : nullptr;
    if (!view)
        return;
    // With no canvas in front, the primary document of the workspace is activated to provide one.
    // The canvas is fetched again below and tested, since without an open workspace there is still
    // none.
    if (!view->currentCanvas()) {
        if (TLSuperDoc* superDoc = activeSuperDoc())
            view->setActiveDocument(superDoc->primaryDocument());
    }
    TLCanvas* canvas = view->currentCanvas();
    if (!canvas)
        return;
    auto* action =
        new TLInsertTransformerAction(name, isSubDocument, canvas, version, int(component), QPointF(0, 0), nullptr);
    // The canvas becomes the owner, so the action outlives this method and goes away with the
    // canvas at the latest.
    action->setParent(canvas);
    // No menu triggers this action, so its handler is called directly to start the insertion.
    action->onTriggered();
}

#include "moc_qzyvtgutilities.cpp"
