/*
 * Decides what one menu entry would show and passes it to the main window's visualizer. The static
 * factories fill in the targets and then call updateState, which splits on the mode: cache entries
 * look up cache ports, source entries work out a keyword or a transformer's inspection settings.
 * updateSource leaves its findings in keyword_ and the inspection members, and onTriggered reads
 * them back, so in source mode an update has to come before a trigger. Cache entries look their
 * ports up again on each trigger.
 */
#include "visualizeaction.h"

#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "catalogue/formatutil.h"
#include "catalogue/transformercfg.h"
#include "mainwindow/tlmainwindow.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "run/tlvisualizermanager.h"
#include "uicore/settingsnotifier.h"
#include "uicore/textutil.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/tlsuperdoc.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Stored in keyword_ in place of a dataset keyword once a transformer's inspection settings are
// ready. onTriggered compares against it to use the inspection members rather than call
// showDataset, which would look the text up as a real keyword.
const QString kTransformerInspect = QStringLiteral("__TRANSFORMER_INSPECT__");

TLMainWindow* visualizeMainWindow()
{
    // Null while there is no application object, so callers test the result.
    return TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr;
}

TLVisualizerManager* visualizeManager()
{
    TLMainWindow* window = visualizeMainWindow();
    return window ? window->visualizerManager() : nullptr;
}

// The dataset's own settings as the viewer's "NAME,value" macros (the dataset itself and the coordinate
// system are passed apart), and its coordinate system.
QString datasetMacros(const TLMainDoc& doc, const QString& keyword, QString& coordinateSystem)
{
    const DatasetMgr* dataset = doc.datasetMgr(keyword);
    QStringList pairs;
    if (!dataset)
        return QString();
    // Written only when the dataset exists; otherwise the caller's string stays as it was passed
    // in, and showDataset takes an empty one as no coordinate system.
    coordinateSystem = dataset->getCoordinateSystemParameterValue(TLParameterOwner::kUnpackDecoded);
    const QString prefix = dataset->getKeywordPrefix();
    for (const QString& name : dataset->parameterNames()) {
        // Names without the keyword prefix are skipped because the cut below assumes it. With a
        // prefix of ABC_, the parameter ABC_ENCODING is passed on as ENCODING followed by its
        // value.
        if (!name.startsWith(prefix) || name == dataset->getDatasetParameterName()
            || name == dataset->getKeywordSpecificParameterName(QStringLiteral("COORDSYS")))
            continue;
        pairs << name.mid(prefix.size()) << dataset->getParameterValue(name, TLParameterOwner::kUnpackDecoded);
    }
    return ui::core::listToSdfString(pairs, ',', 0, nullptr, "\"");
}

} // namespace

// Sets no text, visibility or enabled state, so a factory must call updateState once its remaining
// members are filled.
VisualizeAction::VisualizeAction(TLCanvas* canvas, TLMainDoc* main, TLDoc* doc, const QList<unsigned long long>& ids,
                                 Mode mode, QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("VisualizeDataset"), parent),
      canvas_(canvas),
      main_(main),
      objectIds_(ids),
      doc_(doc),
      mode_(mode)
{
}

VisualizeAction* VisualizeAction::newViewSource(TLCanvas* canvas, unsigned long long id, QObject* parent)
{
    TLDoc* doc = canvas ? canvas->document() : nullptr;
    // main_ becomes null when the canvas shows a document that is not a TLMainDoc. A transformer
    // can still be inspected then, whereas showDataset returns at once.
    auto* action = new VisualizeAction(canvas, dynamic_cast<TLMainDoc*>(doc), doc, {id}, SourceMode, parent);
    action->updateState();
    return action;
}

