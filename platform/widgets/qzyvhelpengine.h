// The help engine of the process: maps help topics (keywords such as "tl_custom_transformers_versioning")
// to pages. A page is either an HTML file <topic>.html in the help folder (<ZYV home>/help unless set) or
// HTML registered at run time under a keyword (transformer change logs, package help).
//
// The help folder is examined once, shortly after the engine is created (or at the first question asked
// of it); until then isInitializing() is true. helpInitialized(available) reports the end of every
// examination, available meaning that the folder holds at least one page.
//
// instance() answers a reference that also works with "->", so both instance().f() and instance()->f()
// read naturally.
#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class QZYVHelpEngine : public QObject
{
    Q_OBJECT

public:
    static QZYVHelpEngine& instance();
    QZYVHelpEngine* operator->() { return this; }

    // The folder of the topic files; setting it examines it again.
    QString helpDirectory() const;
    void setHelpDirectory(const QString& folder);

    bool isInitializing() const;
    // Whether the help folder holds any page.
    bool hasHelpContent();

    // Whether a page exists for the keyword (registered or a file).
    bool hasKeyword(const QString& keyword);

    // content true: the page's HTML. Otherwise its address: as a URL when asUrl ("file:///.../t.html",
    // "zyvhelp://keyword" for a registered page), else the local file path (empty for registered pages).
    // Empty for an unknown keyword.
    QString keywordData(const QString& keyword, bool content, bool asUrl);

    // Registered pages.
    void addKeywordForHtml(const QString& keyword, const QString& html);
    bool isKeywordForHtml(const QString& keyword) const;
    // Forgets every registered page.
    void clearHelpCache();

    // Local file of a topic; empty when there is none.
    QString topicFile(const QString& keyword);

    // From the help databases (*help_system.db beside the user help configuration, read once): the
    // transformers related to a transformer, in the order the help shows them, and its summary as HTML
    // (the stored text escaped). Empty when the databases know nothing of the transformer.
    QStringList relatedTransformers(const QString& name);
    QString transformerSummaryHtml(const QString& name);
    // Every transformer summary of the help databases (plain text, by transformer name).
    QHash<QString, QString> transformerSummaries();
    // Reads the help databases again on the next question (after the help folder changed).
    void clearTransformerTexts();

Q_SIGNALS:
    void helpInitialized(bool available);

private:
    QZYVHelpEngine();
    void ensureInitialized();
    void examine();

    QString directory_;
    bool initializing_ = true;
    QSet<QString> topics_;
    QHash<QString, QString> registered_;
    void loadTransformerTexts();
    bool transformerTextsLoaded_ = false;
    QHash<QString, QString> summaries_;
    QHash<QString, QStringList> related_;
};
