/*
 * Runs workspace searches on a document and turns their outcome into navigator rows. The
 * constructor reads the search string kept on the document, repeats the search only when the undo
 * history has moved since the last run, and collects the contexts that buildChildItems() turns
 * into one result item each. A search the user starts goes through search(), which runs it on the
 * document, records the history position and then emits searched(). The positions sit in one
 * static map keyed by document, so an item built later for the same document can use them.
 */
#include "tlworkspacedocumentsearchitem.h"

#include "tlworkspacedocumentresultsearchitem.h"
#include "tlworkspacesearchdlg.h"

#include "app/tlapp.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "uicore/naturalsort.h"
#include "uicore/settingsmanager.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QApplication>
#include <QHash>
#include <QPair>
#include <QObject>
#include <QPalette>

namespace {

// Where the undo history stood when a document last ran its search: a rebuild that finds the history
// unmoved keeps the results instead of searching again (the tree is rebuilt right after a search).
QHash<const TLDoc*, QPair<int, int>>& navSearchHistoryMarks()
{
    // The document pointer is only compared as a key; it is not followed through the map.
    static QHash<const TLDoc*, QPair<int, int>> marks;
    return marks;
}

QPair<int, int> navSearchHistoryMark(const TLDoc& doc)
{
    // Without a parent there is no operation stack to read. Two such marks compare equal, so once
    // an entry exists a rebuild keeps the results.
    if (!doc.parent())
        return {-1, -1};
    const TLSuperDocOperationStack& stack = doc.parent()->operationStack();
    // Index and count are compared together, so a change of either one makes the constructor
    // search again.
    return {stack.index(), stack.count()};
}

// A row that says the search found nothing; it cannot be selected.
class EmptyResultsSearchItem : public TLWorkspaceDocumentItem
{
public:
    explicit EmptyResultsSearchItem(TLWorkspaceDocumentItem* parent)
        : TLWorkspaceDocumentItem(parent),
          icon_(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kGenericSearch)))
    {
    }
    int childCount() const override { return 0; }
    void buildChildItems() override { }
    Qt::ItemFlags flags() const override { return Qt::NoItemFlags; }
    QString displayText() const override { return QObject::tr("No results found"); }
    QIcon decoration() const override { return icon_; }

private:
    QIcon icon_;
};

} // namespace

TLWorkspaceDocumentSearchItem::TLWorkspaceDocumentSearchItem(TLDoc& doc,
                                                             const TLWorkspaceDocumentShowResourceRefsInfo& refs,
                                                             TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent),
      doc_(doc),
      refs_(refs),
      icon_(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kGenericSearch))),
      embedded_(TLSettingsMgr::getEmbeddedWorkspaceSearch()),
      linkColour_(QApplication::palette().color(QPalette::Active, QPalette::Link))
{
    text_ = embedded_ ? QObject::tr("Search Results") : QObject::tr("Workspace Search...");
    if (!doc.searchString(false).isEmpty())
        text_ = QObject::tr("Search Results for '%1'").arg(doc.searchString(true));
    font_.setUnderline(!embedded_);
    brush_ = TLWorkspaceDocumentItem::foreground();
    if (!embedded_)
        brush_.setColor(linkColour_);
    const QString current = doc.searchString(false);
    if (!current.isEmpty()) {
        // The results follow the document as it is now; the proxy is not connected yet, so this
        // search asks for no rebuild.
        const auto mark = navSearchHistoryMarks().constFind(&doc);
        if (mark == navSearchHistoryMarks().cend() || *mark != navSearchHistoryMark(doc)) {
            // Search first, then mark: the stored position must be the one these results belong
            // to.
            doc.search(current);
            navSearchHistoryMarks().insert(&doc, navSearchHistoryMark(doc));
        }
    } else {
        // With no search string the mark goes too, so a string set later counts as not yet
        // searched.
        navSearchHistoryMarks().remove(&doc);
        doc.clearSearchResults();
    }
    info_.contexts = doc.uniqueSearchContexts();
    ui::core::naturalSortStringList(info_.contexts);
    // childCount() adds this to the number of contexts, so it has to match the placeholder row
    // appended below: a search without contexts gives 1 + 0 = 1 row, one with three contexts gives
    // 0 + 3 = 3.
    info_.noResults = info_.contexts.isEmpty() && !current.isEmpty() ? 1 : 0;
}

void TLWorkspaceDocumentSearchItem::buildChildItems()
{
    if (info_.noResults)
        appendChild(std::make_unique<EmptyResultsSearchItem>(this));
    for (const QString& context : std::as_const(info_.contexts))
        appendChild(std::make_unique<TLWorkspaceDocumentResultSearchItem>(doc_, context, refs_, this));
}

void TLWorkspaceDocumentSearchItem::search(const QString& text)
{
    search(text, searchOption());
}

void TLWorkspaceDocumentSearchItem::search(const QString& text, int option)
{
    doc_.search(text);
    // The mark has to be in place before searched() goes out, because the rebuild that follows
    // creates a new search item, which would otherwise run the same search again. The signal comes
    // last, and no member is used after it.
    navSearchHistoryMarks().insert(&doc_, navSearchHistoryMark(doc_));
    addSearch(doc_.searchString(false));
    setSearchOption(option);
    Q_EMIT proxy_.searched();
}

void TLWorkspaceDocumentSearchItem::execSearch()
{
    TLApp* app = TLApp::instance_;
    TLWorkspaceSearchDlg dialog(doc_.searchString(false), lastSearches(),
                                TLWorkspaceSearchDlg::SearchOptions(searchOption()),
                                app ? app->getMainParent() : nullptr);
    // Cancelling leaves the document's search, the option and the list of last searches as they
    // were.
    if (dialog.exec() == QDialog::Accepted)
        search(dialog.searchText(), dialog.searchOption());
}

bool TLWorkspaceDocumentSearchItem::hasSearch() const
{
    return !doc_.searchString(false).isEmpty();
}

QString TLWorkspaceDocumentSearchItem::activeSearch() const
{
    return doc_.searchString(false);
}

QStringList TLWorkspaceDocumentSearchItem::lastSearches()
{
    return ui::core::SettingsManager::lastSearches();
}

void TLWorkspaceDocumentSearchItem::addSearch(const QString& text)
{
    ui::core::SettingsManager::addSearch(text);
}
