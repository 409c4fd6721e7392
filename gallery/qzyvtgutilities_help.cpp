// The help half of the gallery services: help pages built at run time for transformers that the
// installed help does not cover, markdown conversion and the small link helpers.
#include "gallery/qzyvtgutilities.h"

#include "app/tlapp.h"
#include "app/tlmarkdownparser.h"
#include "app/tlparameternames.h"
#include "catalogue/compoundtransformercfg.h"
#include "catalogue/transformercfg.h"
#include "catalogue/transformermgr.h"
#include "gallery/installedhelppages.h"
#include "params/qzyvpackagemanager.h"
#include "server/remotetransformermanager.h"
#include "toolkit/zyvhome.h"
#include "uicore/parsabletext.h"
#include "uicore/textutil.h"
#include "widgets/qzyvhelpassistant.h"
#include "widgets/qzyvhelpengine.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>

namespace {

using zyv::pellox_rest_api::Cache;
using zyv::pellox_rest_api::RemoteTransformerManager;

// Category keywords must begin with this same prefix wherever they are built or looked up, or the
// assistant will not find the topic.
const char kHelpZqxTopicPrefix[] = "zqxtopic_";
const char kHelpKeywordSeparator[] = "_";
// Each of these characters is replaced one for one, so names that differ only here share one
// keyword: "A-B" and "A B" both give "zqxtopic_A_B".
const char kHelpInvalidCharacters[] = ":.|@!-=\\/ ";

QString trObject(const char* text)
{
    // The translation context is part of the lookup key. A text moved from here to trUtilities, or
    // back, needs its translations under the other context or it shows untranslated.
    return QCoreApplication::translate("QObject", text);
}

QString trUtilities(const char* text)
{
    return QCoreApplication::translate("QZYVTgUtilities", text);
}

// Takes the application's own catalogue when there is an application object and the shared
// instance otherwise. The transformers are loaded on first use, so callers can look up names at
// once.
TransformerMgr& helpCatalogue()
{
    TransformerMgr& manager = TLApp::instance_ ? *TLApp::instance_->getTransformerMgr() : TransformerMgr::instance();
    if (!manager.transformersLoaded())
        manager.loadTransformers();
    return manager;
}

bool hasMainWindow()
{
    return TLApp::instance_ && TLApp::instance_->mainWindow();
}

// With the name "Clipper" and version 3 the untranslated result is "Clipper (version 3)".
QString versionTitle(const QString& name, int version)
{
    return name + trUtilities(" (version ") + QString::number(version) + QStringLiteral(")");
}

} // namespace

bool getFileContents(const QString& path, QString& contents)
{
    // Text mode turns "\r\n" line ends into "\n" while reading.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    contents = QString::fromUtf8(file.readAll());
    return true;
}

QString getHtmlFromProperties(const QString& description, const QStringList& categories)
{
    // All three values go in with one arg call, so a "%2" that happens to stand in the description
    // stays as text and is not taken for a marker.
    return QStringLiteral("%1<h2>%2</h2>%3")
        .arg(description, trObject("Category"), categories.join(QStringLiteral(", ")));
}

