// Workspaces for the engine's tests, written as translation files: a reader, a chain of transformers and a
// writer, and a way to run the engine program on them.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace zyvenginetest {

struct Step
{
    QString type;
    QList<QPair<QString, QString>> parameters;
    QStringList outputs = {QStringLiteral("Output")};
    int linkedOutput = 0; // the output the next step reads
};

struct Chain
{
    QString source = QStringLiteral("roads.csv");
    QString sourceFormat = QStringLiteral("CSV");
    QString featureType = QStringLiteral("roads");
    QStringList readerAttributes;
    QList<Step> steps;
    QString destination = QStringLiteral("out/result.csv");
    QString destinationFormat = QStringLiteral("CSV");
    QStringList writerAttributes;
    QList<QPair<QString, QString>> headerTags;
    QList<QPair<QString, QString>> globals;
};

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

void writeFile(const QString& path, const QByteArray& data);
QByteArray readFile(const QString& path);

extern const QByteArray kRoadsCsv;

} // namespace zyvenginetest
