// What publishing to the server asks of the workspace: the named connections it refers to and the
// formats of its readers and writers that read or write files.
#include "tlsuperdoc.h"

#include "catalogue/formatutil.h"
#include "params/choicesettings.h"
#include "params/defparameter.h"
#include "tlmaindoc.h"
#include "tlparameterowner.h"

#include <QtCore/QSet>

QList<ZYVCorvixMetadata::NamedConnection> TLSuperDoc::namedConnectionsForZYVCorvix() const
{
    using ZYVCorvixMetadata::NamedConnection;
    using Choices = ui::param::def::ChoiceSettings;
    QList<NamedConnection> connections;
    QSet<QPair<QString, int>> seen;
    const ServerParameterMgr* server = main_ ? main_->serverParameterMgr() : nullptr;
    for (const TLParameterOwnerEntry& use : getResourceList(ui::param::def::guitype::ParameterResourceType::NamedConnection)) {
        // The name the parameter chooses, its references (a deployment parameter's among them) expanded.
        const QString name = use.decodedValue(TLParameterOwner::kUnpackDecoded).trimmed();
        const ui::param::def::Parameter* definition = use.owner()->getParameterDefinition(use.name());
        if (name.isEmpty() || !definition || !definition->choiceSettings())
            continue;
        NamedConnection record;
        record.name = name;
        const Choices::ChoiceSetSettings& settings = definition->choiceSettings()->choiceSetSettings;
        if (const auto* database = std::get_if<Choices::DbConnectionSettings>(&settings)) {
            record.kind = NamedConnection::Database;
            // A definition line names the family only ("NAMED_DB_CONNECTION POSTGRES"); it is the format too.
            record.type = database->format().isEmpty() ? database->family() : database->format();
            record.family = database->family().isEmpty() ? database->format() : database->family();
        } else if (const auto* web = std::get_if<Choices::WebConnectionSettings>(&settings)) {
            record.kind = NamedConnection::Web;
            record.type = web->services().value(0);
        }
        if (seen.contains({name, record.kind}))
            continue;
        seen.insert({name, record.kind});
        record.uploadMode = server ? server->connectionUploadMode(name, NamedConnection::UploadOn)
                                   : int(NamedConnection::UploadOn);
        connections.append(record);
    }
    return connections;
}

QStringList TLSuperDoc::fileFormats(FileFormatRole role) const
{
    QStringList formats;
    if (!main_)
        return formats;
    const ui::param::model::FormatUtil& catalogue = ui::param::model::FormatUtil::instance();
    for (const QString& keyword : role == ReaderFileFormats ? main_->readers() : main_->writers()) {
        const QString format = main_->keywordFormat(keyword);
        if (format.isEmpty() || formats.contains(format))
            continue;
        // Formats whose datasets are files or folders (some also take a web address).
        if (catalogue.formatInfo(format).value(QStringLiteral("DATASET_TYPE")).startsWith(QLatin1String("FILE")))
            formats.append(format);
    }
    return formats;
}
