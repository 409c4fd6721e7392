/*
 * Reads the "#!" header of a workspace or transformer definition file into a tag table, and offers
 * static checks that need no instance. create only stores the path; headerTag answers from
 * header_, so it gives defaults until read has filled it.
 */
#include "izqwcomponentreader.h"

#include "workspaceloader.h"
#include <uicore/parsabletext.h>
#include <xformdef/zqxreader.h>

#include <QFile>
#include <QRegularExpression>

IZQWComponentReader::IZQWComponentReader(const QString& path) : path_(path) { }

IZQWComponentReader::~IZQWComponentReader() = default;

std::unique_ptr<IZQWComponentReader> IZQWComponentReader::create(const QString& path)
{
    return std::unique_ptr<IZQWComponentReader>(new IZQWComponentReader(path));
}

bool IZQWComponentReader::read(const QString& path, QStringList& errors)
{
    // The old tags go before the file is opened, so a failed read leaves none from an earlier
    // file.
    path_ = path;
    header_.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        errors.append(QStringLiteral("%1: cannot read file: %2").arg(path, file.errorString()));
        return false;
    }
    const QByteArray magic = file.readLine(64).trimmed();
    const bool workspace = magic == kWorkspaceMagic;
    if (!workspace && magic != ui::xform::def::ZqxReader::kMagic) {
        errors.append(QStringLiteral("%1:1: not a workspace or transformer definition file").arg(path));
        return false;
    }
    // The greedy group runs to the last quote of the line, so quotes inside a value are kept.
    static const QRegularExpression headerLine(QStringLiteral("^#!\\s*([A-Z0-9_]+)=\"(.*)\"\\s*$"));
    // The header ends at the first line that is neither a header line nor blank; it is short, so a
    // bounded number of lines is read.
    for (int lineNo = 2; lineNo < 100000 && !file.atEnd(); ++lineNo) {
        const QString line = QString::fromUtf8(file.readLine(1 << 20)).trimmed();
        if (line.isEmpty())
            continue;
        if (!line.startsWith(QLatin1String("#!")))
            break;
        const auto match = headerLine.match(line);
        if (!match.hasMatch()) {
            // A malformed line is reported and skipped, but read still returns true; callers have
            // to look at errors as well.
            errors.append(QStringLiteral("%1:%2: malformed header line").arg(path).arg(lineNo));
            continue;
        }
        const QString value = workspace ? ui::core::zyvParsableTextDecode(match.captured(2))
                                        : ui::xform::def::ZqxReader::decodeHeaderValue(match.captured(2));
        header_.insert(match.captured(1), value);
    }
    return true;
}

QString IZQWComponentReader::headerTag(const QString& tag, const QString& defaultValue) const
{
    return header_.value(tag, defaultValue);
}

QList<IZQWComponentReader::VersionInfo> IZQWComponentReader::getVersions(const QString& path, QString& nameInFile)
{
    nameInFile.clear();
    QList<VersionInfo> versions;
    if (!ui::xform::def::ZqxReader::isZqxFile(path))
        return versions;
    const ui::xform::def::ZqxFile file = ui::xform::def::ZqxReader().read(path);
    nameInFile = file.name();
    const QString guid = file.headerValue(QStringLiteral("GUID"));
    // The GUID belongs to the file's header, so every version listed carries the same one.
    for (const auto& version : file.versions)
        versions.append({version.number, guid, version.signature});
    return versions;
}

bool IZQWComponentReader::isValidZQWFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray first = file.readLine(64);
    // Only line ends are stripped, so spaces around the magic make this false, while read trims
    // them.
    while (first.endsWith('\n') || first.endsWith('\r'))
        first.chop(1);
    return first == kWorkspaceMagic;
}

bool IZQWComponentReader::isValidJSONWorkspace(const QString& path)
{
    return WorkspaceLoader::isValidJSONWorkspace(path);
}
