/*
 * Turns a command line into flags, parameters and dataset files, and can write them out again as
 * arguments to forward. interpret() resets that state, then checks the arguments in order and
 * stops at the first error. canForward() and forwardedArguments() read what it left, so they
 * belong after it.
 */
#include "viewer/qzyvargumentinterpreter.h"

#include "viewer/qzyvjsonviewspacesaver.h"

#include <QFileInfo>
#include <QTextStream>

const QStringList& QZYVArgumentInterpreter::datasetSuffixes()
{
    // Entries must be in lower case, because interpret() lowers a file's suffix before it looks
    // here.
    static const QStringList suffixes{QStringLiteral("kdq"), QStringLiteral("csv"), QStringLiteral("geojson"),
                                      QStringLiteral("json"), QStringLiteral("qzt")};
    return suffixes;
}

int QZYVArgumentInterpreter::interpret(const QStringList& arguments)
{
    reuse_ = false;
    noSourcePrompt_ = false;
    deleteOnClose_ = false;
    files_.clear();
    parameters_.clear();
    error_.clear();
    // Starts at 1, since the first argument is the program's own name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--single-application"))
            reuse_ = true;
        else if (argument == QLatin1String("--no-source-prompt"))
            noSourcePrompt_ = true;
        else if (argument == QLatin1String("--delete-on-close"))
            deleteOnClose_ = true;
        else if (argument == QLatin1String("-p")) {
            // Also steps past the parameter. When "-p" comes last, value() gives an empty text,
            // which the next test rejects.
            const QString parameter = arguments.value(++i);
            // Below 1 covers both a missing '=' (-1) and an empty name such as "=5" (0); "a="
            // passes with an empty value.
            if (parameter.indexOf(QLatin1Char('=')) < 1)
                error_ = QStringLiteral("-p needs a parameter NAME=value");
            else
                parameters_.append(parameter);
        }
        else if (argument.startsWith(QLatin1Char('-')))
            error_ = QStringLiteral("Unknown option: %1").arg(argument);
        else if (!QFileInfo(argument).isFile())
            error_ = QStringLiteral("No such file: %1").arg(argument);
        else if (!datasetSuffixes().contains(QFileInfo(argument).suffix().toLower()))
            error_ = QStringLiteral("Not a dataset or viewspace the viewer reads: %1").arg(argument);
        else if (QString reason; QFileInfo(argument).suffix().toLower() == QLatin1String("qzt")
                                 && !QZYVJsonViewspaceSaver::loadFromFile(argument, &reason))
            error_ = QStringLiteral("Corrupt viewspace %1: %2").arg(argument, reason);
        else
            files_.append(QFileInfo(argument).absoluteFilePath());
        // The common exit for the errors set above. Files and parameters are emptied so that no
        // half-read command line is used, while flags already read stay set.
        if (!error_.isEmpty()) {
            QTextStream(stderr) << error_ << Qt::endl;
            files_.clear();
            parameters_.clear();
            return 1;
        }
    }
    return 0;
}

// False as soon as forwardedArguments() would have to leave out a parameter or file because of a
// line break.
bool QZYVArgumentInterpreter::canForward() const
{
    for (const QString& parameter : parameters_)
        if (parameter.contains(QLatin1Char('\n')) || parameter.contains(QLatin1Char('\r')))
            return false;
    for (const QString& file : files_)
        if (file.contains(QLatin1Char('\n')) || file.contains(QLatin1Char('\r')))
            return false;
    return true;
}

// reuse_ is not written out. The files were made absolute by interpret(), so they do not depend on
// the receiver's working directory.
QStringList QZYVArgumentInterpreter::forwardedArguments() const
{
    QStringList forwarded;
    if (noSourcePrompt_)
        forwarded.append(QStringLiteral("--no-source-prompt"));
    if (deleteOnClose_)
        forwarded.append(QStringLiteral("--delete-on-close"));
    for (const QString& parameter : parameters_)
        if (!parameter.contains(QLatin1Char('\n')) && !parameter.contains(QLatin1Char('\r')))
            forwarded << QStringLiteral("-p") << parameter;
    for (const QString& file : files_)
        if (!file.contains(QLatin1Char('\n')) && !file.contains(QLatin1Char('\r')))
            forwarded.append(file);
    return forwarded;
}
