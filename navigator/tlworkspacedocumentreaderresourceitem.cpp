/*
 * Presents a schema reader identified by its keyword, looking up its dataset once at construction.
 * What that lookup finds decides the child count, and the rows are built later from the same
 * result, so the two must be changed together. Commands and deletion pass the document and keyword
 * on instead of the dataset pointer.
 */
#include "tlworkspacedocumentreaderresourceitem.h"

#include "tlworkspacedocumentdatasetparametersitem.h"
#include "tlworkspacedocumentparameteritem.h"

#include "actions/editdatasetparametersaction.h"
#include "actions/openworkspacefolderaction.h"
#include "actions/schemareaderdeleteaction.h"
#include "actions/schemareaderrenameaction.h"
#include "actions/visualizeaction.h"

#include "catalogue/formatutil.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "widgets/qzyvhelpaction.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"

#include <QMenu>

TLWorkspaceDocumentReaderResourceItem::TLWorkspaceDocumentReaderResourceItem(TLMainDoc& doc, const QString& keyword,
                                                                             TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent),
      doc_(doc),
      keyword_(keyword),
      description_(doc.keywordDescription(keyword, true, -1)),
      icon_(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kSchemaReaderItem))),
      dataset_(doc.datasetMgr(keyword))
{
    // With a dataset the count is 1 for the parameters folder plus 1 if a path parameter was
    // found. Without one, more is cleared and the count is 0, matching the early return in
    // buildChildItems().
    if (dataset_)
        info_.datasetPathParameter = datasetPathParameter(dataset_->parameterNames());
    else
        info_.more = 0;
}

QString TLWorkspaceDocumentReaderResourceItem::datasetPathParameter(const QStringList& names)
{
    QString candidate;
    for (const QString& name : names)
        if (name.contains(QLatin1String("DestDataset_")) || name.contains(QLatin1String("SourceDataset_")))
            candidate = name;
    return candidate;
}

void TLWorkspaceDocumentReaderResourceItem::buildChildItems()
{
    if (!dataset_)
        return;
    const QString icon = QString::fromLatin1(qzyvres::Icon::kParameter);
    if (!info_.datasetPathParameter.isEmpty())
        appendChild(
            std::make_unique<TLWorkspaceDocumentParameterItem>(dataset_, info_.datasetPathParameter, icon, this));
    // Appended even when no path parameter was found; this is the row that more counts.
    appendChild(std::make_unique<TLWorkspaceDocumentDatasetParametersItem>(dataset_, icon, this));
}

std::unique_ptr<QMenu> TLWorkspaceDocumentReaderResourceItem::contextMenu()
{
    // Also for a read-only workspace: its commands check the canvas themselves.
    auto menu = std::make_unique<QMenu>();
    // Removal is left out, not disabled, when the document refuses it; onDeletePressed() asks the
    // same question for the key.
    if (doc_.canRemoveDataset(keyword_))
        menu->addAction(new SchemaReaderDeleteAction(&doc_, keyword_, menu.get()));
    menu->addAction(new SchemaReaderRenameAction(&doc_, keyword_, menu.get()));
    menu->addSeparator();
    menu->addAction(VisualizeAction::newViewDataset(&doc_, keyword_, {}, menu.get()));
    menu->addAction(new OpenWorkspaceFolderAction(&doc_, keyword_, menu.get()));
    menu->addAction(new EditDataSetParametersAction(&doc_, keyword_, menu.get()));
    const QString help = helpContext();
    // The separator belongs to the Help entry, so both are left out when the format has no help
    // page.
    if (!help.isEmpty()) {
        menu->addSeparator();
        auto* action = new QZYVHelpAction(0, menu.get());
        action->setHelpContext(help);
        menu->addAction(action);
    }
    return menu;
}

void TLWorkspaceDocumentReaderResourceItem::onDeletePressed()
{
    TLSuperDocDelegate* delegate = doc_.parent() ? doc_.parent()->delegate() : nullptr;
    // Unlike the menu, the key checks for a read-only workspace here. A document without a parent
    // has no delegate, and the key then does nothing.
    if (delegate && doc_.canRemoveDataset(keyword_) && !readOnly())
        delegate->removeDataset(&doc_, keyword_, true, true);
}

QString TLWorkspaceDocumentReaderResourceItem::helpContext() const
{
    const QString format = doc_.keywordFormat(keyword_);
    if (format.isEmpty())
        return QString();
    // The second lookup is tried only if the first gives nothing, so the result can still be
    // empty.
    const QString help = ui::param::model::FormatUtil::helpContext(format, 0);
    return help.isEmpty() ? ui::param::model::FormatUtil::helpContext(format, 2) : help;
}