VisualizeAction* VisualizeAction::newViewCache(TLCanvas* canvas, const QList<unsigned long long>& ids, QObject* parent)
{
    TLDoc* doc = canvas ? canvas->document() : nullptr;
    auto* action = new VisualizeAction(canvas, dynamic_cast<TLMainDoc*>(doc), doc, ids, CacheMode, parent);
    action->setShortcut(QKeySequence(tr("Ctrl+I")));
    action->setShortcutContext(Qt::WidgetShortcut);
    action->setToolTip(tr("Inspect data caches"));
    action->setStatusTip(tr("Inspect data caches"));
    // Passing action as the context object ends the connection when the action is destroyed, so
    // the lambda cannot run on a dangling pointer.
    connect(ui::core::SettingsNotifier::instance(), &ui::core::SettingsNotifier::settingChanged, action,
            [action](const QString& key) {
                if (key == TLSettingsMgr::kSettingInspectionTrigger)
                    action->updateState();
            });
    if (TLDocAppNotifier* notifier = doc ? doc->appNotifier() : nullptr)
        connect(notifier, &TLDocAppNotifier::objectsModified, action, &VisualizeAction::onObjectsModified);
    action->updateState();
    return action;
}

VisualizeAction* VisualizeAction::newViewDataset(TLMainDoc* doc, const QString& keyword,
                                                 const QList<QString>& featureTypes, QObject* parent)
{
    // INVALID_ID makes updateSource find no object and fall through to the keyword branch.
    // keyword_ must be set before updateState, which hides an entry whose keyword is empty.
    auto* action = new VisualizeAction(nullptr, doc, doc, {TLObject::INVALID_ID}, SourceMode, parent);
    action->keyword_ = keyword;
    action->featureTypes_ = featureTypes;
    action->updateState();
    return action;
}

void VisualizeAction::updateState()
{
    if (mode_ == CacheMode)
        updateCache();
    else
        updateSource();
}

void VisualizeAction::updateSource()
{
    // Undoes what an earlier update may have hidden or disabled, since the branches below set just
    // what differs.
    setVisible(true);
    setEnabled(true);
    setIcon(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kSourceDataView)));
    setText(tr("&View Source Data"));
    const unsigned long long id = objectIds_.value(0, TLObject::INVALID_ID);
    const TLObject* object = doc_ && id != TLObject::INVALID_ID ? doc_->objectWithID(id) : nullptr;
    if (object && object->objectType() == TLObjProps::RecordNode) {
        auto* node = dynamic_cast<TLRecordNode*>(const_cast<TLObject*>(object));
        setText(node->isSourceNode() ? tr("&View Source Data...") : tr("&View Written Data..."));
        // Takes over the keyword and name of the feature type, so that showDataset works from the
        // same members as for a dataset of the navigator.
        keyword_ = node->keyword();
        featureTypes_ = {node->name()};
        featureType_ = node;
        setEnabled(node->canVisualize());
        return;
    }
    if (object && object->objectType() == TLObjProps::FeatureTypes) {
        if (const auto* node = dynamic_cast<const TLTransformerNode*>(object->topLevelObject()))
            updateTransformer(node, object->name());
        return;
    }
    if (const auto* node = dynamic_cast<const TLTransformerNode*>(object)) {
        updateTransformer(node, QString());
        return;
    }
    // Objects of other kinds end up here too, and the entry is hidden when there is no keyword to
    // fall back on.
    if (!main_ || keyword_.isEmpty()) {
        setVisible(false);
        return;
    }
    setText(main_->isReader(keyword_) ? tr("&View Source Data...") : tr("&View Written Data..."));
    setEnabled(main_->keywordDatasetExists(keyword_));
}

