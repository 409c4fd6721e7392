/*
 * Builds the row for one reader or writer from a snapshot taken in the constructor: which child
 * rows apply, the description, tooltip, icon and help context. childCount() answers from that
 * snapshot, and buildChildItems() later creates rows by the same flags, so the two must change
 * together. The feature type row is remembered when it is built, and recordItems() forces the
 * build before reading it. Menu actions and the delete key work through the document and the
 * keyword, while the parameter rows work on the dataset itself.
 */
#include "tlworkspacedocumentdatasetitem.h"

#include "tlsuperdocview.h"
#include "tlworkspacedocumentdatasetconnectionparametersitem.h"
#include "tlworkspacedocumentdatasetparameteritem.h"
#include "tlworkspacedocumentdatasetparametersitem.h"
#include "tlworkspacedocumentparameteritem.h"
#include "tlworkspacedocumentrecordsitem.h"
#include "tlworkspacedocumentresultsearchitem.h"

#include "actions/editdatasetparametersaction.h"
#include "actions/enabledisabledatasetaction.h"
#include "actions/exposenamedconnectionaction.h"
#include "actions/movedatasetupdownaction.h"
#include "actions/removedatasetaction.h"
#include "actions/openworkspacefolderaction.h"
#include "actions/updatedatasetaction.h"
#include "actions/visualizeaction.h"
#include "actions/renamedatasetaction.h"

#include "canvas/tlcanvas.h"
#include "catalogue/formatutil.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "widgets/qzyvhelpaction.h"
#include "widgets/qzyvversionnamefrombuild.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"

#include <QMenu>
#include <QObject>

