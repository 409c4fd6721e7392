#include "linkedtransformerlookup.h"

#include "resourcedirectories.h"

#include <xformdef/zqxreader.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using ui::xform::def::ZqxFile;
using ui::xform::def::ZqxReader;

namespace {

const QString kTitleTag = QStringLiteral("#! TITLE=\"");
const QString kBegin = QStringLiteral("# TRANSFORMER_BEGIN");

} // namespace

QStringList LinkedTransformerLookup::userFolders()
{
    return ZYV_resourceDirectories(ResourceType::Transformer);
}

QStringList LinkedTransformerLookup::searchFolders(const QString& workspaceFolder, const QStringList& users)
{
    QStringList folders;
    const auto add = [&folders](const QString& folder) {
        if (folder.isEmpty())
            return;
        const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
        if (!folders.contains(clean))
            folders.append(clean);
    };
    for (const QString& user : users) {
        add(user);
        if (!user.isEmpty())
            add(QDir(user).filePath(QStringLiteral("Pellox")));
    }
    add(workspaceFolder);
    return folders;
}

QString LinkedTransformerLookup::definitionName(const QString& path)
{
    // The header ends at the first section; a header larger than this is no definition's.
    constexpr qint64 kMaxHeader = 1024 * 1024;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.readLine(64).trimmed() != ZqxReader::kMagic)
        return QString();
    while (!file.atEnd() && file.pos() < kMaxHeader) {
        const QString line = QString::fromUtf8(file.readLine(kMaxHeader)).trimmed();
        if (line.startsWith(kTitleTag) && line.endsWith(QLatin1Char('"')))
            return ZqxReader::decodeHeaderValue(line.mid(kTitleTag.size(), line.size() - kTitleTag.size() - 1));
        if (line.startsWith(kBegin + QLatin1Char(' ')))
            return line.mid(kBegin.size()).trimmed();
    }
    return QString();
}

std::optional<ZqxFile> LinkedTransformerLookup::find(const QString& name, const QString& workspaceFolder,
                                                     const QStringList& users)
{
    if (name.isEmpty())
        return std::nullopt;
    const QString own = name + QStringLiteral(".") + QLatin1String(ZqxReader::kExtension);
    for (const QString& folder : searchFolders(workspaceFolder, users)) {
        const QDir dir(folder);
        QStringList candidates;
        if (QFileInfo(dir.filePath(own)).isFile())
            candidates.append(own);
        for (const QString& entry : dir.entryList({QStringLiteral("*.zqx")}, QDir::Files, QDir::Name))
            if (entry != own)
                candidates.append(entry);
        for (const QString& entry : std::as_const(candidates)) {
            const QString path = dir.filePath(entry);
            if (definitionName(path) == name)
                return ZqxReader().read(path);
        }
    }
    return std::nullopt;
}