QString getHtmlFromProperties(const QString& description, const QStringList& categories, const QString& usage,
                              const QString& history, const QString& lastSaveDate, const QString& lastSaveBuild,
                              const QString& pythonCompatibility)
{
    auto heading = [](const char* text) { return QStringLiteral("<h2>") + trObject(text) + QStringLiteral("</h2>"); };
    QString table = QStringLiteral("<table border=\"1\"><tr><th>") + trObject("Date") + QStringLiteral("</th><th>")
        + trObject("User") + QStringLiteral("</th><th>") + trObject("Comment") + QStringLiteral("</th></tr>");
    // The history is one flat list of date, user and comment, repeated. It is split first and
    // decoded field by field afterwards, so a comma inside a field has to be stored encoded.
    const QStringList parts = history.split(QLatin1Char(','));
    // Steps over whole triples only: seven parts give rows at 0 and 3, and the seventh part is
    // dropped. An empty history splits into one empty part and leaves just the heading row.
    for (int i = 0; i + 2 < parts.size(); i += 3) {
        table += QStringLiteral("<tr><td>") + ui::core::zyvParsableTextDecode(parts[i]) + QStringLiteral("</td><td>")
            + ui::core::zyvParsableTextDecode(parts[i + 1]) + QStringLiteral("</td><td>")
            + ui::core::zyvParsableTextDecode(parts[i + 2]) + QStringLiteral("</td></tr>");
    }
    table += QStringLiteral("</table>");
    // These headings appear even when their value is empty; only the Python section below is left
    // out without one.
    QString html = description + heading("Category") + categories.join(QStringLiteral(", ")) + heading("Usage") + usage
        + heading("History") + table + heading("Last Save Date") + lastSaveDate + heading("Last Save Build")
        + lastSaveBuild;
    if (!pythonCompatibility.isEmpty())
        html += heading("Python Compatibility") + pythonCompatibility;
    return html;
}

QString QZYVTgUtilities::getTransformerHelpHtml(const QString& title, const QString& body)
{
    // The template is read once and shared by later calls; the mutex guards that first read. A
    // failed open stores nothing, so the next call tries the file again.
    static QMutex mutex;
    static QByteArray templateBytes;
    QByteArray page;
    {
        QMutexLocker lock(&mutex);
        if (templateBytes.isEmpty()) {
            QFile file(vxk::zyvHome() + QStringLiteral("res/transformer_desc_template.htm"));
            if (!file.open(QIODevice::ReadOnly))
                return QString();
            templateBytes = file.readAll();
        }
        // Takes a copy under the lock. The replacements below then change this copy alone and
        // leave the cached template with its placeholders.
        page = templateBytes;
    }
    // The title goes in before the body, so a placeholder name that occurs in the body text is
    // left as it stands.
    page.replace("__template_title__", title.toUtf8());
    page.replace("__template_body__", body.toUtf8());
    return QString::fromUtf8(page);
}

