// The installed help pages that are made from the suite's catalogues instead of being written by hand: one
// per catalogue transformer (what it does, its ports, its parameters and the form their values take), one
// per transformer category and per format help topic, the transformer reference and the values computed
// from features (the engine's functions). The build writes them into the help
// folder (the program zyvhelpbuild), beside the hand-written pages; docs/formats/help.md.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class TransformerCfg;
class TransformerMgr;

class InstalledHelpPages
{
public:
    // The file that lists the pages of the last build, one file name a line: pages it lists that a later
    // build no longer makes are removed, hand-written pages are never touched.
    static constexpr char kManifest[] = "generated.txt";
    static constexpr char kReferenceTopic[] = "tl_transformer_reference";
    static constexpr char kFunctionsTopic[] = "tl_expression_functions";

    // Every page, by file name ("zqx_Tester.html"), from the loaded catalogues.
    static QMap<QString, QString> build(const TransformerMgr& transformers);

    // The page of one transformer: its newest version, the versions before it and what replaces it.
    static QString transformerPage(const TransformerCfg& cfg, const TransformerMgr& transformers);
    // The page of a category (a nested one lists its sub-categories too); the transformers the catalogue
    // lists in it, with their descriptions.
    static QString categoryPage(const QString& category, const TransformerMgr& transformers);
    static QString functionsPage();

    // Writes the pages into the folder and removes those of the previous build (its manifest) that are not
    // made now; false, with the reason, when a file cannot be written.
    static bool write(const QString& folder, const QMap<QString, QString>& pages, QString* error);

    // The topic of a page file ("zqx_Tester.html" gives "zqx_Tester").
    static QString topicOf(const QString& fileName);
};
