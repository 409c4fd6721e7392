// The engine's GENERATE command: writes a workspace that reads every feature type of the source
// datasets and writes each to the destination, unchanged. Arguments, as a parameter file or the command
// line carries them:
//   GENERATE <source format> <destination format> <source dataset> <workspace to write>
//            [<setting name> <value>]... [+ID <feature type>]... [+DATASET <dataset>]...
// The settings understood: DestDataset (the destination dataset). +DATASET names the source datasets
// (the third argument when there is none); +ID limits the feature types read. The dataset and workspace
// arguments may be quoted (double quotes around them).
//
// With one source dataset the workspace publishes the user parameters SourceDataset and DestDataset
// (their defaults the datasets given), so one workspace converts other datasets of the same shape.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class TLSuperDoc;

class ZYVWorkspaceGenerator
{
public:
    // The arguments after "GENERATE"; false with `error` when they do not fit.
    bool parse(const QStringList& arguments, QString* error);

    // Reads the sources and fills the (empty) super document; throws ZYVEngineError when a source
    // cannot be read.
    void build(TLSuperDoc& superDoc) const;

    // parse, build and save; the program's exit code (0 written, 1 failed), reasons on the error stream.
    static int exec(const QStringList& arguments);

    QString sourceFormat;
    QString destinationFormat;
    QStringList datasets;
    QString workspace;
    QString destination;
    QStringList featureTypes; // +ID: empty reads them all
};
