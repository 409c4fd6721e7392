// A workspace whose reader reads through a stored connection, run in the editor (zyvtrellan, headless, in
// test mode) from a file of its own: the connection is stored in the run's home, the workspace written into
// a folder of its own, and what the run wrote, logged and recorded is read back. Header only: it stands on
// the connection store, which the test support library does not link.
#pragma once

#include "zyvscriptedrun.h"

#include "connections/connectionstorageapi.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace zyvtest {

struct ConnectionReaderRun
{
    ScriptedRun run;
    QTemporaryDir dir;
    // The workspace's file, once written.
    QString workspace;

    // Stores the connection where the editor of the run finds it; false, with why, when it is refused.
    bool storeConnection(const ui::param::model::NamedConnection& connection, QString* error)
    {
        return ui::param::model::ConnectionStorageAPI(0, run.home.path() + QStringLiteral("/.config/zyv"))
            .saveNamedConnection(connection, error);
    }
    // Writes the workspace into the run's folder as parks.zqw.
    bool writeWorkspace(const QByteArray& contents)
    {
        workspace = dir.filePath(QStringLiteral("parks.zqw"));
        QFile file(workspace);
        return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
    }
    // Run > Run Workspace, waiting for the run, then quit.
    static QJsonArray runWorkspaceSteps()
    {
        return {QJsonObject{{"menu", "Run > Run Workspace"}}, QJsonObject{{"await", "translation"}},
                QJsonObject{{"quit", 0}}};
    }
    // The run's message is taken, and the question whether to save answered No.
    static QJsonArray runAnswers()
    {
        return {QJsonObject{{"match", "Translation"}, {"answer", "Ok"}, {"repeat", true}},
                QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}};
    }
    // Starts the editor on the workspace with the script and answers: false when it did not start or end.
    bool start(const QJsonArray& script, const QJsonArray& answers)
    {
        return run.run(QStringLiteral("zyvtrellan"), {workspace}, script, answers);
    }
    // The texts the run logged, in order.
    QStringList logged() const
    {
        QStringList texts;
        for (const QJsonObject& line : run.lines(QStringLiteral("log.jsonl")))
            texts.append(line.value("text").toString());
        return texts;
    }
    // What the run wrote into a file of its folder (empty when there is none).
    QByteArray written(const QString& name) const
    {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Where a secret shows: the records (log, dialogs, telemetry) and the error output that hold it.
    QStringList showing(const QString& secret) const
    {
        QStringList places;
        for (const QString& record : {QStringLiteral("log.jsonl"), QStringLiteral("dialogs.jsonl"),
                                      QStringLiteral("telemetry.jsonl")})
            for (const QJsonObject& line : run.lines(record))
                if (QJsonDocument(line).toJson().contains(secret.toUtf8()) && !places.contains(record))
                    places.append(record);
        if (run.standardError.contains(secret.toUtf8()))
            places.append(QStringLiteral("standard error"));
        return places;
    }
};

} // namespace zyvtest
