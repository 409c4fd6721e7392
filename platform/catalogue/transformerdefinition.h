// One version of a transformer as the catalogue read it, shared (read-only) by the catalogue's entry
// and every configuration copied from it. It is the definition library's version record
// (ui::xform::def::TransformerVersion) with what the catalogue adds: the transformer-wide part
// (Info, built on ui::xform::def::TransformerInfo and shared by all versions), the ports' data
// viewing and earlier names, the definition lines the form was built from, and the parameter types
// and defaults read from them.
#pragma once

#include <params/defform.h>
#include <params/guitype.h>
#include <xformdef/transformerinfo.h>
#include <xformdef/transformerversion.h>

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

struct TransformerDefinition : ui::xform::def::TransformerVersion
{
    // What is shared by every version of one transformer (name, categories, historical names,
    // keywords, deprecation in the definition library's record).
    struct Info : ui::xform::def::TransformerInfo
    {
        QString displayName;
        QStringList description; // description lines
        QList<QPair<QString, QString>> helpContexts; // (keyword, title)
        bool visible = true;
        QString guid;
        int kind = 0; // TransformerCfg::TransformerType
        bool remote = false; // installed from the online catalogue
        QStringList requiredPrograms;
        bool editSupported = true;
        bool slowLoad = false;
        bool nonQueryView = false;
        int dataViewing = 0; // 0 none, 1 source data, 2 written data, 3 data
        QString usageStatsName;
        bool pythonApplies = false;
        QString file; // the file that holds the definition
        QString definitionFile; // the file that defines it (the same for catalogue files)
        QHash<QString, QString> properties; // a custom transformer's header properties
        // The tooltip over the transformer on the canvas: ready-made lines shown instead of its
        // parameters, or adjustments of the parameter part (values shown instead of the instance's,
        // parameters left out, a text added after them).
        // What the value of a parameter is, by parameter name (the catalogue's "parameterHelp"): the form
        // it takes where the dialog's field alone does not tell it.
        QHash<QString, QString> parameterHelp;
        QStringList tooltipLines;
        QHash<QString, QString> tooltipValues;
        QStringList tooltipOmitted;
        QString tooltipExtra;
    };

    // What the catalogue knows of a port beyond the definition record.
    struct PortExtras
    {
        QStringList aliases; // input ports: earlier names of the port
        QString connectedParameter; // input ports: the parameter that says whether the port has links
        bool viewable = false; // output ports: offers data viewing
        QHash<QString, QString> inspection; // output ports: inspection settings ($(NAME) references allowed)
        QHash<QString, QString> openFolder; // output ports: open-folder settings
    };

    std::shared_ptr<const Info> info;
    QHash<QString, PortExtras> inputExtras; // by port name
    QHash<QString, PortExtras> outputExtras; // by port name
    QStringList definitionLines; // GUI, DEFAULT_VALUE and DEFAULT_MACRO lines
    QString pythonCompatibility;
    QString quarnisCompatibility;
    QHash<QString, QString> openFolder; // open-folder settings of the whole transformer

    // Built from definitionLines (the form is the version record's).
    QHash<QString, ui::param::def::guitype::Type> types;
    QHash<QString, QString> defaults;
    QStringList parameterNames; // value parameters in form order

    // The extras of a port; empty ones for a port without any.
    const PortExtras& portExtras(const QString& name, bool input) const;
    // The data-processing type as a number: 0 source, 1 destination, 2 both, 3 neither.
    int dataProcessingTypeNumber() const { return int(fixedDataProcessingType()); }

    // The data-processing type of a word ("source", "destination", "both", "neither"); -1 when unknown.
    static int dataProcessingTypeFromWord(const QString& word);

    // A definition that knows only a transformer's name, version and kind (TransformerCfg's
    // TransformerType): no form, ports or defaults. For transformers whose definition lies
    // elsewhere (an embedded custom transformer's sub-document) or is missing from the catalogue.
    // Shared among the callers that ask for the same one.
    static std::shared_ptr<const TransformerDefinition> bare(const QString& name, int version, int kind);
};