void VisualizeAction::updateTransformer(const TLTransformerNode* node, const QString& port)
{
    const TransformerCfg* cfg = node->transformerCfg();
    // An empty port means the transformer itself, judged by its viewing kind; a named port is
    // looked up by its name.
    if (!cfg || (port.isEmpty() ? cfg->dataViewingKind() == 0 : !cfg->outputSupportsDataViewing(port))) {
        setVisible(false);
        return;
    }
    // A kind outside 1 to 3, which a named port can have, keeps the text that updateSource has
    // already set.
    switch (cfg->dataViewingKind()) {
    case 1: setText(tr("&View Source Data...")); break;
    case 2: setText(tr("&View Written Data...")); break;
    case 3: setText(tr("&View Data...")); break;
    default: break;
    }
    setVisible(true);
    const QHash<QString, QString> settings = cfg->inspectionSettings(port);
    inspectionFormat_ = settings.value(QStringLiteral("FORMAT"));
    if (inspectionFormat_.isEmpty()) {
        setEnabled(false);
        return;
    }
    // A writer's format is viewed through its reader.
    const QString reader =
        ui::param::model::FormatUtil::instance().formatInfo(inspectionFormat_).value(QStringLiteral("DEFAULT_READER"));
    if (!reader.isEmpty())
        inspectionFormat_ = reader;
    const QString datasets = settings.value(QStringLiteral("DATASET"));
    inspectionDatasets_ = datasets.isEmpty() ? QList<QString>()
                                             : ui::core::pathSplitter(datasets, QLatin1Char(' '), QLatin1Char('"'));
    inspectionParameters_ = {QStringLiteral("RUNTIME_MACROS"), settings.value(QStringLiteral("RUNTIME_MACROS"))};
    keyword_ = kTransformerInspect;
    // A format whose DATASET_TYPE is NONE can be viewed without a dataset. For other formats an
    // empty DATASET setting disables the entry.
    setEnabled(!datasets.isEmpty()
               || ui::param::model::FormatUtil::instance().formatInfo(inspectionFormat_).value(QStringLiteral("DATASET_TYPE"))
                   == QLatin1String("NONE"));
}

QList<unsigned long long> VisualizeAction::cacheObjects() const
{
    // Starts from the fixed ids and adds the selected ones that are not listed yet: ids {5, 8}
    // with 8 and 9 selected give {5, 8, 9}.
    QList<unsigned long long> ids = objectIds_;
    if (useSelection_ && canvas_)
        for (const TLObjProps* selected : canvas_->selectedObjects())
            if (selected && !ids.contains(selected->objectID()))
                ids.append(selected->objectID());
    return ids;
}

void VisualizeAction::updateCache()
{
    cachePortIds_ = doc_ ? doc_->associatedCachePortIds(cacheObjects(), 1) : QList<unsigned long long>();
    // With caching switched off the entry disappears, unless ports were found: caches that exist
    // can still be inspected. Without main_ this test is skipped, and an entry with no ports can
    // show up disabled instead.
    if (main_ && cachePortIds_.isEmpty()
        && main_->getParameterValue(QStringLiteral("ENABLE_DATA_CACHING"), TLParameterOwner::kUnpackDecoded)
            == QLatin1String("No")) {
        setVisible(false);
        return;
    }
    const TLMainWindow* window = visualizeMainWindow();
    if (!offeredWhileInspecting_ && window && window->visualPreviewVisible()
        && TLSettingsMgr::getTriggerInspectionOnSelection()) {
        // Selecting already shows the data.
        setVisible(false);
        return;
    }
    setVisible(true);
    setIcon(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kCacheInspecting)));
    setText(tr("&Inspect cached features..."));
    setEnabled(!cachePortIds_.isEmpty());
}

void VisualizeAction::onObjectsModified(const TLDocAppNotifier::ModificationSet& modifications)
{
    // The mask is 1 | 4 = 5, so a modification value of 6 matches (6 & 5 = 4) and a value of 2
    // does not.
    const unsigned bits = unsigned(TLObjProps::Modifications(1)) | 4u;
    for (unsigned long long id : std::as_const(objectIds_))
        if (modifications.contains(id) && (unsigned(modifications.value(id)) & bits)) {
            updateState();
            return;
        }
    if (!doc_)
        return;
    // The ports have ids of their own in the modification set, so they are checked as well, here
    // for bit 1 alone: a value of 4 on a port causes no update. The lookup starts from objectIds_,
    // so objects that are merely selected do not cause an update here.
    for (unsigned long long port : doc_->associatedCachePortIds(objectIds_, 0))
        if (modifications.contains(port) && (unsigned(modifications.value(port)) & 1u)) {
            updateState();
            return;
        }
}

