/*
 * Wraps the caller's steps and answers for one run of the editor and turns its outcome into a
 * text, checking the copy, the ending, the exit code and the steps in that order.
 */
#include "gestureworkspace.h"

#include "zyvtest.h"

#include <QFile>
#include <QJsonObject>

namespace gestureworkspace {

QString run(zyvtest::ScriptedRun& run, const QJsonArray& steps, QJsonArray answers, QString* workspace)
{
    const QString copy = run.files.filePath(QStringLiteral("gestures.zqw"));
    // QFile::copy does not overwrite, so a second call with the same run.files fails here.
    if (!QFile::copy(zyvtest::dataDir() + QStringLiteral("/gestures.zqw"), copy))
        return QStringLiteral("the workspace could not be copied");
    // The copy takes over the source's permissions, which may be read-only.
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (workspace)
        *workspace = copy;
    QJsonArray script = steps;
    script.append(QJsonObject{{"quit", 0}});
    answers.append(QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}});
    if (!run.run(QStringLiteral("zyvtrellan"), {copy}, script, answers))
        return QStringLiteral("the editor did not end by itself: ")
            + QString::fromLocal8Bit(run.standardError.right(2000));
    if (run.exitCode != 0)
        return QStringLiteral("the editor ended with %1").arg(run.exitCode);
    // Without step errors the join is empty, which means success.
    return run.stepErrors().join(QStringLiteral("; "));
}

} // namespace gestureworkspace
