// One run of a built program of the suite, headless and in test mode, driven by a script of input steps
// (ZYV_TEST_INPUT) and answered from a list of dialog answers (ZYV_TEST_ANSWERS); what it showed and did
// is read back from its records afterwards.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace zyvtest {

struct ScriptedRun
{
    QTemporaryDir records;
    QTemporaryDir home;
    QTemporaryDir files; // the script and the answers
    // Extra variables for the program, set before start().
    QProcessEnvironment extra;
    // The folder the program starts in, when not the test's own (relative arguments are read from it).
    QString workingDirectory;
    // When not 0, no file of the program can grow beyond it (a full disk, see zyvfilesizelimit.h).
    qint64 fileSizeLimit = 0;
    bool finished = false;
    int exitCode = -1;
    QByteArray standardError;

    // Runs the program (a name in the programs' folder, or a whole path) with the arguments and waits up to the
    // timeout for it to end; an empty script or answer list passes none. False when it did not start or end in time.
    bool run(const QString& program, const QStringList& arguments, const QJsonArray& script,
             const QJsonArray& answers = QJsonArray(), int timeoutMs = 90000);

    // The lines of one of the records (input.jsonl, dialogs.jsonl, log.jsonl, compare.jsonl, …).
    QList<QJsonObject> lines(const QString& record) const;
    // The lines of input.jsonl that the record steps wrote for that name, in order.
    QList<QJsonObject> recorded(const QString& name) const;
    // The errors of steps that could not be played.
    QStringList stepErrors() const;
    // The texts of a record's list (its "undo", "items", "texts", …), in order.
    static QStringList texts(const QJsonValue& list);
};

} // namespace zyvtest
