/*
 * Matches a file's suffix against the extensions of the requested kinds, and looks at the file
 * itself only for JSON.
 */
#include "document/tlissupportedfile.h"

#include "app/tlconstants.h"

#include "wsmodel/workspaceloader.h"

bool TLIsSupportedFile(const QFileInfo& file, vxk::EnumBitMask<TLFileType> kinds)
{
    const QString suffix = file.suffix().toLower();
    if (kinds.test(TLFileType::Document)) {
        if (suffix == kWorkspaceExtension || suffix == kTrellanTemplateExtension || suffix == kMappingFileExtension
            || suffix == kDatasourceExtension || suffix == kTransformerExtension)
            return true;
        // A json suffix alone does not prove a workspace, so the file must also exist and pass the
        // loader's check; Roads.JSON arrives here as json.
        if (suffix == QLatin1String("json") && file.exists()
            && WorkspaceLoader::isValidJSONWorkspace(file.absoluteFilePath()))
            return true;
    }
    if (kinds.test(TLFileType::Package) && suffix == kZYVPackageFileExtension)
        return true;
    return false;
}
