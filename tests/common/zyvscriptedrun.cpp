/*
 * Starts a program with a prepared environment, waits for it, and afterwards turns the JSON lines
 * it left in the records folder into lists a test can compare. The folders belong to the object,
 * so the records can be read for as long as it lives.
 */
#include "zyvscriptedrun.h"

#include "zyvfilesizelimit.h"
#include "zyvprogramenvironment.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QDir>
#include <QJsonDocument>
#include <QProcess>

namespace zyvtest {

bool ScriptedRun::run(const QString& program, const QStringList& arguments, const QJsonArray& script,
                      const QJsonArray& answers, int timeoutMs)
{
    QProcessEnvironment environment = programEnvironment(records.path(), home.path());
    // Added after the base environment, so an extra variable can replace one of its values; the
    // script and answer paths set below win over both.
    for (const QString& name : extra.keys())
        environment.insert(name, extra.value(name));
    if (!script.isEmpty()) {
        const QString path = files.filePath(QStringLiteral("input.json"));
        if (!writeAll(path, QJsonDocument(script).toJson()))
            return false;
        environment.insert(QStringLiteral("ZYV_TEST_INPUT"), path);
    }
    if (!answers.isEmpty()) {
        const QString path = files.filePath(QStringLiteral("answers.json"));
        if (!writeAll(path, QJsonDocument(answers).toJson()))
            return false;
        environment.insert(QStringLiteral("ZYV_TEST_ANSWERS"), path);
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    // Has to be set before start() to apply to the child.
    limitFileSize(process, rlim_t(fileSizeLimit));
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    // filePath() returns an absolute path unchanged, which is why a whole path works as well as a
    // name.
    process.start(QDir(binDir()).filePath(program), arguments);
    finished = process.waitForStarted(10000) && process.waitForFinished(timeoutMs);
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    standardError = process.readAllStandardError();
    // A crash within the time gives finished true but exitCode -1, so a true result alone does not
    // mean success.
    exitCode = finished && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return finished;
}

QList<QJsonObject> ScriptedRun::lines(const QString& record) const
{
    return readJsonLines(records.filePath(record));
}

QList<QJsonObject> ScriptedRun::recorded(const QString& name) const
{
    QList<QJsonObject> result;
    for (const QJsonObject& line : lines(QStringLiteral("input.jsonl")))
        if (line.value(QStringLiteral("record")).toString() == name)
            result.append(line);
    return result;
}

// An error "no such widget" in step 4 becomes "step 4: no such widget"; an empty list means no
// line carried an error.
QStringList ScriptedRun::stepErrors() const
{
    QStringList result;
    for (const QJsonObject& line : lines(QStringLiteral("input.jsonl")))
        if (line.contains(QStringLiteral("error")))
            result.append(QStringLiteral("step %1: %2")
                              .arg(line.value(QStringLiteral("step")).toInt())
                              .arg(line.value(QStringLiteral("error")).toString()));
    return result;
}

// A value that is no array gives an empty list, and an element that is no string gives an empty
// text, so positions are kept.
QStringList ScriptedRun::texts(const QJsonValue& list)
{
    QStringList result;
    for (const QJsonValue& text : list.toArray())
        result.append(text.toString());
    return result;
}

} // namespace zyvtest
