// The engine program's run of one workspace: reads the translation file (or the parameter file that names
// it), reads the source datasets, passes the features through the transformers in topological order,
// writes the destination datasets, the port caches and the inspected features, and reports feature counts
// and log lines over the channels the editor names. exec() answers the program's exit code.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class ZYVEngine
{
public:
    // Exit codes: 0 success, 1 failure, 3 stopped at the editor's request.
    enum ExitCode : int { Success = 0, Failure = 1, Stopped = 3 };

    // `arguments`: the program's arguments without the program name.
    explicit ZYVEngine(QStringList arguments);
    ~ZYVEngine();

    int exec();

    // The arguments of a command line or parameter file, split into the workspace path and NAME value
    // pairs (a leading "-" or "--" of a name is dropped). False with `error` when they do not fit.
    static bool parseArguments(const QStringList& arguments, QString* workspace, QList<QPair<QString, QString>>* pairs,
                               bool* fromParameterFile, bool* deleteAfterLoad, QString* error);

private:
    class Run;
    QStringList arguments_;
};
