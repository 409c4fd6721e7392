// zyvcorvix --store <folder> [--fault <fault>]: the local server of the suite. It keeps its records in the
// store folder, listens on 127.0.0.1 at a port of the system's choosing and, once it answers, writes
// {"port", "token"} into <folder>/corvix.json (mode 0600): the token is made anew at each start and every
// request must carry it. It runs until it is ended. A store it cannot use ends it with 1, naming the
// folder and the reason. --fault (malformed-json, truncated-content, slow, trickled-content) lets tests
// meet a server that misbehaves.
#include "corvixservice.h"
#include "corvixstore.h"
#include "toolkit/atomicfile.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRandomGenerator>

#include <cstdio>

namespace {

QByteArray randomToken()
{
    quint32 words[8];
    QRandomGenerator::system()->generate(std::begin(words), std::end(words));
    return QByteArray(reinterpret_cast<const char*>(words), sizeof(words))
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

bool writeServerFile(const QString& path, quint16 port, const QByteArray& token)
{
    return vxk::AtomicFile::writeFile(path,
                                      QJsonDocument(QJsonObject{{QStringLiteral("port"), int(port)},
                                                                {QStringLiteral("token"), QString::fromLatin1(token)}})
                                          .toJson(QJsonDocument::Compact),
                                      nullptr, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zyvcorvix"));
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("store"), QStringLiteral("The store folder."), QStringLiteral("folder")});
    parser.addOption({QStringLiteral("fault"), QStringLiteral("A fault for tests: malformed-json, truncated-content, slow or trickled-content."),
                      QStringLiteral("fault")});
    parser.process(application);
    const QString folder = parser.value(QStringLiteral("store"));
    if (folder.isEmpty()) {
        std::fprintf(stderr, "zyvcorvix: --store is needed\n");
        return 1;
    }
    CorvixService::Fault fault = CorvixService::Fault::None;
    if (!CorvixService::parseFault(parser.value(QStringLiteral("fault")), &fault)) {
        std::fprintf(stderr, "zyvcorvix: unknown fault %s\n", qPrintable(parser.value(QStringLiteral("fault"))));
        return 1;
    }
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "zyvcorvix: cannot make the store folder %s\n", qPrintable(folder));
        return 1;
    }
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    CorvixStore store(folder);
    QString error;
    if (!store.open(&error)) {
        std::fprintf(stderr, "zyvcorvix: cannot use the store %s: %s\n", qPrintable(folder), qPrintable(error));
        return 1;
    }
    const QByteArray token = randomToken();
    CorvixService service(&store, token);
    service.setFault(fault);
    if (!service.listen()) {
        std::fprintf(stderr, "zyvcorvix: cannot listen on 127.0.0.1\n");
        return 1;
    }
    const QString serverFile = QDir(folder).filePath(QStringLiteral("corvix.json"));
    if (!writeServerFile(serverFile, service.port(), token)) {
        std::fprintf(stderr, "zyvcorvix: cannot write %s\n", qPrintable(serverFile));
        return 1;
    }
    return QCoreApplication::exec();
}