// Looks for help in a fixed order: a page the assistant already has, then the remote or package
// description, then the local configuration. The keyword comes back even when no page could be
// built; it is null only for a null configuration or one without help contexts.
QString QZYVTgUtilities::getTransformerHelpContext(const TransformerCfg* cfg)
{
    if (!cfg)
        return QString();
    const QList<QPair<QString, QString>> contexts = cfg->getHelpContexts();
    if (contexts.isEmpty())
        return QString();
    const QString keyword = contexts.first().first;

    QString pageName = cfg->getName();
    bool embedded = false;
    const auto* compound = dynamic_cast<const CompoundTransformerCfg*>(cfg);
    // Embedded custom transformers are configured under one common name, and their own name is a
    // parameter. They skip the keyword test below, so their page is built anew from the definition
    // on each call.
    if (compound && cfg->getName() == kSubDocXformName) {
        pageName = cfg->getParameterValue(kSubDocNameParm);
        embedded = true;
    } else if (QZYVHelpAssistant::instance()->hasKeyword(keyword)) {
        return keyword;
    }

    QZYVTgUtilities* self = instance();
    if (cfg->isRemote()) {
        // Without a manager, or when no page comes out of this block, control falls through to the
        // local description further down.
        if (RemoteTransformerManager* manager = RemoteTransformerManager::instance()) {
            const std::optional<Cache::Document> entry =
                manager->transformer(cfg->getName(), RemoteTransformerManager::kNewestVersion, 0);
            QString page;
            // An HTML description in the catalogue entry wins over markdown, for package
            // transformers too.
            if (entry && !entry->htmlDescription.isEmpty()) {
                page = getTransformerHelpHtml(versionTitle(entry->name, entry->versionNumber()),
                                              getHtmlFromProperties(entry->htmlDescription, entry->categories));
                QZYVHelpEngine::instance()->addKeywordForHtml(keyword, page);
                return keyword;
            }
            // The help text of the installed package comes first; the markdown from the catalogue
            // entry fills in only when that gives nothing.
            if (entry && entry->inPackage) {
                page = self->htmlFromMarkdown(self->markdownHelpText(cfg));
                if (page.isEmpty())
                    page = self->htmlFromMarkdown(entry->markdownDescription);
            } else if (!entry && QZYVPackageManager::instance()->isPackageTransformer(cfg->getName())) {
                page = self->htmlFromMarkdown(self->markdownHelpText(cfg));
            }
            if (!page.isEmpty()) {
                QZYVHelpEngine::instance()->addKeywordForHtml(keyword, page);
                return keyword;
            }
        }
    }

    QString body;
    const QStringList lines = cfg->getDescription();
    // An embedded transformer takes this branch even if it has description lines, because its
    // details are read from the properties of its network. Without a network the body stays empty.
    if (lines.isEmpty() || embedded) {
        if (compound && compound->getNetwork()) {
            const auto* network = compound->getNetwork();
            body = getHtmlFromProperties(
                network->property(QStringLiteral("DESCRIPTION")),
                ui::core::sdfStringToList(network->property(QStringLiteral("CATEGORY")), ','),
                network->property(QStringLiteral("USAGE")), network->property(QStringLiteral("HISTORY")),
                network->property(QStringLiteral("LAST_SAVE_DATE")),
                network->property(QStringLiteral("LAST_SAVE_BUILD")), network->property(kPythonCompatibility));
        }
    } else {
        // The heading follows the number of categories: one gives "Category", two or more give
        // "Categories" with a comma-separated list, and none gives no heading.
        body = lines.join(QStringLiteral("<br>")) + QStringLiteral("<br>");
        const QStringList categories = cfg->getCategories();
        if (categories.size() == 1)
            body += QStringLiteral("<h2>") + trObject("Category") + QStringLiteral("</h2>") + categories.first();
        else if (categories.size() > 1)
            body += QStringLiteral("<h2>") + trObject("Categories") + QStringLiteral("</h2>")
                + categories.join(QLatin1Char(','));
    }
    // With nothing to show, no page is registered and the caller gets the bare keyword.
    if (body.isEmpty())
        return keyword;
    // An embedded definition is titled by its own name, as in "Clipper (embedded)"; the others
    // carry their version instead.
    const QString title = embedded ? pageName + trUtilities(" (embedded)") : versionTitle(pageName, cfg->getVersion());
    QZYVHelpEngine::instance()->addKeywordForHtml(keyword, getTransformerHelpHtml(title, body));
    return keyword;
}

QString QZYVTgUtilities::htmlFromMarkdown(const QString& markdown) const
{
    // Without a parser the markdown comes back unchanged, so callers still have readable text.
    TLMarkdownParser* parser = TLApp::markdownParser();
    return parser ? parser->markdownToHtml(markdown) : markdown;
}

QString QZYVTgUtilities::markdownHelpText(const TransformerCfg* cfg) const
{
    // Gives a null string for a null configuration and for transformers that belong to no package,
    // which callers take as a sign to try another source.
    if (!cfg || !QZYVPackageManager::instance()->isPackageTransformer(cfg->getName()))
        return QString();
    return QZYVPackageManager::instance()->markDownHelpText(cfg->getName(), QZYVPackageManager::TransformerResource,
                                                            QString());
}

void QZYVTgUtilities::showTransformerHelp(const TransformerCfg* cfg) const
{
    // The window is tested first, so no page is built or registered when there is nowhere to show
    // it.
    if (!cfg || !hasMainWindow())
        return;
    QZYVHelpAssistant::instance()->showHelp(getTransformerHelpContext(cfg));
}

void QZYVTgUtilities::showTransformerHelp(const QString& name) const
{
    // Looks up the newest version; an unknown name does nothing.
    if (const TransformerCfg* cfg = helpCatalogue().getTransformer(name, ITransformerMgr::NEWEST_VERSION))
        showTransformerHelp(cfg);
}