// The short form lists the feature types; pass false to the longer constructor to leave that list
// empty.
TLWorkspaceDocumentDatasetItem::TLWorkspaceDocumentDatasetItem(DatasetMgr* dataset, TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentDatasetItem(dataset, true, parent)
{
}

// Everything the row shows is worked out here once. A later change to the dataset does not reach
// these fields, so it takes a new item to show it. dataset is dereferenced at once and must not be
// null.
TLWorkspaceDocumentDatasetItem::TLWorkspaceDocumentDatasetItem(DatasetMgr* dataset, bool withFeatureTypes,
                                                               TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent),
      dataset_(dataset),
      doc_(dataset->mainDocument()),
      keyword_(dataset->keyword())
{
    // Embedded connection settings win over the dataset parameter: the else keeps the two rows
    // from appearing together, and buildChildItems() repeats the same order.
    if (!dataset->embeddedConnectionParameters().isEmpty())
        info_.connectionParameters = 1;
    else if (dataset->hasParameter(dataset->getDatasetParameterName()))
        info_.datasetParameter = 1;
    // Fan-out rows are for writers whose format supports it. With FANOUT_GROUP equal to YES the
    // expression row is shown; with another value, or an empty one, the group row is shown
    // instead, so such a writer has exactly one of them.
    if (!dataset->isReader() && dataset->supportsDatasetFanout()) {
        if (dataset->getParameterValue(QStringLiteral("FANOUT_GROUP"), TLParameterOwner::kUnpackDecoded)
            == QLatin1String("YES"))
            info_.fanoutExpression = 1;
        else
            info_.fanoutGroup = 1;
    }
    // The coordinate system of its own, unless one of the format's parameters already is one (and only
    // when the dataset has the setting, so that no empty row shows).
    if (dataset->hasParameter(dataset->getKeywordSpecificParameterName(QStringLiteral("COORDSYS")))
        && !dataset->formatParametersIncludeCoordinateSystem()
        && (DatasetMgr::formatSupportsCoordinateSystem(dataset->getFormatName())
            || !dataset->getCoordinateSystemParameterValue(TLParameterOwner::kUnpackDecoded).isEmpty()))
        info_.coordinateSystem = 1;
    // Keyword and direction must both match, so a node with this keyword on the other side is left
    // out. Without feature types the list stays empty, but the row that holds it is still counted,
    // because ChildInfo::featureTypes stays 1.
    if (withFeatureTypes)
        for (TLRecordNode* r : doc_->recordNodes())
            if (r->keyword() == keyword_ && r->isSourceNode() == dataset->isReader())
                info_.records.append(r);
    description_ = doc_->keywordDescription(keyword_, true, -1);
    const QString format = doc_->keywordFormat(keyword_);
    // A keyword without a format leaves tooltip_ empty, which makes tooltip() fall back to the
    // base class.
    if (!format.isEmpty()) {
        QString tip = description_;
        // The order of steps matters. The angle brackets of the description are escaped before the
        // line breaks are added, so the breaks remain markup. Spaces are made non-breaking last,
        // over the whole text, which works because the break tags contain no space.
        tip.replace(QLatin1Char('<'), QStringLiteral("&lt;")).replace(QLatin1Char('>'), QStringLiteral("&gt;"));
        tip += QStringLiteral("<br>") + ui::param::model::FormatUtil::instance().longName(format);
        const int build = doc_->generateBuildNum(keyword_);
        QString release = QZYVVersionNameFromBuild(build);
        // A build without a known release name still gets a complete sentence: build 123 would
        // read "Version Added: ZYV (Build 123)".
        if (release.isEmpty())
            release = QStringLiteral("ZYV");
        tip += QStringLiteral("<br>") + QObject::tr("Version Added: %1 (Build %2)").arg(release).arg(build);
        tip.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
        tooltip_ = tip;
    }
    // Set for a writer whose parent document has type 1; displayText() then shows a fixed caption
    // in place of the description.
    customFormatOutput_ = !dataset->isReader() && doc_->parent() && int(doc_->parent()->documentType()) == 1;
    // iconPath() reads dataset_, doc_ and keyword_, which the initializer list has set by now.
    // Whether the dataset is enabled changes the rendering of the icon, not its path.
    const QString path = iconPath();
    icon_ = dataset->isEnabled() ? QZYVResourceManager::getResourceIcon(path)
                                 : QZYVResourceManager::getDisabledResourceIcon(path);
    help_ = datasetHelpContext(doc_, keyword_);
}

QString TLWorkspaceDocumentDatasetItem::iconPath() const
{
    using Icon = qzyvres::Icon;
    const char* path = Icon::kReader;
    if (!dataset_->isReader()) {
        // The two writer flags give four icons. With both on, the combined icon is used; with
        // neither, the plain writer icon.
        const bool fanout = dataset_->fanoutMode();
        const bool zip = dataset_->zipMode();
        path = fanout && zip ? Icon::kWriterFanoutZip : fanout ? Icon::kWriterFanout : zip ? Icon::kWriterZip : Icon::kWriter;
    } else if (doc_->parent() && int(doc_->parent()->documentType()) == 1 && doc_->primaryReader() == keyword_) {
        // Being the primary reader is tested before zip mode, so a primary reader that is also
        // zipped shows the primary icon.
        path = Icon::kReaderPrimary;
    } else if (dataset_->zipMode()) {
        path = Icon::kReaderZip;
    }
    return QString::fromLatin1(path);
}

bool TLWorkspaceDocumentDatasetItem::isReader() const
{
    return dataset_->isReader();
}

QString TLWorkspaceDocumentDatasetItem::datasetHelpContext(const TLMainDoc* doc, const QString& keyword)
{
    const QString format = doc->keywordFormat(keyword);
    if (format.isEmpty())
        return QString();
    // Help is looked up by direction first, 0 for a reader and 1 for a writer, then under 2 when
    // that gives nothing. If both are empty the result is empty, and contextMenu() adds no help
    // entry.
    QString help = ui::param::model::FormatUtil::helpContext(format, doc->isReader(keyword) ? 0 : 1);
    if (help.isEmpty())
        help = ui::param::model::FormatUtil::helpContext(format, 2);
    return help;
}

QString TLWorkspaceDocumentDatasetItem::displayText() const
{
    return customFormatOutput_ ? QObject::tr("Custom Format Output") : description_;
}

QString TLWorkspaceDocumentDatasetItem::tooltip() const
{
    return tooltip_.isEmpty() ? TLWorkspaceDocumentItem::tooltip() : tooltip_;
}

// The rows appended here must match info_.count(), using the same either-or pairs as the
// constructor. A writer with embedded connection parameters, a fan-out expression and a coordinate
// system counts 1 + 1 + 1 plus the two fixed rows, and gets five children.
void TLWorkspaceDocumentDatasetItem::buildChildItems()
{
    const QString moss = QString::fromLatin1(qzyvres::Icon::kParameterMoss);
    if (info_.connectionParameters)
        appendChild(std::make_unique<TLWorkspaceDocumentDatasetConnectionParametersItem>(dataset_, this));
    else if (info_.datasetParameter)
        appendChild(std::make_unique<TLWorkspaceDocumentDatasetParameterItem>(
            dataset_, dataset_->getDatasetParameterName(), moss, this));
    if (info_.fanoutExpression)
        appendChild(std::make_unique<TLWorkspaceDocumentParameterItem>(dataset_, QStringLiteral("FANOUT_EXPRESSION"),
                                                                       moss, this));
    else if (info_.fanoutGroup)
        appendChild(
            std::make_unique<TLWorkspaceDocumentParameterItem>(dataset_, QStringLiteral("FANOUT_GROUP"), moss, this));
    if (info_.coordinateSystem)
        appendChild(std::make_unique<TLWorkspaceDocumentParameterItem>(
            dataset_, dataset_->getKeywordSpecificParameterName(QStringLiteral("COORDSYS")),
            QString::fromLatin1(qzyvres::Icon::kCoordinateSystems), this));
    // These last two rows do not depend on a flag: parameters and featureTypes start at 1 and are
    // not cleared, so even a dataset without feature types has both.
    appendChild(std::make_unique<TLWorkspaceDocumentDatasetParametersItem>(dataset_, moss, this));
    auto records = std::make_unique<TLWorkspaceDocumentRecordsItem>(info_.records, this);
    // The plain pointer is taken before the move, since the unique_ptr is null afterwards.
    // recordsItem_ does not own the row; the child list does.
    recordsItem_ = records.get();
    appendChild(std::move(records));
}

QList<TLWorkspaceDocumentItem*> TLWorkspaceDocumentDatasetItem::recordItems() const
{
    QList<TLWorkspaceDocumentItem*> items;
    // recordsItem_ is null until the children are built, so the build has to come before the test
    // below.
    ensureChildren();
    if (!recordsItem_)
        return items;
    const int count = recordsItem_->childCount();
    for (int i = 0; i < count; ++i)
        if (TLWorkspaceDocumentItem* child = recordsItem_->childItem(i))
            items.append(child);
    return items;
}

bool TLWorkspaceDocumentDatasetItem::inCollapsedContainer() const
{
    TLSuperDocView* view = superView();
    TLCanvas* canvas = view ? view->currentCanvas() : nullptr;
    // The canvas can answer for these nodes just when it shows this item's document. With no view,
    // no canvas or another document on it, the answer is false.
    if (!canvas || canvas->document() != doc_)
        return false;
    // Asks the document for its current nodes and not info_.records, which is fixed at
    // construction and may have been left empty. One node in a collapsed container is enough.
    for (TLRecordNode* r : doc_->recordNodeMgr()->getList(keyword_))
        if (canvas->objectInCollapsedContainer(r->id()))
            return true;
    return false;
}

void TLWorkspaceDocumentDatasetItem::onDeletePressed()
{
    // Removal and messages both go through the delegate of the parent document; without a parent
    // or a delegate the key does nothing.
    TLSuperDocDelegate* delegate = doc_->parent() ? doc_->parent()->delegate() : nullptr;
    if (!delegate)
        return;
    // The dataset may have gone since this row was built, so the document is asked again before
    // the removal is requested.
    if (doc_->canRemoveDataset(keyword_))
        delegate->removeDataset(doc_, keyword_, true, true);
    else
        delegate->showInformation(QObject::tr("Cannot delete dataset"), QObject::tr("The dataset no longer exists."),
                                  QObject::tr("Delete Dataset"));
}

// The actions get the menu as their parent and are deleted with it. A read-only document gets at
// most the help entry, so the menu can come back empty but not null.
std::unique_ptr<QMenu> TLWorkspaceDocumentDatasetItem::contextMenu()
{
    auto menu = std::make_unique<QMenu>();
    if (!readOnly()) {
        menu->addAction(new RemoveDatasetAction(doc_, keyword_, menu.get()));
        menu->addAction(new RenameDatasetAction(doc_, keyword_, menu.get()));
        // While the dataset is updated, its rows below stand still.
        auto* update = new UpdateDatasetAction(doc_->isReader(keyword_), keyword_, menu.get());
        // The lambda captures this item, so the connection is registered as dependent on the item.
        // Beginning and end must stay paired, or the child rows would remain disabled after the
        // update.
        addItemDependentConnection(QObject::connect(update, &UpdateDatasetAction::beginUpdate, update,
                                                    [this] { disableChildren(); }));
        addItemDependentConnection(
            QObject::connect(update, &UpdateDatasetAction::endUpdate, update, [this] { enableChildren(); }));
        menu->addAction(update);
        menu->addAction(new EnableDisableDatasetAction(doc_, keyword_, menu.get()));
        bool inResults = false;
        // The whole chain of ancestors is searched, so a row at any depth below a search result is
        // recognised and gets no move entries.
        for (const TLWorkspaceDocumentItem* p = parentItem(); p; p = p->parentItem())
            inResults = inResults || dynamic_cast<const TLWorkspaceDocumentResultSearchItem*>(p);
        // Moving works among datasets of the same direction and needs at least two of them. With
        // readers A, B and C, A has "up" disabled, C has "down" disabled and B can go both ways.
        const QStringList side = isReader() ? doc_->readers() : doc_->writers();
        if (!inResults && side.size() >= 2) {
            auto* up = new MoveDatasetUpDownAction(doc_, keyword_, true, -1, menu.get());
            auto* down = new MoveDatasetUpDownAction(doc_, keyword_, false, -1, menu.get());
            if (side.first() == keyword_)
                up->setEnabled(false);
            if (side.last() == keyword_)
                down->setEnabled(false);
            menu->addAction(up);
            menu->addAction(down);
        }
        menu->addAction(VisualizeAction::newViewDataset(doc_, keyword_, {}, menu.get()));
        menu->addAction(new OpenWorkspaceFolderAction(doc_, keyword_, menu.get()));
        menu->addSeparator();
        menu->addAction(new ExposeNamedConnectionAction(doc_, {keyword_}, menu.get()));
        menu->addAction(new EditDataSetParametersAction(doc_, keyword_, menu.get()));
        menu->addSeparator();
    }
    if (!help_.isEmpty()) {
        // This can follow the separator above directly, or stand first in a read-only menu; QMenu
        // by default collapses neighbouring separators and hides a leading one.
        menu->addSeparator();
        auto* help = new QZYVHelpAction(0, menu.get());
        help->setHelpContext(help_);
        menu->addAction(help);
    }
    return menu;
}
