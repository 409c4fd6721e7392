/*
 * Builds the HTML that describes a quick-add component and adapts the HTML and Markdown texts that
 * go into it. getRHSDescription collects fragments in a fixed order: banners, title, publisher,
 * facts, description, related transformers and package contents. They are joined only at the end,
 * so a table or row opened in one fragment must be closed in a later one. The item's own
 * description first passes removeProductLinks and then addDescription, which lowers its headings.
 * Both link filters share paneWithoutLinks and differ only in the test they hand it.
 */
#include "tltranslationcomponentdescription.h"

#include "catalogue/formatutil.h"
#include "componentindex/tltranslationcomponentformatitem.h"
#include "componentindex/tltranslationcomponentitem.h"
#include "gallery/qzyvtgutilities.h"
#include "gallery/qzyvtviduviformeritem.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "resources/qzyvthemesettings.h"
#include "widgets/qzyvhelpengine.h"
#include "widgets/qzyvopenurl.h"

#include <QObject>
#include <QRegularExpression>
#include <QStringList>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>

#include <functional>
#include <optional>

namespace {

QString trPane(const char* text)
{
    return QObject::tr(text);
}

QString hexName(const ui::core::Colour<int>& colour)
{
    return colour.toQColor().name(QColor::HexRgb);
}

QString paneDataRow(const QString& label, const QString& value)
{
    static const QString captionColor = hexName(QZYVThemeSettings::instance()->quickAddTableCaptionColor());
    static const QString dataRowTemplate = QStringLiteral(
        "<tr><td style=\"color:%2; vertical-align:middle; text-align:left; padding-top:2px; padding-bottom:2px; "
        "padding-right:16px;\">%0</td><td style=\"vertical-align:middle; text-align:left;\">%1</td></tr>");
    // The multi-argument arg fills the placeholders by number, not by position: %0 label, %1
    // value, %2 colour. It does so in one pass, so a percent sign in the value is not taken for a
    // placeholder.
    return dataRowTemplate.arg(label, value, captionColor);
}

QString notSetText()
{
    // Escaped because the angle brackets would otherwise be read as a tag and the text would
    // vanish.
    return trPane("<not set>").toHtmlEscaped();
}

// The publisher of a catalogue entry as a small table: its name (linked when it has a web link) and
// its trust badge. Empty for a publisher without a name.
QString panePublisherTable(const zyv::pellox_rest_api::Cache::Publisher& publisher, int pointSize)
{
    if (publisher.name.isEmpty())
        return QString();
    // The name is escaped before any markup surrounds it, so an angle bracket in it stays text.
    QString name = publisher.name.toHtmlEscaped();
    const QUrl link(publisher.link);
    const QString scheme = link.scheme().toLower();
    // Only http and https targets become links; with an empty link, or one of another scheme such
    // as ftp, the name stays plain text.
    if (link.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        name = QStringLiteral("<a href=\"%1\">%2</a>").arg(link.toString(QUrl::FullyEncoded).toHtmlEscaped(), name);
    QString badge;
    switch (publisher.trustLevel) {
    case zyv::pellox_rest_api::Cache::kTrustOfficial: badge = QZYVTvIduviformerItem::officialBadge(); break;
    case zyv::pellox_rest_api::Cache::kTrustVerified:
    case zyv::pellox_rest_api::Cache::kTrustVerifiedPartner: badge = QZYVTvIduviformerItem::trustedBadge(); break;
    case zyv::pellox_rest_api::Cache::kTrustCommunity:
    case zyv::pellox_rest_api::Cache::kTrustCommunityKnown: badge = QZYVTvIduviformerItem::communityBadge(); break;
    default: break;
    }
    // pointSize takes %1 first, and the second call then fills %2 to %4 together, so a name
    // containing %4 cannot swallow the badge.
    return QStringLiteral("<table border=0 style=\"font-size:%1pt;\"><tr><td>%2 %3</td>%4</tr></table>")
        .arg(pointSize)
        .arg(trPane("Published by"), name, badge);
}

} // namespace

// Prefix of the link targets for related transformers; the rest is the transformer's name, as in
// ZYV_RELATED_ITEM/Clip. It does not begin with "zyv:" and so is no product link to
// removeProductLinks.
const QString TlTranslationComponentDescription::kRelatedItemUrl = QStringLiteral("ZYV_RELATED_ITEM/");

namespace {

// The target of an anchor's attributes as the text browser would follow it: entities decoded, blanks
// and control characters dropped. None when the anchor has no target.
std::optional<QString> paneAnchorTarget(const QString& attributes)
{
    static const QRegularExpression href(
        QStringLiteral("\\bhref\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = href.match(attributes);
    if (!m.hasMatch())
        return std::nullopt;
    // Only one of the three groups, double-quoted, single-quoted or bare, can match, so joining
    // them yields its text. Decoding turns z&#121;v:help into zyv:help, which the prefix test in
    // removeProductLinks then recognises.
    const QString target =
        QTextDocumentFragment::fromHtml(m.captured(1) + m.captured(2) + m.captured(3)).toPlainText();
    QString compact;
    for (const QChar c : target)
        if (!c.isSpace() && c.category() != QChar::Other_Control && c.category() != QChar::Other_Format)
            compact.append(c);
    return compact;
}

// The HTML with every anchor whose target `unwanted` refuses reduced to its text.
QString paneWithoutLinks(const QString& html, const std::function<bool(const QString&)>& unwanted)
{
    // The text browser reads "< a" as an anchor too: blanks may follow the bracket.
    static const QRegularExpression anchor(QStringLiteral("<\\s*a\\b([^>]*)>(.*?)<\\s*/\\s*a\\s*>"),
                                           QRegularExpression::CaseInsensitiveOption
                                               | QRegularExpression::DotMatchesEverythingOption);
    // An anchor left open (no closing tag) must not smuggle a target in either.
    static const QRegularExpression openAnchor(QStringLiteral("<\\s*a\\b([^>]*)>"), QRegularExpression::CaseInsensitiveOption);
    // An anchor without a target, such as a named one, is never refused.
    const auto refused = [&unwanted](const QString& attributes) {
        const std::optional<QString> target = paneAnchorTarget(attributes);
        return target && unwanted(*target);
    };
    QString result;
    qsizetype last = 0;
    // Copies the text between matches unchanged and replaces a refused anchor by its inner text,
    // so a link around Help leaves just Help.
    QRegularExpressionMatchIterator it = anchor.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        result += html.mid(last, m.capturedStart() - last);
        result += refused(m.captured(1)) ? m.captured(2) : m.captured(0);
        last = m.capturedEnd();
    }
    result += html.mid(last);
    // Unclosed anchors with a refused target lose their tag.
    QString cleaned;
    // The second pass works on the result of the first and meets the kept anchors again; they pass
    // the same test, so only refused opening tags go.
    last = 0;
    QRegularExpressionMatchIterator open = openAnchor.globalMatch(result);
    while (open.hasNext()) {
        const QRegularExpressionMatch m = open.next();
        cleaned += result.mid(last, m.capturedStart() - last);
        if (!refused(m.captured(1)))
            cleaned += m.captured(0);
        last = m.capturedEnd();
    }
    cleaned += result.mid(last);
    return cleaned;
}

} // namespace

QString TlTranslationComponentDescription::removeProductLinks(const QString& html)
{
    // Refuses targets with the scheme zyv:, in any letter case; links to other targets survive.
    return paneWithoutLinks(html, [](const QString& target) {
        return target.startsWith(QLatin1String("zyv:"), Qt::CaseInsensitive);
    });
}

QString TlTranslationComponentDescription::keepWebLinksOnly(const QString& html)
{
    // Refuses a target that QZYVIsOpenableUrl rejects, judged on the decoded target rather than
    // the raw attribute.
    return paneWithoutLinks(html, [](const QString& target) { return !QZYVIsOpenableUrl(QUrl(target)); });
}

QString TlTranslationComponentDescription::publisherInfoTable(const zyv::pellox_rest_api::Cache::Publisher& publisher,
                                                              int pointSize)
{
    return panePublisherTable(publisher, pointSize);
}

void TlTranslationComponentDescription::setupDescriptionBrowser(QTextBrowser* browser)
{
    // The style sheet affects only HTML set afterwards, so this must run before the browser gets
    // its text.
    browser->document()->setDefaultStyleSheet(
        QStringLiteral("a { text-decoration: none; } h1, h2, h3, h4, h5, h6 { font-weight: 600; }"));
}

// Changes the caller's string. A heading is added unless the first line already holds "<h" or
// "<b>". It stays h3 because only the description goes through adjustHTMLDescription, where its
// own h3 becomes h4.
QString TlTranslationComponentDescription::addDescription(QString& description)
{
    if (description.isEmpty())
        return QString();
    const QString firstLine = description.section(QLatin1Char('\n'), 0, 0);
    QString heading;
    if (!firstLine.contains(QLatin1String("<h")) && !firstLine.contains(QLatin1String("<b>")))
        heading = QStringLiteral("<h3>") + trPane("Description") + QStringLiteral("</h3>");
    description = QZYVTgUtilities::addTooltipsToLinks(description, QString());
    adjustHTMLDescription(description);
    return QStringLiteral("<tr><td style=\"padding-top: 8px;\">") + heading + description + QStringLiteral("</td></tr>");
}

QString TlTranslationComponentDescription::getRHSDescription(const TLTranslationComponentItem& item,
                                                             const QString& helpUrl, const QColor& textColor,
                                                             int badgePointSize, int publisherPointSize)
{
    static const QString warningColor = hexName(QZYVThemeSettings::instance()->messageBannerWarningBackgroundColor());
    static const QString errorColor = hexName(QZYVThemeSettings::instance()->messageBannerErrorBackgroundColor());
    static const QString packageImage = QZYVResourceManager::getResource(QLatin1String(qzyvres::Icon::kZyvPackage));

    const TLQuickAddFilters flags = item.typeTrust();
    const auto* format = dynamic_cast<const TLTranslationComponentFormatItem*>(&item);
    QStringList lines;
    lines << QStringLiteral("<table border=0 cellspacing=\"8\">");

    // Banner links take the text colour the caller passes; links in the description get no extra
    // style.
    const QString linkStyle =
        QStringLiteral(" style=\"color:%0; text-decoration:underline; \" ").arg(textColor.name(QColor::HexRgb));
    // Adds one coloured row with a nested table, one line per message; nothing at all for an empty
    // list.
    const auto addBanner = [&](const QList<QString>& messages, const QString& colour) {
        if (messages.isEmpty())
            return;
        lines << QStringLiteral("<tr bgColor=\"%0\"><td><table border=0>").arg(colour);
        for (const QString& message : messages)
            lines << QStringLiteral("<tr><td>") + QZYVTgUtilities::addTooltipsToLinks(message, linkStyle)
                    + QStringLiteral("</td></tr>");
        lines << QStringLiteral("</table></td></tr>");
    };
    addBanner(item.warningMessages(), warningColor);
    addBanner(item.errorMessages(), errorColor);

    lines << QStringLiteral("<tr><td><table border=0>");
    QString packageId, packageVersion, packageName;
    QList<QString> transformers, formats, webServices, pythonPackages, webFilesystems;
    item.packageInfo(packageId, packageVersion, packageName, transformers, formats, webServices, pythonPackages,
                     webFilesystems);
    // An empty package id means the item belongs to no package; the same test decides on the
    // package section at the end.
    if (!packageId.isEmpty())
        lines << QStringLiteral("<tr>")
                + badgeTableCells(packageImage, QStringLiteral("%1 v%2").arg(packageName, packageVersion), QString())
                + QStringLiteral("</tr>");
    QString title = item.display();
    // Shows a format as writer if Destination is set and as reader otherwise, for instance Name
    // [Writer].
    if (format)
        title = QStringLiteral("%0 [%1]").arg(title, flags.testFlag(Destination) ? trPane("Writer") : trPane("Reader"));
    lines << QStringLiteral("<tr><td colspan=2><h1>") + title + QStringLiteral("</h1></td></tr></table></td></tr>");

    const QString publisher = removeProductLinks(panePublisherTable(item.getPublisher(), publisherPointSize));
    if (!publisher.isEmpty())
        lines << QStringLiteral("<tr><td>") + publisher + QStringLiteral("</td></tr>");

    lines << QStringLiteral("<tr><td><table border=0>");
    const QList<QString> categories = item.localizedCategories();
    lines << paneDataRow(trPane("Category"), categories.isEmpty() ? notSetText() : categories.join(QStringLiteral(", ")));
    // TrustLevel is 7, the union of Official, Verified and Community, so items without a trust
    // flag get neither rank, download count nor status.
    if (flags & TrustLevel) {
        // The rank gets a plus sign when itemRank is 0: a rank() of 500 then shows as 500+.
        if (flags.testFlag(Official))
            lines << paneDataRow(trPane("Rank"), QStringLiteral("%0%1").arg(item.rank()).arg(
                                                     item.itemRank ? QString() : QStringLiteral("+")));
        else
            lines << paneDataRow(trPane("Download Count"), QString::number(item.downloadCount()));
        if (item.isPellox())
            lines << paneDataRow(trPane("Status"), item.installed ? trPane("Installed") : trPane("Available To Install"));
    }
    if (format) {
        lines << paneDataRow(trPane("Short Name"), format->name());
        const QString type = format->formatType();
        lines << paneDataRow(trPane("Type"), type.isEmpty()
                                                 ? notSetText()
                                                 : ui::param::model::FormatUtil::localizedDatasetType(type));
        QStringList extensions;
        // Filters can share patterns; each is listed once, where it first appears. {*.a, *.b} and
        // {*.b, *.c} give *.a, *.b, *.c.
        for (const TLComponentFileFilter& filter : format->fileFilters())
            for (const QString& pattern : filter.patterns)
                if (!extensions.contains(pattern))
                    extensions << pattern;
        lines << paneDataRow(trPane("File Extensions"),
                             extensions.isEmpty() ? trPane("n/a") : extensions.join(QStringLiteral(", ")));
    }
    lines << paneDataRow(trPane("Link"), helpUrl.isEmpty() ? trPane("Help Not Available")
                                                           : QZYVTgUtilities::helpLink(trPane("Help"), helpUrl));
    lines << QStringLiteral("</table></td></tr>");

    // Product links are stripped from the item's own text only; the help link above and the
    // related links below are added outside this step.
    QString description = removeProductLinks(item.htmlDescription());
    lines << addDescription(description);

    if (flags.testFlag(Official) && flags.testFlag(Transformer)) {
        const QStringList related = QZYVHelpEngine::instance()->relatedTransformers(item.name());
        if (!related.isEmpty()) {
            lines << QStringLiteral("<tr><td><table border=0>");
            lines << QStringLiteral("<tr><td style=\"padding-top: 8px;\">%1</td></tr>")
                         .arg(QStringLiteral("<h3>%1</h3>").arg(trPane("Related Transformers")));
            const auto cell = [](const QString& name) {
                return QZYVTgUtilities::helpLink(name, kRelatedItemUrl + name);
            };
            const qsizetype n = related.size();
            // Rounds up so that the list reads down the left column first: 5 names give h = 3 and
            // the rows 0 and 3, 1 and 4, then 2 alone.
            const qsizetype h = (n + 1) / 2;
            for (qsizetype i = 0; i < h; ++i) {
                if (i + h < n)
                    lines << QStringLiteral("<tr><td style=\"vertical-align:middle; text-align:left; padding-top:2px; "
                                            "padding-bottom:2px; padding-right:2px\">%0</td><td "
                                            "style=\"vertical-align:middle; text-align:left;\">%1</td></tr>")
                                 .arg(cell(related[i]), cell(related[i + h]));
                else
                    lines << QStringLiteral("<tr><td style=\"vertical-align:middle; text-align:left;\">%0</td></tr>")
                                 .arg(cell(related[i]));
            }
            lines << QStringLiteral("</table></td></tr>");
        }
    }

    if (!packageId.isEmpty()) {
        lines << QStringLiteral("<tr><td style=\"padding-top: 8px;\">%1</td></tr>")
                     .arg(QStringLiteral("<h3>%1</h3>").arg(trPane("Package Information")));
        lines << QStringLiteral("<tr><td><table border=0>");
        lines << paneDataRow(trPane("Name"), QStringLiteral("%1 (%2)").arg(packageName, packageId));
        lines << paneDataRow(trPane("Content"), QString());
        lines << QStringLiteral("</table></td></tr>");
        // An empty list yields no title either.
        const auto contentList = [](const QString& listTitle, const QList<QString>& entries) {
            if (entries.isEmpty())
                return QString();
            QString items;
            for (const QString& entry : entries)
                items += QStringLiteral("<li>%1</li>").arg(entry);
            return QStringLiteral("<p style=\"margin:5px;\">%1</p><ul style=\"margin-top:0px; margin-bottom:0px; "
                                  "margin-right:0px; margin-left:25px; -qt-list-indent: 0;\">%2</ul>")
                .arg(listTitle, items);
        };
        QList<QString> shownTransformers, shownFormats, shownServices;
        // The loop takes copies because remove changes the string: with package id a.b, a.b.Clip
        // becomes Clip.
        for (QString entry : transformers)
            shownTransformers << entry.remove(packageId + QLatin1Char('.'));
        for (const QString& entry : formats)
            shownFormats << ui::param::model::FormatUtil::instance().longName(entry);
        for (QString entry : webServices)
            shownServices << entry.remove(QStringLiteral(".xml"));
        const QString contents = contentList(trPane("Transformers"), shownTransformers)
            + contentList(trPane("Formats"), shownFormats) + contentList(trPane("Web Services"), shownServices)
            + contentList(trPane("Python Packages"), pythonPackages)
            + contentList(trPane("Web Filesystems"), webFilesystems);
        lines << QStringLiteral("<tr><td><div style=\"margin-left:5px;\">") + contents + QStringLiteral("</div></td></tr>");
    }
    lines << QStringLiteral("</table>");
    return lines.join(QLatin1Char('\n'));
}

void TlTranslationComponentDescription::adjustHTMLDescription(QString& html)
{
    // The order matters: h3 goes first, or an h2 just turned into h3 would end as h4. h1 and h2
    // both become h3. The two replacements per pair catch opening tags, with or without
    // attributes, and closing tags.
    static const std::pair<const char*, const char*> kRenamings[] = {{"h3", "h4"}, {"h2", "h3"}, {"h1", "h3"}};
    for (const auto& [from, to] : kRenamings) {
        html.replace(QLatin1Char('<') + QLatin1String(from), QLatin1Char('<') + QLatin1String(to));
        html.replace(QLatin1String(from) + QLatin1Char('>'), QLatin1String(to) + QLatin1Char('>'));
    }
}

// A leading title, bold or as a second-level heading, is dropped and later headings of the first
// three levels move down one. With the title Clip, the lines "## Clip", "Text", "## Use" become
// "Text", "### Use".
void TlTranslationComponentDescription::adjustMarkdownDescription(QString& markdown, const QString& title)
{
    const QString boldTitle = QStringLiteral("**") + title + QStringLiteral("**");
    const QString headingTitle = QStringLiteral("## ") + title;
    if (markdown.startsWith(boldTitle))
        markdown.remove(boldTitle);
    else if (markdown.startsWith(headingTitle))
        markdown.remove(headingTitle);
    // Another heading at the very start goes with its whole line, unless it is the only line.
    if (markdown.startsWith(QLatin1Char('#'))) {
        const int lineEnd = markdown.indexOf(QLatin1Char('\n'));
        if (lineEnd >= 0)
            markdown.remove(0, lineEnd);
        markdown = markdown.trimmed();
    }
    // Deepest level first, so that no heading is moved twice: done the other way, # would become
    // ##, then ### and then ####.
    markdown.replace(QStringLiteral("\n### "), QStringLiteral("\n#### "));
    markdown.replace(QStringLiteral("\n## "), QStringLiteral("\n### "));
    markdown.replace(QStringLiteral("\n# "), QStringLiteral("\n## "));
    // Blank lines go last because the replacements above need the line break in front of a
    // heading, also of the first one after a removed title.
    QStringList lines = markdown.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
        lines.removeFirst();
    markdown = lines.join(QLatin1Char('\n'));
}
