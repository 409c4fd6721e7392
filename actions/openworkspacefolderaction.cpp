/*
 * Turns one of three sources into folder targets for the base class: a dataset text, a keyword of
 * the main document or an object on a canvas. The constructor used decides which fields are
 * filled, and updateState chooses its way from them, with an invalid object id meaning text or
 * keyword. The two init helpers do the work for keywords and for transformer definitions. They
 * rely on updateState having just shown and enabled the action, because they only ever hide or
 * disable it.
 */
#include "openworkspacefolderaction.h"

#include "navigatoritemactionsupport.h"

#include "canvas/tlcanvas.h"
#include "catalogue/formatutil.h"
#include "catalogue/transformercfg.h"
#include "uicore/textutil.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tltransformernode.h"

#include <QFileInfo>

namespace {

QString datasetTypeOf(const QString& format)
{
    return ui::param::model::FormatUtil::instance().formatInfo(format).value(QStringLiteral("DATASET_TYPE"));
}

} // namespace

OpenWorkspaceFolderAction::OpenWorkspaceFolderAction(const QString& datasetString, QObject* parent)
    : QZYVOpenFolderAction(parent),
      objectId_(TLObject::INVALID_ID)
{
    setDialogParent(tlnav::mainParent());
    // A path that exists is one target even when it holds a blank.
    if (QFileInfo::exists(datasetString))
        setTargets({datasetString});
    else
        setTargetsFromDatasetString(datasetString);
    // Goes by the folder that the base class works out from the targets, not by the text that was
    // passed in.
    setEnabled(!folder().isEmpty());
}

OpenWorkspaceFolderAction::OpenWorkspaceFolderAction(TLMainDoc* doc, const QString& keyword, QObject* parent)
    : QZYVOpenFolderAction(parent),
      main_(doc),
      doc_(doc),
      objectId_(TLObject::INVALID_ID),
      keyword_(keyword)
{
    setDialogParent(tlnav::mainParent());
    updateState();
}

// The main document pointer stays null when the canvas shows another kind of document. The keyword
// route for record nodes is then skipped and the object is looked up through the general document
// pointer.
OpenWorkspaceFolderAction::OpenWorkspaceFolderAction(TLCanvas* canvas, unsigned long long objectId, QObject* parent)
    : QZYVOpenFolderAction(parent),
      main_(canvas ? dynamic_cast<TLMainDoc*>(canvas->document()) : nullptr),
      doc_(canvas ? canvas->document() : nullptr),
      objectId_(objectId)
{
    setDialogParent(tlnav::mainParent());
    updateState();
}

void OpenWorkspaceFolderAction::updateState()
{
    setVisible(true);
    setEnabled(true);
    // Without an object the keyword comes first. Failing that, targets set earlier are kept and
    // only judged again, and with neither the entry is hidden.
    if (objectId_ == TLObject::INVALID_ID) {
        if (!keyword_.isEmpty())
            initFromKeyword();
        else if (!targets().isEmpty())
            setEnabled(!targets().first().isEmpty());
        else
            setVisible(false);
        return;
    }
    if (main_)
        if (const auto* node = dynamic_cast<const TLRecordNode*>(main_->objectWithID(objectId_));
            node && node->objectType() == TLObjProps::RecordNode) {
            // The helper reads the keyword from the field, so it is taken from the node again on
            // each update and a changed keyword is picked up.
            keyword_ = node->keyword();
            initFromKeyword();
            return;
        }
    if (!doc_) {
        setVisible(false);
        return;
    }
    const TLObject* object = doc_->objectWithID(objectId_);
    if (object && object->objectType() == TLObjProps::FeatureTypes) {
        // The feature type's top level object supplies the definition, and the feature type's own
        // name selects which output of it is asked about.
        if (const auto* node = dynamic_cast<const TLTransformerNode*>(object->topLevelObject()))
            initFromTransformer(node, object->name());
        return;
    }
    if (const auto* node = dynamic_cast<const TLTransformerNode*>(object))
        initFromTransformer(node, QString());
    else
        setVisible(false);
}

void OpenWorkspaceFolderAction::initFromKeyword()
{
    // Stops before the datasets and the format are asked for when the document has no dataset
    // manager for the keyword.
    if (!main_ || keyword_.isEmpty() || !main_->datasetMgr(keyword_)) {
        setVisible(false);
        return;
    }
    const QStringList datasets = main_->resolveDatasetList(keyword_);
    setTargets(datasets);
    // The joined text is only examined, for being empty and for a URL; the targets themselves come
    // from the list.
    const QString joined = ui::core::pathJoiner(datasets, QLatin1Char(' '), QLatin1Char('"'));
    if (joined.isEmpty())
        setEnabled(false);
    const QString type = datasetTypeOf(main_->keywordFormat(keyword_));
    if (type == QLatin1String("DATABASE") || type == QLatin1String("NONE")) {
        // Not a file: nothing to show in a file browser.
        setTargets({});
        setVisible(false);
    } else if (type == QLatin1String("URL") || joined.contains(QLatin1String("://"))) {
        setTargets({});
    }
}

void OpenWorkspaceFolderAction::initFromTransformer(const TLTransformerNode* node, const QString& outputName)
{
    const TransformerCfg* cfg = node->transformerCfg();
    // An empty output name asks about the transformer as a whole, any other name about that one
    // output.
    if (!cfg || !(outputName.isEmpty() ? cfg->supportsOpenFolder() : cfg->supportsOpenFolder(outputName))) {
        setVisible(false);
        return;
    }
    const QHash<QString, QString> settings = cfg->openFolderSettings(outputName);
    // Without a FORMAT setting the type stays empty, matches none of the names below, and the path
    // alone decides.
    const QString type = settings.contains(QStringLiteral("FORMAT")) ? datasetTypeOf(settings.value(QStringLiteral("FORMAT")))
                                                                     : QString();
    const QString path = settings.value(QStringLiteral("PATH"));
    setTargetsFromDatasetString(path);
    if (path.isEmpty())
        setEnabled(false);
    // These types have no file to browse to, so the targets just set from the path are taken back.
    if (type == QLatin1String("DATABASE") || type == QLatin1String("ODBC") || type == QLatin1String("NONE")) {
        setTargets({});
        setVisible(false);
    }
}

#include "moc_openworkspacefolderaction.cpp"