void VisualizeAction::onTriggered()
{
    if (mode_ == CacheMode) {
        visualizeCache(true, true);
        return;
    }
    TLVisualizerManager* manager = visualizeManager();
    if (!manager)
        return;
    if (keyword_ == kTransformerInspect) {
        manager->visualizeDataset(inspectionFormat_, inspectionDatasets_, inspectionParameters_, true, true, false);
        return;
    }
    if (!keyword_.isEmpty())
        showDataset();
}

void VisualizeAction::showDataset()
{
    if (!main_ || !main_->datasetMgr(keyword_))
        return;
    QString reader = main_->keywordFormat(keyword_);
    QStringList datasets = main_->resolveDatasetList(keyword_);
    if (datasets.isEmpty())
        return;
    if (!main_->isReader(keyword_)) {
        // A folder that holds one file per feature type: the files of the feature types asked for.
        const auto& formats = ui::param::model::FormatUtil::instance();
        const QList<QString> extensions = formats.formatExtensions(reader).values();
        if (formats.formatInfo(reader).value(QStringLiteral("DATASET_TYPE")) == QLatin1String("DIRECTORY")
            && !extensions.isEmpty()) {
            QString folder = datasets.first();
            // Strips trailing separators so that the join below adds exactly one: /out// becomes
            // /out, and a node named roads gives /out/roads with the first extension.
            while (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
                folder.chop(1);
            datasets.clear();
            for (const TLRecordNode* node : main_->recordNodeMgr()->getList(keyword_))
                if (featureTypes_.isEmpty() || featureTypes_.contains(node->name()))
                    datasets << folder + QLatin1Char('/') + node->name() + QLatin1Char('.') + extensions.first();
        }
        // Writers redirected to the feature store: the routing file.
        if (main_->getParameterValue(QStringLiteral("SOURCE"), TLParameterOwner::kUnpackDecoded) == QLatin1String("KDQ")) {
            // Comes after the folder case on purpose of order: it replaces both the format and any
            // file list built above.
            reader = QStringLiteral("KDQ");
            datasets = {main_->getParameterValue(QStringLiteral("SOURCE_ROUTING_FILE"), TLParameterOwner::kUnpackDecoded)};
        }
    }
    // The folder case leaves the list empty when no feature type matches, so it is tested a second
    // time before the viewer is called.
    if (datasets.isEmpty())
        return;
    QString coordinateSystem;
    const QString macros = datasetMacros(*main_, keyword_, coordinateSystem) + QStringLiteral(",USE_SESSION_DEFAULTS,NO");
    // The list alternates name and value. COORDSYS follows as a second pair when it is known,
    // because datasetMacros keeps it out of the macros.
    QStringList parameters{QStringLiteral("RUNTIME_MACROS"), macros};
    if (!coordinateSystem.isEmpty())
        parameters << QStringLiteral("COORDSYS") << coordinateSystem;
    if (TLVisualizerManager* manager = visualizeManager())
        manager->visualizeDataset(reader, datasets, parameters, true, true, false);
}

void VisualizeAction::visualizeCache(bool show, bool exclusive)
{
    // Looks the ports up afresh, since the selection or the caches may have changed after the last
    // updateState. The result also replaces what cachePortIds() returns.
    cachePortIds_ = doc_ ? doc_->associatedCachePortIds(cacheObjects(), 1) : QList<unsigned long long>();
    TLVisualizerManager* manager = visualizeManager();
    if (!manager)
        return;
    // exclusive matters when showing; removal ignores it.
    if (show)
        manager->visualizeAssociatedCaches(cachePortIds_, exclusive);
    else
        manager->removeAssociatedCaches(cachePortIds_);
}

#include "moc_visualizeaction.cpp"
