// The engine's GENERATE command: writes a workspace that reads every feature type of the source
// datasets and writes each to the destination, unchanged. Arguments, as a parameter file or the command
// line carries them:
//   GENERATE <source format> <destination format> <source dataset> <workspace to write>
//            [<setting name> <value>]... [+ID <feature type>]... [+DATASET <dataset>]...
// The settings understood: DestDataset (the destination dataset). +DATASET names the source datasets
// (the third argument when there is none); +ID limits the feature types read. The dataset and workspace
// arguments may be quoted (double quotes around them).
//
// Mode 1 (the setting "+MODE" "1") reads one dataset for the editor: exactly one of the two formats is
// NULL, and the workspace holds just that dataset: a reader with the feature types of its schema
// (ZYVSchemaReader's sample; "+MERGE_SCHEMAS" "YES" merges those of several datasets; settings named
// "--<NAME>" are the format's settings), or a writer with one empty feature type per +ID.
//
// A source format NULL with the destination format ZDS writes the one writer of a custom format (the
// editor's conversion of a workspace into a custom format), as mode 1 writes a writer.
//
// With one source dataset the workspace publishes the user parameters SourceDataset and DestDataset
// (their defaults the datasets given), so one workspace converts other datasets of the same shape.
#pragma once

#include <QtCore/QHash>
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
    // Mode 1: the one dataset.
    void buildDataset(TLSuperDoc& superDoc) const;

    // parse, build and save; the program's exit code (0 written, 1 failed), reasons on the error stream.
    static int exec(const QStringList& arguments);

    QString sourceFormat;
    QString destinationFormat;
    QStringList datasets;
    QString workspace;
    QString destination;
    QStringList featureTypes; // +ID: empty reads them all
    int mode = 0;
    bool mergeSchemas = false;
    QHash<QString, QString> formatSettings; // "--<NAME>" settings, by NAME
};
