/*
 * Sorts the program's arguments in one pass into a file, option words and values. A single pending
 * option word carries the state from one argument to the next, and notYetParsed makes the first
 * parse final, whichever overload starts it.
 */
#include "app/qzyvcommandlineinfo.h"

#include "app/tlcommandlineoptions.h"

#include <QCoreApplication>
#include <QDir>

QZYVCommandLineInfo::~QZYVCommandLineInfo() = default;

const QSet<QString>& QZYVCommandLineInfo::valueOptions()
{
    static const QSet<QString> options{kZDSFormatNameFlag,   kZDSDescriptionFlag,     kZQXSubDocFlag,
                                       kZQXTransformerNameFlag, kZQXTransformerCategory, kZQXTransformerInsertMode,
                                       kZQXTransformerLocation, kGUIPassThruFlag,       kCompareArg,
                                       kCompareTitle1Arg,    kCompareTitle2Arg,       kCompareBaseArg,
                                       kCompareBaseTitleArg, kMergeTargetArg,         kTitleOverrideArg,
                                       kVersionFlag,         kTempDirectoryArg,       kExitCodeDumpFile};
    return options;
}

void QZYVCommandLineInfo::parseCommandLine()
{
    if (!notYetParsed)
        return;
    parseCommandLine(QCoreApplication::arguments());
}

void QZYVCommandLineInfo::parseCommandLine(const QStringList& arguments)
{
    if (!notYetParsed)
        return;
    notYetParsed = false;

    QString currentOption;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        // Must come before the dash test, or a value such as -draft would be read as a new option.
        if (!currentOption.isEmpty() && valueOptions().contains(currentOption)) {
            values.insert(currentOption, arg);
            currentOption.clear();
        } else if (arg.startsWith(QLatin1Char('-'))) {
            const int dashes = arg.startsWith(QLatin1String("--")) ? 2 : 1;
            currentOption = arg.mid(dashes).toUpper();
            flags.insert(currentOption);
        } else if (!currentOption.isEmpty()) {
            // An option outside valueOptions takes the next argument unless that begins with a
            // dash: --open-as-zds a.csv b.csv stores a.csv under OPEN-AS-ZDS and makes b.csv the
            // file, while --open-as-zds -x a.csv gives a.csv to X and leaves OPEN-AS-ZDS without a
            // value.
            values.insert(currentOption, arg);
            currentOption.clear();
        } else if (file.isEmpty()) {
            file = QDir::toNativeSeparators(arg);
        }
    }
}

bool QZYVCommandLineInfo::isParameterSpecified(const QString& name) const
{
    return flags.contains(name);
}
