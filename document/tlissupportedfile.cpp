#include "document/tlissupportedfile.h"

#include "app/tlconstants.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A JSON file holds a workspace when it is an object that names the workspace format.
bool isValidJSONWorkspace(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonDocument json = QJsonDocument::fromJson(file.read(64 * 1024 * 1024));
    return json.isObject() && json.object().contains(QStringLiteral("workspace"));
}

} // namespace

bool TLIsSupportedFile(const QFileInfo& file, vxk::EnumBitMask<TLFileType> kinds)
{
    const QString suffix = file.suffix().toLower();
    if (kinds.test(TLFileType::Document)) {
        if (suffix == kWorkspaceExtension || suffix == kTrellanTemplateExtension || suffix == kMappingFileExtension
            || suffix == kDatasourceExtension || suffix == kTransformerExtension)
            return true;
        if (suffix == QLatin1String("json") && file.exists() && isValidJSONWorkspace(file.absoluteFilePath()))
            return true;
    }
    if (kinds.test(TLFileType::Package) && suffix == kZYVPackageFileExtension)
        return true;
    return false;
}
