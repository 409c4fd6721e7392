// The transformer catalogue: every transformer that can be placed, in all its versions, read from the
// bundled catalogue (JSON definitions) and the user's transformer folder (.zqx files of custom
// transformers), plus definitions added later from downloaded packages. Unreadable definitions are
// collected as read errors (file, name, line, messages) and never stop the others from loading.
// Definitions are owned by the catalogue; a reload discards them, so pointers taken before a reload
// must not be used after it.
#pragma once

#include "cataloguefolders.h"
#include "itransformermgr.h"

#include <QHash>
#include <QMap>
#include <QReadWriteLock>
#include <QSet>

#include <map>

class TransformerMgr : public ITransformerMgr
{
public:
    static TransformerMgr& instance();

    // A separate catalogue (tests and tools); the application uses instance().
    TransformerMgr();
    ~TransformerMgr() override;

    // Where definitions come from: the bundled catalogue folder (its "transformers" subfolder and
    // "categories.json") and the user's transformer folder. Defaults to the resource directories.
    // Takes effect at the next load.
    void setFolders(const QString& bundledCatalogue, const QString& userTransformers);
    QString bundledCatalogueFolder() const;
    QString userTransformerFolder() const;

    void loadTransformers() override;
    void reloadTransformers() override;
    bool transformersLoaded() const;
    // Loads every definition (.json, .zqx) in the folder and its subfolders, as remote definitions;
    // they are read again by later reloads.
    void loadTransformersFromSubdirs(const QString& path);
    // Loads one remote definition file; the requested version (or the newest) or null.
    const TransformerCfg* loadRemoteTransformer(const QString& path, int version);

    // --- Lookups -----------------------------------------------------------------------------------
    const TransformerCfg* getTransformer(const QString& name, int version) const override;
    std::unique_ptr<TransformerCfg> getTransformerCopy(const QString& name, int version) const override;
    bool transformerExists(const QString& name, int version) const override;
    const TransformerCfg* getTransformerWithGUID(const QString& guid) const;
    QString getTransformerNameFromAlias(const QString& alias) const;
    // Newest version number of a transformer; -1 when unknown.
    int currentTransformerVersion(const QString& name) const;
    // Version numbers of a transformer, newest first.
    QList<int> getTransformerVersions(const QString& name) const;
    // Every transformer name, sorted.
    QStringList getTransformerNames() const;
    // Names of the transformers whose newest version is visible, sorted.
    QStringList getVisibleTransformers() const;

    // Walks the newest version of every transformer in name order.
    void restartTransformerIteration();
    const TransformerCfg* getNextTransformer();

    // --- Categories ------------------------------------------------------------------------------
    // Category paths (parts separated by "/") used by visible transformers, sorted.
    QStringList getCategories() const;
    // Visible transformers of a category, sorted.
    QStringList getCategoryTransformers(const QString& category) const;
    QString getLocalizedCategoryName(const QString& category) const;
    // The category whose localized name is given; else the category whose localized path ends with the
    // given parts (a nested category's folder shows only its last part: "Quality: Checks" gives
    // "Data/Quality: Checks"), the first in sorted order when several do; the text itself when none matches.
    QString getCategoryNameFromLocalizedCategoryName(const QString& localized) const;
    QString getLocalizedCategoryDesc(const QString& category) const;

    // --- Named connections -------------------------------------------------------------------------
    void setZYVParsableTextNamedConnections(const QSet<QString>& names);
    QSet<QString> getZYVParsableTextNamedConnections() const;

    // --- Read errors ---------------------------------------------------------------------------------
    QList<TransformerReadError> transformerReadErrors() const override;
    void clearTransformerReadErrors() override;

private:
    struct Category
    {
        QString name;
        QString description;
    };
    using Versions = std::map<int, std::unique_ptr<TransformerCfg>>;
    struct Catalogue;

    void load(bool force);
    void loadFile(const QString& path, bool remote, Catalogue& into) const;
    const TransformerCfg* find(const QString& name, int version) const; // under the read lock

    mutable QReadWriteLock lock_;
    CatalogueFolders folders_{ResourceType::Transformer};
    bool loaded_ = false;
    std::map<QString, Versions> transformers_;
    QHash<QString, QString> aliases_;
    QMap<QString, Category> categories_;
    QStringList remoteSources_;
    QList<TransformerReadError> errors_;
    QSet<QString> namedConnections_;
    QStringList iteration_;
    int iterationIndex_ = 0;
};
