// TLSuperDoc: what a custom-format definition publishes to the workspaces that use the format.
#include "tlsuperdoc.h"

#include "datasetmgr.h"
#include "globalparametermgr.h"
#include "tlmaindoc.h"
#include "tlparameterdef.h"

#include "catalogue/formatutil.h"

#include <QtCore/QDir>
#include <QtCore/QStringList>

// Supplies what a custom format shows to the workspaces that use it: where its definition file
// lies and which parameters it publishes. The publishing step turns the primary reader's fixed
// dataset into a user parameter and points the reader at it.
const QString TLSuperDoc::kTagFormatName = QStringLiteral("FORMAT_NAME");
const QString TLSuperDoc::kTagFormatLongName = QStringLiteral("FORMAT_LONG_NAME");

QString TLSuperDoc::zdsDefinitionPath() const
{
    const QString folder = ui::param::model::FormatUtil::instance().userFormatFolder();
    // Without a format name or a user format folder there is no path. The name Roads gives
    // Roads.zds in that folder.
    if (zdsFormatName_.isEmpty() || folder.isEmpty())
        return QString();
    return QDir(folder).absoluteFilePath(zdsFormatName_ + QStringLiteral(".zds"));
}

QStringList TLSuperDoc::autoPublishZDSParameters()
{
    QStringList published;
    TLMainDoc* main = mainDocument();
    if (type_ != CustomFormat || !main)
        return published;
    GlobalParameterMgr* globals = main->globalParameterManager();
    const QString keyword = main->primaryReader();
    DatasetMgr* reader = keyword.isEmpty() ? nullptr : main->datasetMgr(keyword);
    if (!globals || !reader || !reader->isReader())
        return published;

    const QString dataset = reader->dataset();
    // A dataset that is already a reference is left alone. The last step below sets one, so a
    // second call publishes nothing more.
    if (globals->getIsParameterReference(dataset))
        return published;

    TLParameterDef definition;
    definition.name = QStringLiteral("SourceDataset_") + keyword;
    definition.guiType = QStringLiteral("MULTIFILE");
    definition.prompt = QStringLiteral("Source %1 File(s):").arg(reader->getFormatName());
    definition.defaultValue = dataset;
    definition.kind = kUserParameter;
    const QString name =
        globals->addParameterToDefaultLocation(reader, definition.name, definition, 0, reader, dataset);
    // Uses the name the manager returned, which need not be the one proposed. For the reader
    // keyword R1 the proposal is SourceDataset_R1.
    reader->setDataset(GlobalParameterMgr::getParameterReference(name));
    published.append(name);
    return published;
}
