// The quick-add popup's insertion of the chosen component, its description pane and the links of the
// pane and of its messages.
#include "gallery/qzyvquicksearch.h"

#include "app/tlapp.h"
#include "catalogue/formatutil.h"
#include "catalogue/itransformermgr.h"
#include "catalogue/transformercfg.h"
#include "catalogue/transformermgr.h"
#include "componentindex/tlquickaddresultsview.h"
#include "componentindex/tlquickaddstatsrecorder.h"
#include "componentindex/tltranslationcomponentcustomtransformeritem.h"
#include "componentindex/tltranslationcomponentdescription.h"
#include "componentindex/tltranslationcomponentformatitem.h"
#include "componentindex/tltranslationcomponentproxymodel.h"
#include "componentindex/tltranslationcomponenttransformeritem.h"
#include "document/documentcontroller.h"
#include "gallery/inserttransformerversionaction.h"
#include "gallery/qzyvtgutilities.h"
#include "mainwindow/tlmainwindow.h"
#include "gallery/qzyvpackageinstaller.h"
#include "telemetry/telemetryvocabulary.h"
#include "widgets/filterchipbuttongroup.h"
#include "widgets/qzyvcompleter.h"
#include "widgets/qzyvhelpassistant.h"
#include "widgets/qzyvhelpengine.h"
#include "widgets/qzyvlineedit.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvopenurl.h"
#include "widgets/qzyvscopedcursor.h"
#include "wsmodel/tlsuperdoc.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>

namespace {

using zyv::internal::_v0::telemetry::ActionContextComponent;

// The zyv scheme is what routes this link back into linkClicked's own branches; updateDescription
// appends the query that says which help page to open.
const QString kHelpLaunch = QStringLiteral("zyv://ZYV_HELP_LAUNCH");
// This marker has no scheme, so linkClicked compares the whole link text with it before it looks
// at schemes. noResultsHtml writes the same constant into its page.
const QString kClearFilters = QStringLiteral("ZYV_CLEAR_FILTERS");

// Package identifiers are dotted names; anything else in a product link is not ours.
bool isPackageIdentifier(const QString& text)
{
    // The pattern takes a letter, digit or underscore and then up to 127 more characters. Since it
    // allows dots anywhere after the first character, "a..b" would match, and the second test
    // turns it down.
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]{0,127}$"));
    return valid.match(text).hasMatch() && !text.contains(QLatin1String(".."));
}

} // namespace

// Inserts the current result by its class, then lets the statistics and the completer learn from
// the choice. The view's index belongs to the proxy model, so it is mapped to the source model
// before the item is looked up.
void QZYVQuickSearch::addSelectedItemToCanvas()
{
    const QModelIndex current = resultsView->selectionModel()->currentIndex();
    if (!current.isValid())
        return;
    TLTranslationComponentItem* item = resultsView->model()->getItem(resultsView->proxyModel()->mapToSource(current));
    // A group inserts nothing and is not recorded, yet its index still reaches the completer
    // below.
    if (item && !item->isGroup()) {
        // A disabled item ends here with a message, so it is neither recorded as a selection nor
        // learned by the completer.
        if (!item->enabled()) {
            showNotAvailable(*item);
            return;
        }
        if (const auto* transformer = dynamic_cast<const TLTranslationComponentTransformerItem*>(item))
            addTransformerItemToCanvas(*transformer);
        else if (const auto* custom = dynamic_cast<const TLTranslationComponentCustomTransformerItem*>(item))
            addCustomTransformerItemToCanvas(*custom);
        else if (const auto* format = dynamic_cast<const TLTranslationComponentFormatItem*>(item))
            addFormatItemToCanvas(*format);
        if (statsRecorder) {
            // An item hidden from the statistics invalidates the active search instead of being
            // recorded under its name.
            if (item->hiddenFromStats)
                statsRecorder->invalidateActiveSearch();
            else
                statsRecorder->itemSelected(item->display(), item->typeTrust(),
                                            resultsView->proxyModel()->flattenedRowCount(current));
        }
    }
    // The model may have been rebuilt by the insertion (the index is then stale): learn from the text only.
    if (current.isValid() && current.model())
        completer->setFromIndex(current);
}

