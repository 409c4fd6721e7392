// Everything the catalogue knows of one data format, as read from its definition file
// (data/catalogue/formats/*.json, or a user's custom-format .zds file).
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

struct FormatDefinition
{
    // One row of a data-type or geometry-type table: a pattern of the format and the generic one.
    struct TypeMapping
    {
        QString format;
        QString zyv;
        bool operator==(const TypeMapping&) const = default;
    };

    // Naming constraints of attribute or feature-type names when the format writes them.
    struct NameRule
    {
        enum class Case { Any, Upper, Lower };
        int maxLength = 0; // 0: no limit
        QString invalidCharacters; // each replaced by "_"
        Case letterCase = Case::Any;
        bool mustNotStartWithDigit = false; // a leading digit gets a "_" in front
        bool operator==(const NameRule&) const = default;
    };

    QString name; // short name, upper case ("CSV")
    QString longName;
    bool reader = false;
    bool writer = false;
    QString datasetType; // "FILE", "DIRECTORY", "DATABASE", "URL", "NONE"
    QString formatType; // "VECTOR", "RASTER", "TABULAR", ...
    QString fileExtensions; // filter text: description|patterns|description|patterns...
    QString family; // FORMAT_FAMILY of connection-based formats
    QStringList categories;
    // Definition lines of the settings the format dialog asks for a reader and for a writer.
    QStringList readerParameters;
    QStringList writerParameters;
    // Definition lines of the parameters on a writer's feature type (its definition line), edited in
    // the feature-type properties.
    QStringList featureTypeParameters;
    // Definition lines of the parameters a dataset embeds in place of a named connection of the
    // format (host, port, user, password; tokens and client of a web service).
    QStringList connectionParameters;
    QStringList aliases;
    bool remote = false; // installed from the online catalogue
    QString zdsFile; // the defining file of a custom format
    QStringList requiredPrograms;
    QStringList platforms; // empty: every platform
    QString replacedBy;
    QHash<QString, QString> helpContexts; // "reader", "writer", "format", "readerParameters", "writerParameters"
    QHash<QString, QString> info; // further formatInfo entries

    NameRule attributeNames;
    NameRule featureTypeNames;

    bool genericDataTypes = false; // the format spells types as the generic names
    QString defaultDataType;
    QList<TypeMapping> dataTypes;
    QList<TypeMapping> geometryTypes;

    QString file; // the definition file
    int line = -1;
};
