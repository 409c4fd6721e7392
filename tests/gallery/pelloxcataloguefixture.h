// A ZYV Pellox catalogue of a test's own, in the cache folder the editor is given (ZYV_CACHE_DIR), for the
// tests that install from it: one official publisher, TrailSegmenter's definition waiting in the depot as
// the catalogue describes it, GridCellCounter's tampered with (its bytes do not match the catalogue's hash).
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

class QTemporaryDir;
namespace zyvtest {
struct ScriptedRun;
}

namespace pelloxcataloguefixture {

// The definition file the catalogue describes for `name`.
QByteArray definition(const QString& name);
// Writes the catalogue and its depot below `cache`; false when a file could not be written.
bool writeCatalogue(const QString& cache);
// Readies a run of the editor on a copy of the sample in `dir`, the catalogue in the run's home given to it,
// the user's transformers in the run's home; answers the copy's path (empty when something failed).
QString prepareRun(zyvtest::ScriptedRun& run, const QTemporaryDir& dir);
// The catalogue's definitions the run installed (TrailSegmenter.zqx, GridCellCounter.zqx below the run's
// home, the depot's left out), their paths.
QStringList installedDefinitions(const zyvtest::ScriptedRun& run);
// Whether the run's log says the download of `name` was refused for its checksum.
bool refusedInLog(const zyvtest::ScriptedRun& run, const QString& name);
// How many transformers of that type a workspace record lists.
int transformersOfType(const QJsonObject& workspace, const QString& type);

} // namespace pelloxcataloguefixture
