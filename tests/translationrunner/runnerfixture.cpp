/*
 * Builds the input files, reads back the results and holds the runner window that the tests of
 * this folder share. The file helpers report failure through their return value, false or -1, so a
 * test can check them directly. RunnerWindow ties a session, a window and a spy on the end of a
 * translation together, and its destructor takes them down in a fixed order.
 */
#include "runnerfixture.h"

#include "engine/zyvsessionfactory.h"
#include "engine/zyvworkspacegenerator.h"
#include "log/qzyvlogfilewidget.h"
#include "log/qzyvlogmanager.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/workspacesaver.h"
#include "zyvtest.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace runnertest {

bool copySample(const QString& folder, const QString& workspaceName)
{
    const QString examples = zyvtest::sourceDir() + QStringLiteral("/examples");
    bool ok = QDir(folder).mkpath(QStringLiteral("data"));
    // The copy stands left of && so that it is tried even after an earlier failure. QFile::copy
    // never overwrites, so a second call for the same folder returns false.
    ok = QFile::copy(examples + QStringLiteral("/sample.zqw"), QDir(folder).filePath(workspaceName)) && ok;
    for (const QString& name : QDir(examples + QStringLiteral("/data")).entryList(QDir::Files))
        ok = QFile::copy(examples + QStringLiteral("/data/") + name, folder + QStringLiteral("/data/") + name) && ok;
    return ok;
}

bool writeCsv(const QString& path, int rows)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("id,name\n");
    for (int i = 1; i <= rows; ++i)
        file.write(QStringLiteral("%1,road %1\n").arg(i).toUtf8());
    return true;
}

int csvRows(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Trimming removes the last line end, which would otherwise count as a row. A header and three
    // rows give four parts, hence 3.
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    return int(lines.size()) - 1;
}

int geoJsonFeatures(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isObject())
        return -1;
    // An object without a "features" array counts as 0, while text that is not a JSON object gives
    // -1.
    return int(doc.object().value(QStringLiteral("features")).toArray().size());
}

bool writeConversionWorkspace(const QString& workspace, const QString& csv, const QString& destination)
{
    ZYVWorkspaceGenerator generator;
    QString error;
    if (!generator.parse({QStringLiteral("CSV"), QStringLiteral("GEOJSON"), csv, workspace, QStringLiteral("DestDataset"),
                          destination},
                         &error))
        return false;
    TLSuperDoc superDoc;
    generator.build(superDoc);
    return WorkspaceSaver(&superDoc, workspace, true).save();
}

RunnerWindow::RunnerWindow()
{
    ui::core::SessionResult created = ui::core::createAndInitializeZYVSession(QStringLiteral("ZYV_TRANSLATOR"), false, false);
    if (created)
        session = std::move(*created);
    window = std::make_unique<MainWindow>();
    window->init(session.get());
    // The spy is made here, before any translation can be started through this object, so that an
    // early end is not missed.
    done = std::make_unique<QSignalSpy>(window->translator(), &QZYVTranslator::translationDone);
}

RunnerWindow::~RunnerWindow()
{
    // The window holds a plain pointer to the session, so it goes first. The events still pending
    // are then handled while the session exists.
    window.reset();
    zyvtest::drainEvents();
}

int RunnerWindow::waitForTranslation(int timeoutMs)
{
    // A translation that ended before this call is already in the spy and is returned at once.
    // Each call removes the oldest entry, so two finished runs are reported in turn by two calls.
    if (done->isEmpty() && !done->wait(timeoutMs))
        return -1;
    const int result = int(qvariant_cast<QZYVTranslator::Result>(done->takeFirst().first()));
    // The log lines written on the way are delivered by the event loop.
    QZYVLogManager::instance()->flush();
    return result;
}

QString RunnerWindow::log() const
{
    QZYVLogManager::instance()->flush();
    return window->logWidget()->toPlainText();
}

} // namespace runnertest
