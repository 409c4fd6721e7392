// The gallery services: the one object through which the transformer gallery, the quick-add popup and
// the component index reach what they list and act on: the transformer catalogue, the custom
// transformers embedded in the open workspace, the Pellox catalogue (with its hiding rule), the recently
// used transformers, insertion into the canvas in front and deletion of custom-transformer definitions.
// It also builds and shows the help pages of transformers and offers the markdown and link helpers.
// Keeps no state: every answer is computed afresh; changes are announced on QZYVTgNotifier. GUI thread.
#pragma once

#include "server/cache.h"
#include "telemetry/telemetryvocabulary.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class TLSubDoc;
class TransformerCfg;
class TransformerMgr;

class QZYVTgUtilities : public QObject
{
    Q_OBJECT

public:
    static QZYVTgUtilities* instance();

    // --- catalogue -----------------------------------------------------------------------------
    void loadTransformers() const;
    QList<QString> recentTransformers() const;
    QList<QString> transformers() const;
    QList<QString> transformers(const QString& category) const;
    QList<QString> transformerCategories() const;
    QString localizedTransformerCategoryName(const QString& category) const;
    const TransformerCfg* transformerConfiguration(const QString& name) const;
    const TransformerCfg* transformerConfigurationFromAlias(const QString& alias) const;
    void openContainingFolder(const QString& name) const;

    // --- custom transformers of the open workspace ---------------------------------------------------
    QList<TLSubDoc*> subDocuments() const;
    TLSubDoc* subDocument(const QString& name) const;
    // A new configuration of the embedded custom transformer, owned by the caller; null when none.
    TransformerCfg* subDocumentConfiguration(const QString& name) const;
    bool canInsertIntoActiveDocument(const QString& name) const;
    QList<TLSubDoc*> searchSubDocuments(const QString& text) const;
    // Asks, then deletes the definition and every instance of the custom transformer.
    void deleteDefinition(const QString& name, bool embedded) const;

    // --- Pellox catalogue ----------------------------------------------------------------------------
    bool remoteAvailable() const;
    void refreshRemoteTransformers() const;
    QList<QString> remoteTransformers() const;
    QList<QString> remoteTransformers(const QString& tag) const;
    QHash<zyv::pellox_rest_api::Cache::PublisherTrustLevel, QList<QString>> remoteTransformersByTrustLevel() const;
    QList<QString> remoteTransformerTags() const;
    bool isRemoteTransformerDeprecated(const QString& name) const;
    QList<QString> searchRemoteTransformers(const QString& text) const;

    // --- insertion -----------------------------------------------------------------------------------
    void insertTransformer(const QString& name, int version,
                           zyv::internal::_v0::telemetry::ActionContextComponent component) const;
    void insertSubDocumentTransformer(const QString& name,
                                      zyv::internal::_v0::telemetry::ActionContextComponent component) const;
    void insertTransformerHelper(const QString& name, int version, bool isSubDocument,
                                 zyv::internal::_v0::telemetry::ActionContextComponent component) const;

    // --- help pages (qzyvtgutilities_help.cpp) ---------------------------------------------------------
    // The template page with both placeholders filled; null when the template file cannot be read.
    static QString getTransformerHelpHtml(const QString& title, const QString& body);
    // The help keyword of a definition; builds and registers a page when needed.
    static QString getTransformerHelpContext(const TransformerCfg* cfg);
    QString htmlFromMarkdown(const QString& markdown) const;
    QString markdownHelpText(const TransformerCfg* cfg) const;
    void showTransformerHelp(const TransformerCfg* cfg) const;
    void showTransformerHelp(const QString& name) const;
    void showRemoteTransformerHelp(const QString& name) const;
    void showCategoryHelp(const QString& localizedName) const;
    // The help topic of a catalogue category: "zqxtopic_" and the category with each of the characters
    // the topics do not hold made "_" ("Data/Quality: Checks" gives "zqxtopic_Data_Quality__Checks").
    static QString categoryHelpKeyword(const QString& category);
    static QString addTooltipsToLinks(const QString& html, const QString& extra);
    static QString helpLink(const QString& label, const QString& address);

private:
    QZYVTgUtilities() = default;
    bool skipRemoteTransformer(const zyv::pellox_rest_api::Cache::Document& entry) const;
};

// Help bodies of the help pages.
QString getHtmlFromProperties(const QString& description, const QStringList& categories);
QString getHtmlFromProperties(const QString& description, const QStringList& categories, const QString& usage,
                              const QString& history, const QString& lastSaveDate, const QString& lastSaveBuild,
                              const QString& pythonCompatibility);
// Reads the file as UTF-8 text into contents; false (contents untouched) when it cannot be opened.
bool getFileContents(const QString& path, QString& contents);