void QZYVQuickSearch::showNotAvailable(const TLTranslationComponentItem& item)
{
    QString text = tr("%1 is not available").arg(item.display());
    QString title = tr("Not available");
    // Formats get a wording that names the side that is missing: a writer item shown as "Abc"
    // gives "Abc Writer is not available" under the title "'Writer' not available".
    if (dynamic_cast<const TLTranslationComponentFormatItem*>(&item)) {
        const QString kind = item.typeTrust().testFlag(Destination) ? tr("Writer") : tr("Reader");
        // Both values go into one arg call, which replaces the markers in a single pass, so a "%2"
        // inside the display name stays as it is.
        text = tr("%1 %2 is not available").arg(item.display(), kind);
        title = tr("'%1' not available").arg(kind);
    }
    const QList<QString> errors = item.errorMessages();
    const QString detail = errors.isEmpty() ? tr("This item is not available in the current ZYV build.")
                                            : errors.join(QStringLiteral("<br>"));
    QWidget* parent = TLApp::instance_ ? static_cast<QWidget*>(TLApp::instance_->mainWindow()) : nullptr;
    QZYVMessageBox::showInformation(parent, text,
                                    {.informativeText = detail,
                                     .title = title,
                                     .linkHandler = [this](const QString& link) {
                                         // Links with the zyv scheme run through linkClicked, just
                                         // like links in the description pane, and return true;
                                         // for other links the handler returns false and does
                                         // nothing.
                                         const QUrl url(link);
                                         if (url.scheme() != QLatin1String("zyv"))
                                             return false;
                                         linkClicked(url);
                                         return true;
                                     }});
}

void QZYVQuickSearch::addTransformerItemToCanvas(const TLTranslationComponentTransformerItem& item)
{
    QZYVTgUtilities* gallery = QZYVTgUtilities::instance();
    if (item.isPellox()) {
        // A Pellox transformer may not share its name with a definition that is already local. A
        // remote definition of that name is no conflict, and the insertion goes on.
        const TransformerCfg* existing = gallery->transformerConfiguration(item.name());
        if (existing && !existing->isRemote()) {
            QZYVMessageBox::showError(
                TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr, QObject::tr("Name Conflict"),
                {.informativeText =
                     QObject::tr("Transformer %0 already exists on your system.  You must rename the existing transformer "
                                 "before downloading <br> the ZYV Pellox transformer.  Transformer is in file: %1")
                         .arg(item.display(), existing->getFilePath())});
            return;
        }
    }
    // The action lives on the stack for this one insertion and is triggered by hand, so the popup
    // shares the code path of the insert action and reports QuickAdd as its context.
    InsertTransformerVersionAction insert(item.name(), ITransformerMgr::NEWEST_VERSION, true,
                                          ActionContextComponent::QuickAdd, nullptr);
    insert.onTriggered();
}

void QZYVQuickSearch::addCustomTransformerItemToCanvas(const TLTranslationComponentCustomTransformerItem& item)
{
    QZYVTgUtilities* gallery = QZYVTgUtilities::instance();
    // An embedded transformer is inserted by name alone, while other custom transformers are asked
    // for in their newest version.
    if (item.isEmbedded())
        gallery->insertSubDocumentTransformer(item.name(), ActionContextComponent::QuickAdd);
    else
        gallery->insertTransformer(item.name(), ITransformerMgr::NEWEST_VERSION, ActionContextComponent::QuickAdd);
}

void QZYVQuickSearch::addFormatItemToCanvas(const TLTranslationComponentFormatItem& item)
{
    // Insertion needs a ready document; without one the request is dropped silently, as it is
    // below when the active document or its controller is null.
    if (!TLApp::instance_ || !TLApp::instance_->isDocumentReady())
        return;
    const bool writer = item.typeTrust().testFlag(Destination);
    TLSuperDoc* superDoc = TLApp::instance_->activeDocument();
    DocumentController* controller = TLApp::instance_->activeController();
    if (!superDoc || !controller)
        return;
    // A fresh request, not an update of an existing dataset.
    superDoc->userInteractionState().values.insert(QStringLiteral("updateMode"), false);
    QString format = item.name();
    QString dataset;
    QList<QString> directives;
    // The direction is passed twice and both forms come from the same flag: a writer gives
    // "WRITER" and false, a reader "READER" and true. Keep them in step.
    controller->getDatasetWithDirectives(superDoc->mainDocument(), QString(),
                                         writer ? QStringLiteral("WRITER") : QStringLiteral("READER"), !writer, format,
                                         dataset, directives);
}

