// The description pane of quick add: builds the HTML that describes one component (banners, title,
// publisher, property rows, description, related transformers, package contents) and brings component
// descriptions, written for full help pages, to the pane's small headings. Catalogue texts reach the pane
// without product ("zyv:") links: only the links our own items write can install or remove anything.
#pragma once

#include "server/cache.h"

#include <QColor>
#include <QString>

class QTextBrowser;
class TLTranslationComponentItem;

class TlTranslationComponentDescription
{
public:
    // Prefix of a related transformer's link target; the transformer's name follows it.
    static const QString kRelatedItemUrl;

    static QString getRHSDescription(const TLTranslationComponentItem& item, const QString& helpUrl,
                                     const QColor& textColor, int badgePointSize, int publisherPointSize);
    // The description as one row of the pane (with a "Description" heading unless its first line has
    // one); description itself is rewritten: link tooltips added, headings lowered.
    static QString addDescription(QString& description);
    static void setupDescriptionBrowser(QTextBrowser* browser);
    // A catalogue publisher as a small table: its name (linked when it has a web link) and its trust
    // badge; empty for a publisher without a name. The quick-add pane and the examples browser show it.
    static QString publisherInfoTable(const zyv::pellox_rest_api::Cache::Publisher& publisher, int pointSize);

    // Lowers heading levels in place: h3 to h4, then h2 to h3, then h1 to h3 (not idempotent).
    static void adjustHTMLDescription(QString& html);
    // Cleans a markdown description in place: drops the title heading, demotes headings one level and
    // drops leading blank lines.
    static void adjustMarkdownDescription(QString& markdown, const QString& title);

    // Catalogue HTML without product links: every anchor whose target uses the "zyv" scheme (in any case,
    // with entities or blanks around it) keeps its text and loses its link.
    static QString removeProductLinks(const QString& html);
    // Catalogue HTML with web links only: every anchor whose target is not http, https or mailto (a
    // product link, a script, a local file) keeps its text and loses its link.
    static QString keepWebLinksOnly(const QString& html);
};
