/*
 * Lists the embedded connection parameters of one dataset under a folder row. The parameter names
 * are read from the dataset at construction and the icon follows from the format's dataset type;
 * the menu acts on that same dataset through its keyword.
 */
#include "tlworkspacedocumentdatasetconnectionparametersitem.h"

#include "actions/exposenamedconnectionaction.h"
#include "catalogue/namedconnectionquery.h"
#include "resources/qzyvresicon.h"
#include "wsmodel/datasetmgr.h"

#include <QMenu>
#include <QObject>

TLWorkspaceDocumentDatasetConnectionParametersItem::TLWorkspaceDocumentDatasetConnectionParametersItem(
    DatasetMgr* dataset, TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentParametersItem(dataset, QObject::tr("Connection Parameters"),
                                        dataset->embeddedConnectionParameters(),
                                        iconPathForFormat(dataset->getFormatName()), parent),
      dataset_(dataset)
{
}

QString TLWorkspaceDocumentDatasetConnectionParametersItem::iconPathForFormat(const QString& format)
{
    // A format without the property yields an empty type and so gets the web icon. The match is
    // exact: FILE gives the database icon, File would not.
    const QString type = ui::param::model::getFormatProperty(format, QStringLiteral("DATASET_TYPE"), QString());
    const bool database = type == QLatin1String("DATABASE") || type == QLatin1String("FILE")
        || type == QLatin1String("GEODATABASE");
    return QString::fromLatin1(database ? qzyvres::Icon::kDatabaseConnections : qzyvres::Icon::kWebConnections);
}

std::unique_ptr<QMenu> TLWorkspaceDocumentDatasetConnectionParametersItem::contextMenu()
{
    auto menu = std::make_unique<QMenu>();
    menu->addAction(new ExposeNamedConnectionAction(dataset_->mainDocument(), {dataset_->keyword()}, menu.get()));
    return menu;
}