// Fills the pane in stages: a cached page if there is one, otherwise a summary for local
// transformers that lack a description, then a help link, then the assembled page. The help link
// and the summary are settled first because the page is built from both.
void QZYVQuickSearch::updateDescription(TLTranslationComponentItem* item)
{
    if (!item) {
        descriptionBrowser->setHtml(QString());
        return;
    }
    // During a pending reset the pane keeps its present content. The null test stands before this
    // one, so the pane can still be cleared in that state.
    if (pendingReset)
        return;
    if (!item->paneHtml.isEmpty()) {
        descriptionBrowser->setHtml(item->paneHtml);
        return;
    }
    QString helpUrl;
    bool noHelp = false;
    const auto* transformer = dynamic_cast<const TLTranslationComponentTransformerItem*>(item);
    // Only a transformer that is not from Pellox and has no description yet gets its summary from
    // the help engine. The summary is stored on the item, so the lookup is not repeated once it
    // has produced text.
    if (item->htmlDescription().isEmpty() && !item->isPellox() && transformer) {
        const TransformerCfg* cfg = QZYVTgUtilities::instance()->transformerConfiguration(item->name());
        const QList<QPair<QString, QString>> contexts = cfg ? cfg->getHelpContexts() : QList<QPair<QString, QString>>();
        const QString keyword = contexts.isEmpty() ? QString() : contexts.first().first;
        // The first help context supplies the keyword. Without a configuration, a context or help
        // data for that keyword, noHelp keeps helpUrl empty, so the page is built with no link
        // target.
        if (keyword.isEmpty() || QZYVHelpEngine::instance()->keywordData(keyword, true, false).isEmpty()) {
            noHelp = true;
        } else {
            QString summary =
                QStringLiteral("<p>%1</p>").arg(QZYVHelpEngine::instance()->transformerSummaryHtml(item->name()));
            TlTranslationComponentDescription::adjustHTMLDescription(summary);
            item->setHtmlDescription(summary);
        }
    }
    if (!noHelp) {
        // Installed items link to local help through linkClicked, and the others use their Pellox
        // address. The query keys must match those read there: a writer named Abc yields
        // type=format, name=Abc and isWriter=true.
        if (item->installed) {
            QUrl url(kHelpLaunch);
            QUrlQuery query;
            if (const auto* format = dynamic_cast<const TLTranslationComponentFormatItem*>(item)) {
                query.addQueryItem(QStringLiteral("type"), QStringLiteral("format"));
                query.addQueryItem(QStringLiteral("name"), format->name());
                query.addQueryItem(QStringLiteral("isWriter"), item->typeTrust().testFlag(Destination)
                                                                   ? QStringLiteral("true")
                                                                   : QStringLiteral("false"));
            } else if (transformer || dynamic_cast<const TLTranslationComponentCustomTransformerItem*>(item)) {
                query.addQueryItem(QStringLiteral("type"), QStringLiteral("transformer"));
                query.addQueryItem(QStringLiteral("name"), item->name());
            }
            url.setQuery(query);
            helpUrl = url.toString(QUrl::FullyEncoded);
        } else {
            helpUrl = item->pelloxHelpUrl();
        }
    }
    const QColor textColor = palette().brush(palette().currentColorGroup(), foregroundRole()).color();
    const QString html = TlTranslationComponentDescription::getRHSDescription(
        *item, helpUrl, textColor, descriptionBrowser->font().pointSize(), resultsView->font().pointSize());
    descriptionBrowser->setHtml(html);
    // The page is kept only when the item has a description. An item without one is rendered again
    // at each call, so a description that arrives later will show.
    if (!item->htmlDescription().isEmpty())
        item->paneHtml = html;
}

QString QZYVQuickSearch::noResultsHtml(const QString& searchText, bool filtersActive)
{
    // The typed text is data: escaped, so that markup or a link in it stays text.
    const QString typed = searchText.toHtmlEscaped();
    QStringList parts{QStringLiteral("<table cellspacing=\"8\"><tr><td><h2>"), tr("No Matching Results"),
                      QStringLiteral("</h2></td></tr>"), QStringLiteral("<tr><td>")};
    // Both branches start inside an open table cell and must leave one open, because the shared
    // last part closes it. The filter branch closes the first row and opens a second for its link.
    if (filtersActive) {
        parts << tr("We could not find a match for '%0'. Please try different keywords or change the filter "
                    "configuration.")
                     .arg(typed);
        // The link target returns to linkClicked, which recognises it and clears the filters.
        parts << QStringLiteral("</td></tr><tr><td><b><a href=\"%0\">").arg(kClearFilters);
        parts << tr("Clear All Filters");
        parts << QStringLiteral("</a></b>");
    } else {
        parts << tr("We could not find a match for '%0'. Please try different keywords.").arg(typed);
    }
    parts << QStringLiteral("</td></tr></table>");
    return parts.join(QLatin1Char(' '));
}

void QZYVQuickSearch::updateDescriptionNoResults()
{
    // Decides which of the two texts to show. A category chip counts only if it is checked and
    // both it and its group are not hidden; isVisibleTo answers this relative to the popup, even
    // while the popup itself is hidden. Type and trust chips count as soon as they are checked.
    bool filtersActive = false;
    for (QToolButton* chip : categoryButtons)
        filtersActive = filtersActive || (chip->isVisibleTo(this) && categoryGroup->isVisibleTo(this) && chip->isChecked());
    for (const auto& [flag, chip] : typeTrustButtons)
        filtersActive = filtersActive || chip->isChecked();
    descriptionBrowser->setHtml(noResultsHtml(lineEdit->text(), filtersActive));
}