// Works from the catalogue entry alone and needs no loaded configuration, so it can also show help
// for a transformer that is not in the local catalogue.
void QZYVTgUtilities::showRemoteTransformerHelp(const QString& name) const
{
    RemoteTransformerManager* manager = RemoteTransformerManager::instance();
    if (!hasMainWindow() || !manager)
        return;
    const std::optional<Cache::Document> entry =
        manager->transformer(name, RemoteTransformerManager::kNewestVersion, 0);
    if (!entry)
        return;
    // The prefix depends on where the transformer comes from: "Clipper" becomes
    // "zyvpackage_zqx_Clipper" from a package and "zyvpellox_zqx_Clipper" otherwise.
    const QString keyword =
        (entry->inPackage ? QStringLiteral("zyvpackage_zqx_") : QStringLiteral("zyvpellox_zqx_")) + name;
    // The page is built only while the keyword is unknown to the assistant.
    if (!QZYVHelpAssistant::instance()->hasKeyword(keyword)) {
        const QString page = entry->inPackage
            ? htmlFromMarkdown(entry->markdownDescription)
            : getTransformerHelpHtml(versionTitle(entry->name, entry->versionNumber()),
                                     getHtmlFromProperties(entry->htmlDescription, entry->categories));
        QZYVHelpEngine::instance()->addKeywordForHtml(keyword, page);
    }
    QZYVHelpAssistant::instance()->showHelp(keyword);
}

QString QZYVTgUtilities::categoryHelpKeyword(const QString& category)
{
    QString keyword = category;
    // Looping over a QByteArray stops before the terminating null character, which a loop over the
    // plain array would include.
    for (const char c : QByteArray(kHelpInvalidCharacters))
        keyword.replace(QLatin1Char(c), QLatin1String(kHelpKeywordSeparator));
    return QLatin1String(kHelpZqxTopicPrefix) + keyword;
}

void QZYVTgUtilities::showCategoryHelp(const QString& localizedName) const
{
    const TransformerMgr& catalogue = helpCatalogue();
    // Keywords and catalogue lookups use the untranslated category name, so the displayed name is
    // mapped back first.
    const QString category = catalogue.getCategoryNameFromLocalizedCategoryName(localizedName);
    const QString keyword = categoryHelpKeyword(category);
    // A category the installed help does not cover (one of the user's own transformers) gets its page now.
    if (!QZYVHelpAssistant::instance()->hasKeyword(keyword) && !catalogue.getCategoryTransformers(category).isEmpty())
        QZYVHelpEngine::instance()->addKeywordForHtml(keyword, InstalledHelpPages::categoryPage(category, catalogue));
    // This runs even for a category without transformers, for which no page was made above.
    QZYVHelpAssistant::instance()->showHelp(keyword);
}

QString QZYVTgUtilities::addTooltipsToLinks(const QString& html, const QString& extra)
{
    // Captures the address up to a space, a quote or ">". The match is case-sensitive, and anchors
    // without an href are passed through untouched.
    static const QRegularExpression anchor(QStringLiteral("<a\\s[^>]*href=['\"]?([^\\s>'\"]+)['\"]?[^>]*>"));
    QString titleTemplate = QStringLiteral(" title=\"%1\" ");
    if (!extra.isEmpty())
        titleTemplate = titleTemplate + QLatin1Char(' ') + extra;
    QString result;
    // Marks the end of the input copied so far, so the text between links is kept exactly and
    // input without links comes back whole.
    qsizetype last = 0;
    QRegularExpressionMatchIterator it = anchor.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        result += html.mid(last, match.capturedStart() - last);
        // mid(3) drops "<a" and the one space character after it, since both are written anew:
        // with no extra text, <a href="x.htm"> becomes <a title="x.htm" href="x.htm">.
        result += QStringLiteral("<a") + titleTemplate.arg(match.captured(1)) + match.captured(0).mid(3);
        last = match.capturedEnd();
    }
    result += html.mid(last);
    return result;
}

QString QZYVTgUtilities::helpLink(const QString& label, const QString& address)
{
    // Markers are filled in number order, so the address goes to %0 and the label to %1, the
    // reverse of the parameter order.
    return QStringLiteral("<p><a href=\"%0\">%1</a></p>").arg(address, label);
}
