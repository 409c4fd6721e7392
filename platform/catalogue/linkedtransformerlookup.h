// Where the definition of a linked custom transformer is found: the one lookup the engine and the editor
// share. A linked instance names its definition by transformer name; the definition is the first `.zqx`
// file whose transformer (its TITLE) has that name, looked for in this order:
//   1. each of the user's transformer folders (ZYV_resourceDirectories: where the export and the
//      installer put definitions), then that folder's "Pellox" subfolder (downloaded definitions);
//   2. the workspace's own folder (a definition handed on beside the workspace).
// In each folder the file called "<name>.zqx" is tried first, then the other `.zqx` files in name order.
#pragma once

#include <xformdef/zqxfile.h>

#include <QString>
#include <QStringList>

#include <optional>

class LinkedTransformerLookup
{
public:
    // The user's transformer folders, in search order.
    static QStringList userFolders();
    // The folders searched, in order, for a workspace in `workspaceFolder` (empty: a workspace not saved).
    static QStringList searchFolders(const QString& workspaceFolder, const QStringList& users = userFolders());
    // The definition file of the linked custom transformer `name`, read whole (its problems in `errors`);
    // nothing when no folder holds one.
    static std::optional<ui::xform::def::ZqxFile> find(const QString& name, const QString& workspaceFolder,
                                                       const QStringList& users = userFolders());
    // The transformer a definition file holds, read from its header alone; empty when it is none.
    static QString definitionName(const QString& path);
};
