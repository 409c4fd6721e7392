// The editor's command line: the one file named on it, the option words given and their values.
// Collected once at start-up; the application object holds it and everybody reads it from there.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class QZYVCommandLineInfo
{
public:
    QZYVCommandLineInfo() = default;
    virtual ~QZYVCommandLineInfo();

    // Fills the members from QCoreApplication::arguments(); does nothing after the first call.
    void parseCommandLine();
    // Same, from an explicit argument list whose first entry is the program path.
    void parseCommandLine(const QStringList& arguments);

    // Whether the upper-case option word was given (exact comparison).
    bool isParameterSpecified(const QString& name) const;
    // The options whose value is always the next argument, even one that begins with "-" (a name or
    // path handed on by another instance may): the value options other than OPEN-AS-ZDS, whose value
    // is optional.
    static const QSet<QString>& valueOptions();

    // True from construction until the first parse.
    bool notYetParsed = true;
    // The first free argument, with native separators; empty when none was given.
    QString file;
    // Upper-case option words without their dashes.
    QSet<QString> flags;
    // Upper-case option word -> the argument that followed it (the later one when given twice).
    QHash<QString, QString> values;
};
