// One version of a transformer as the catalogue read it, shared (read-only) by the catalogue's entry
// and every configuration copied from it. The transformer-wide part (Info) is shared by all its
// versions.
#pragma once

#include <params/defform.h>
#include <params/guitype.h>

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

struct TransformerDefinition
{
    // What is shared by every version of one transformer.
    struct Info
    {
        QString name;
        QString displayName;
        QStringList categories;
        QStringList aliases;       // other and historical names
        QStringList keywords;
        QStringList description;   // description lines
        QList<QPair<QString, QString>> helpContexts; // (keyword, title)
        bool visible = true;
        bool deprecated = false;
        QString guid;
        int kind = 0;              // TransformerCfg::TransformerType
        bool remote = false;       // installed from the online catalogue
        QStringList requiredPrograms;
        bool editSupported = true;
        bool slowLoad = false;
        bool nonQueryView = false;
        int dataViewing = 0;       // 0 none, 1 source data, 2 written data, 3 data
        QString usageStatsName;
        bool pythonApplies = false;
        QString file;              // the file that holds the definition
        QString definitionFile;    // the file that defines it (the same for catalogue files)
        QHash<QString, QString> properties; // a custom transformer's header properties
    };

    struct Port
    {
        QString name;
        QString displayName;
        bool optional = false;
        QStringList aliases;               // earlier names of the port
        bool viewable = false;             // output ports: offers data viewing
        QHash<QString, QString> inspection; // output ports: inspection settings ($(NAME) references allowed)
        QHash<QString, QString> openFolder; // output ports: open-folder settings
    };

    struct ValueMappings
    {
        QMap<QString, QString> map;
        std::optional<QString> unusedValue;
        std::optional<QString> nonEmptyValue;
        std::optional<QString> emptyValue;
    };

    struct ParameterMapping
    {
        QString newName;
        QString newValue;          // a parameter of this version, or a constant
        std::optional<ValueMappings> valueMappings;
    };

    struct PortMapping
    {
        QString portName;          // port of this version
        QString newName;           // port of the newer version
        int direction = 0;         // 0 input, 1 output
    };

    // How an instance of this version is upgraded.
    struct UpgradeProperties
    {
        std::optional<QPair<QString, std::optional<int>>> replacedBy;
        QList<PortMapping> portMappings;
        QList<ParameterMapping> parameterMappings;
    };

    std::shared_ptr<const Info> info;
    int version = 1;
    QStringList changeLog;
    QString upgradeWarning;
    QList<Port> inputPorts;
    QList<Port> outputPorts;
    QStringList definitionLines;   // GUI, DEFAULT_VALUE and DEFAULT_MACRO lines
    int dataProcessingType = 3;    // 0 source, 1 destination, 2 both, 3 neither
    QString pythonCompatibility;
    QString quarnisCompatibility;
    std::optional<UpgradeProperties> upgrade;
    QHash<QString, QString> openFolder; // open-folder settings of the whole transformer

    // Built from definitionLines.
    ui::param::def::Form form;
    QHash<QString, ui::param::def::guitype::Type> types;
    QHash<QString, QString> defaults;
    QStringList parameterNames;    // value parameters in form order

    const Port* inputPort(const QString& name) const;
    const Port* outputPort(const QString& name) const;

    // The data-processing type of a word ("source", "destination", "both", "neither"); -1 when unknown.
    static int dataProcessingTypeFromWord(const QString& word);
};