bool QZYVQuickSearch::confirmPackageChange(const QString& text)
{
    // No is the default button, so a package is not changed by merely accepting the default.
    return QZYVMessageBox::showWarning(this, text,
                                       {.title = tr("Pellox Package"), .yesNoButtons = true, .defaultYes = false});
}

// Dispatches links in a fixed order: the filter marker, related items, outside links, package
// changes, and finally help. Each of these branches returns, so a zyv link that is not a package
// command falls through to the help lookup.
void QZYVQuickSearch::linkClicked(const QUrl& url)
{
    const QString s = url.toString();
    if (s == kClearFilters) {
        uncheckAllChips();
        resultsView->updateTypeTrustFilter(NoFilters);
        return;
    }
    if (url.scheme() != QLatin1String("zyv")) {
        if (s.startsWith(TlTranslationComponentDescription::kRelatedItemUrl)) {
            const QString name = s.mid(TlTranslationComponentDescription::kRelatedItemUrl.size());
            // The text after the prefix is the item's name. When the item can be selected among
            // the present results, the search and filters stay untouched; the reset below is only
            // for an item that was not found there.
            if (name.isEmpty() || resultsView->selectRelatedItem(name))
                return;
            QZYVScopedCursor wait(Qt::WaitCursor);
            // The connection is made before the reset, so that a completion signal sent during the
            // reset is not missed. It fires once, which keeps later searches from jumping back to
            // this item, and it copies the name because it may run after this method has returned.
            connect(
                resultsView, &TLQuickAddResultsView::proxyUpdateCompleted, this,
                [this, name] { resultsView->selectRelatedItem(name); }, Qt::SingleShotConnection);
            TLTranslationComponentProxyModel* proxy = resultsView->proxyModel();
            // Automatic refresh is off while chips, filter, search text and completion text are
            // cleared, so the proxy is not refreshed for each half-finished state; resetProxyState
            // then applies them together.
            proxy->autoRefresh = false;
            uncheckAllChips();
            resultsView->updateTypeTrustFilter(NoFilters);
            lineEdit->clear();
            proxy->setCompletionText(QString());
            proxy->autoRefresh = true;
            proxy->resetProxyState();
            return;
        }
        // Only web and mail links leave the program; file, javascript and the like do nothing.
        QZYVOpenUrl(url);
        return;
    }
    const QUrlQuery query(url);
    const QString host = url.host(QUrl::FullyDecoded);
    const QString package = query.queryItemValue(QStringLiteral("package"), QUrl::FullyDecoded);
    // QUrl turns host names to lower case, so the hosts are compared in lower case.
    if (host == QLatin1String("upgrade") && query.hasQueryItem(QStringLiteral("package"))) {
        // The name is checked before the question is asked, so a malformed name ends the request
        // without a dialog. The same order holds for removal below.
        if (!isPackageIdentifier(package)
            || !confirmPackageChange(tr("Download and install the package %1?").arg(package.toHtmlEscaped())))
            return;
        if (TLApp::instance_) {
            QString message;
            TLApp::instance_->downloadAndInstallPackage(package, QStringLiteral("-1"), message);
            TLApp::instance_->failedPackages().clear();
        }
        return;
    }
    if (host == QLatin1String("remove-package") && query.hasQueryItem(QStringLiteral("package"))) {
        if (!isPackageIdentifier(package)
            || !confirmPackageChange(tr("Remove the package %1 and everything it installed?").arg(package.toHtmlEscaped())))
            return;
        QZYVPackageInstaller::uninstall(package, this);
        return;
    }
    const QString name = query.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded);
    const QString type = query.queryItemValue(QStringLiteral("type"), QUrl::FullyDecoded);
    QString context;
    if (type == QLatin1String("format")) {
        const bool writer = query.queryItemValue(QStringLiteral("isWriter")) == QLatin1String("true");
        // The last argument is 1 for a writer and 0 for a reader. If that gives no context, 2 is
        // tried before giving up.
        context = ui::param::model::FormatUtil::helpContext(name, writer ? 1 : 0);
        if (context.isEmpty())
            context = ui::param::model::FormatUtil::helpContext(name, 2);
    } else {
        // A type other than "format", including a missing one, is looked up as a transformer name.
        TransformerMgr* manager = TLApp::instance_ ? TLApp::instance_->getTransformerMgr() : &TransformerMgr::instance();
        const TransformerCfg* definition = manager->getTransformer(name, ITransformerMgr::NEWEST_VERSION);
        if (!definition)
            return;
        context = QZYVTgUtilities::getTransformerHelpContext(definition);
    }
    // The popup is hidden only once a help context is known, so a link that leads nowhere leaves
    // it open.
    if (context.isEmpty())
        return;
    hide();
    QZYVHelpAssistant::instance()->showHelp(context);
}
