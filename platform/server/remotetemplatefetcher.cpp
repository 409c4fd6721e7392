/*
 * Turns a catalogue entry into a private, verified copy of its example file. fetch() first vets
 * the reference and the source file, then copies in chunks while hashing, and compares the digest
 * last; each failure after the temporary folder exists removes that folder again. One replaceable
 * fetcher is shared through instance() and setInstance().
 */
#include "server/remotetemplatefetcher.h"

#include "server/remotetemplatemanager.h"
#include "toolkit/tempfiles.h"
#include "toolkit/throwable.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {

std::unique_ptr<RemoteTemplateFetcher>& installedTemplateFetcher()
{
    static std::unique_ptr<RemoteTemplateFetcher> fetcher;
    return fetcher;
}

QString fetcherText(const char* text)
{
    return QCoreApplication::translate("RemoteTemplateFetcher", text);
}

} // namespace

// A relative folder is made absolute here, so a later change of working directory does not move
// the depot. Empty stays empty, as depot() takes that to mean the catalogue's folder.
RemoteTemplateFetcher::RemoteTemplateFetcher(const QString& depot)
    : depot_(depot.isEmpty() ? QString() : QDir(depot).absolutePath())
{ }

RemoteTemplateFetcher::~RemoteTemplateFetcher() = default;

RemoteTemplateFetcher* RemoteTemplateFetcher::instance()
{
    std::unique_ptr<RemoteTemplateFetcher>& installed = installedTemplateFetcher();
    if (!installed)
        installed = std::make_unique<RemoteTemplateFetcher>();
    return installed.get();
}

// The fetcher installed before is destroyed here, so pointers obtained earlier from instance()
// must not be used afterwards. After a null, the next instance() call builds a default one.
void RemoteTemplateFetcher::setInstance(std::unique_ptr<RemoteTemplateFetcher> fetcher)
{
    installedTemplateFetcher() = std::move(fetcher);
}

QString RemoteTemplateFetcher::depot() const
{
    // The default folder is looked up on each call rather than stored, so a changed setting counts
    // from the next fetch.
    return depot_.isEmpty() ? zyv::pellox_rest_api::RemoteTemplateManager::depotFolder() : depot_;
}

QString RemoteTemplateFetcher::fetch(const zyv::pellox_rest_api::TemplateInfo& example, QString* error)
{
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return QString();
    };
    const QString& reference = example.reference;
    if (reference.isEmpty() || reference.contains(QLatin1Char('/')) || reference.contains(QLatin1Char('\\'))
        || reference == QLatin1String(".") || reference == QLatin1String(".."))
        return fail(fetcherText("'%1' names no file of the example depot.").arg(reference));
    const QString folder = depot();
    // Must come before the path is built: QDir with an empty path means the current directory.
    if (folder.isEmpty())
        return fail(fetcherText("There is no example depot."));
    const QFileInfo source(QDir(folder).filePath(reference));
    if (!source.isFile())
        return fail(fetcherText("The file '%1' is not in the example depot.").arg(reference));
    if (source.size() > kMaxExampleBytes)
        return fail(fetcherText("The file '%1' is larger than an example may be.").arg(reference));
    QFile input(source.absoluteFilePath());
    if (!input.open(QIODevice::ReadOnly))
        return fail(fetcherText("The file '%1' cannot be read: %2").arg(reference, input.errorString()));

    QString copyFolder;
    try {
        copyFolder = vxk::tempDir(QString(), QStringLiteral("example_XXXXXX"));
    } catch (const vxk::Throwable& e) {
        return fail(e.message());
    }
    const QString target = QDir(copyFolder).filePath(source.fileName());
    auto discard = [&copyFolder] { QDir(copyFolder).removeRecursively(); };
    QFile output(target);
    // NewOnly makes the open fail if the name is already taken, and the permissions apply from the
    // file's creation.
    if (!output.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        discard();
        return fail(fetcherText("The example '%1' could not be copied: %2").arg(reference, output.errorString()));
    }
    // Hashed as it is copied: what is checked is exactly what the copy holds.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 total = 0;
    while (!input.atEnd()) {
        const QByteArray chunk = input.read(1 << 20);
        // A read error only ends the loop; it is reported after the output is closed, where the
        // partial copy is discarded.
        if (chunk.isEmpty() && input.error() != QFileDevice::NoError)
            break;
        total += chunk.size();
        // The size is counted again because the source may have grown since the check above. A
        // short write also ends the copy.
        if (total > kMaxExampleBytes || output.write(chunk) != chunk.size()) {
            output.close();
            discard();
            return fail(fetcherText("The example '%1' could not be copied.").arg(reference));
        }
        hash.addData(chunk);
    }
    output.close();
    if (input.error() != QFileDevice::NoError) {
        discard();
        return fail(fetcherText("The file '%1' cannot be read: %2").arg(reference, input.errorString()));
    }
    // toHex() gives lower-case digits, so the catalogue's value is lowered to match: "AB12..." and
    // "ab12..." are the same digest.
    if (QString::fromLatin1(hash.result().toHex()) != example.sha256.toLower()) {
        discard();
        return fail(fetcherText("The file '%1' is not the example the catalogue describes (its SHA-256 differs).")
                        .arg(reference));
    }
    return target;
}
