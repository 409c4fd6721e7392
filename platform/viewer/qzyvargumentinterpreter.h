// Reads the data viewer's command line. Accepted, options in any order before or between the files:
//   --single-application   hand the files to a viewer of this user that already runs, when there is one
//   --no-source-prompt     open the datasets without asking for their format
//   --delete-on-close      delete the opened files when the viewer closes (only files inside the
//                          product's temporary folder; anything else is left alone)
//   -p NAME=value          a run-time parameter of the datasets (repeatable), e.g. the editor's
//                          "__tl_run_with_full_inspection__=yes"
//   files                  datasets (.kdq, .csv, .geojson/.json) and viewspaces (.qzt), which must exist
// Anything else (an unknown option, a missing file, a viewspace that cannot be read) is refused: interpret answers 1 and says why on
// standard error.
#pragma once

#include <QString>
#include <QStringList>

class QZYVArgumentInterpreter
{
public:
    // Interprets the whole command line, program path first; 0 when accepted, 1 when refused.
    int interpret(const QStringList& arguments);

    // Whether a viewer that already runs should take the files.
    bool reuseRunningViewer() const { return reuse_; }
    // What is handed to a running viewer, one item per line: the options, then the files as absolute
    // paths. A file whose path holds a line break is not in it (the receiver would split it); such a
    // command line is not forwarded at all (canForward() is false) and this process opens it itself.
    QStringList forwardedArguments() const;
    bool canForward() const;

    QStringList files() const { return files_; }
    bool noSourcePrompt() const { return noSourcePrompt_; }
    bool deleteOnClose() const { return deleteOnClose_; }
    // The -p parameters, "NAME=value" each, in the order given.
    QStringList parameters() const { return parameters_; }
    // Why the last command line was refused.
    QString error() const { return error_; }

    static const QStringList& datasetSuffixes();

private:
    bool reuse_ = false;
    bool noSourcePrompt_ = false;
    bool deleteOnClose_ = false;
    QStringList files_;
    QStringList parameters_;
    QString error_;
};
