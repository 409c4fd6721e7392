// Workspaces for the engine's tests, written as translation files: a reader, a chain of transformers and a
// writer, and a way to run the engine program on them.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QTemporaryDir>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class QLocalSocket;

namespace zyvenginetest {

struct Step
{
    QString type;
    QList<QPair<QString, QString>> parameters;
    QStringList outputs = {QStringLiteral("Output")};
    int linkedOutput = 0; // the output the next step reads
    QStringList inputs = {QStringLiteral("Input")};
    int version = 1;
};

struct Chain
{
    QString source = QStringLiteral("roads.csv");
    QString sourceFormat = QStringLiteral("CSV");
    QString featureType = QStringLiteral("roads");
    QStringList readerAttributes; // "name" or "name:type" (buffer when none is given), as writerAttributes
    QList<Step> steps;
    QString destination = QStringLiteral("out/result.csv");
    QString destinationFormat = QStringLiteral("CSV");
    QStringList writerAttributes;
    // Format settings of the reader's and the writer's datasets, by plain name ("SEPARATOR", ...).
    QList<QPair<QString, QString>> sourceSettings;
    QList<QPair<QString, QString>> destinationSettings;
    QList<QPair<QString, QString>> headerTags;
    QList<QPair<QString, QString>> globals;
    // A second reader, feeding input `secondInput` of step `secondStep` (none when secondStep < 0).
    QString secondSource;
    QString secondSourceFormat = QStringLiteral("CSV");
    QString secondFeatureType;
    int secondStep = -1;
    int secondInput = 1;
    // Every output of the last step to a writer feature type of its own, named after the port without
    // angle brackets: the destination is then a folder with one file per port.
    bool everyOutput = false;
    // Custom transformers: a sub-document of that title holding these steps in a row between its input
    // and output; a step whose type is the title runs it.
    QList<QPair<QString, QList<Step>>> customTransformers;
    // The user parameters of a custom transformer (its published parameters), by its title.
    QHash<QString, QList<QPair<QString, QString>>> customGlobals;
    // Steps of these types are linked custom transformers: their definitions are files (definitionFile).
    QStringList linkedTransformers;
};

using Parameters = QList<QPair<QString, QString>>;

// One version of a linked custom transformer's definition: its steps in a row between its input and
// output, and its published parameters with their defaults.
struct DefinitionVersion
{
    int number = 1;
    QList<Step> steps;
    Parameters published;
};
// The text of the definition file (.zqx) of the linked custom transformer `title`.
QByteArray definitionFile(const QString& title, const QList<DefinitionVersion>& versions);

// A chain from roads.csv through the steps to out/result.csv, or with everyOutput to the folder
// out/ports.
Chain chainOf(const QList<Step>& steps, bool everyOutput = false);

// The translation file of a chain. Objects: reader feature type 1, steps 2.., writer next, then links.
QByteArray chainWorkspace(const Chain& chain);
// Persistent ids of the chain's objects (in id order) and of its ports, as the header and caches use them.
QString chainObjectPid(int id);

struct EngineResult
{
    int exitCode = -1;
    bool crashed = false;
    QString output;
};

// Runs bin/zyv with the arguments in the folder, with extra environment entries.
EngineResult runEngine(const QStringList& arguments, const QString& folder,
                       const QList<QPair<QString, QString>>& environment = {});

// Writes `input` as the chain's source and the chain as ws.zqw in the folder, runs the engine there and
// answers what it wrote: the destination file, or with everyOutput one "# <PORT>" section per output of
// the last step ("# <PORT>\n(none)" when the port wrote no file). The log goes to `log`.
QByteArray runChain(const QString& folder, const Chain& chain, const QByteArray& input, QString* log,
                    const QList<QPair<QString, QString>>& environment = {});

// Runs the chain (runChain) and checks that it succeeded and wrote `expected`; with `asStore` what it
// wrote is compared as kdqSummary gives it.
void checkChain(const QString& folder, const Chain& chain, const QByteArray& input, const QString& expected, bool asStore = false);

// Feature-store text in short: one line per feature, "name=value ... | <geometry>"; schema lines left
// out, other lines ("# PORT" of runChain) kept.
QString kdqSummary(const QByteArray& kdq);
// Feature-store text of features given as "name=value ... | <geometry>" lines, of one feature type.
QByteArray kdqOf(const QString& featureType, const QStringList& features);

// The count reports a run sent, in order: each message is a 32-bit length and a QHash in data-stream form.
// Empty when the data do not split into whole messages.
QList<QHash<QByteArray, quint64>> engineCountReports(QByteArray data);
// Everything the engine sent on a channel: read until the engine, gone, has closed it.
QByteArray readUntilClosed(QLocalSocket* socket);

void writeFile(const QString& path, const QByteArray& data);
QByteArray readFile(const QString& path);

extern const QByteArray kRoadsCsv;

// The base of the rule tests: a fresh folder for each test function.
class RuleTest : public QObject
{
    Q_OBJECT

protected:
    QString folder() const { return dir_->path(); }

private Q_SLOTS:
    void init();

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

} // namespace zyvenginetest
