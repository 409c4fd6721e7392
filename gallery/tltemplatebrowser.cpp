/*
 * Runs the examples dialog on a chain of models: model_ holds groups with examples beneath them,
 * proxy_ filters and sorts these, and tree_ shows the proxy. Indexes from the tree are proxy
 * indexes and pass through mapToSource() before model_ can resolve them. A model reset, a click or
 * a filter change can move the tree's current index; that change fills the pane, stores the
 * example in lastSelected_ and revalidates the Choose button. getTemplate() reads the result from
 * lastSelected_ once the dialog is accepted. The expansion flags of the groups live in model_ and
 * are applied to the tree again after filtering.
 */
#include "gallery/tltemplatebrowser.h"

#include "componentindex/tltranslationcomponentdescription.h"
#include "editors/qzyvdocumentpropertiestabwidget.h"
#include "gallery/qzyvtgutilities.h"
#include "gallery/tltemplatebrowserfilterproxymodel.h"
#include "gallery/tltemplatebrowsertreemodel.h"
#include "gallery/tltemplategroupitem.h"
#include "gallery/tltemplateinfoitem.h"
#include "params/validatefields.h"
#include "prompter/qzyvenablewhenvalid.h"
#include "resources/qzyvthemesettings.h"
#include "server/cache.h"
#include "server/remotetemplatemanager.h"
#include "telemetry/span.h"
#include "telemetry/tracer.h"
#include "uicore/pelloxurl.h"
#include "uicore/settingsmanager.h"
#include "uicore/timedconnect.h"
#include "widgets/qzyvcompleter.h"
#include "widgets/qzyvfontsize.h"
#include "widgets/qzyvlineedit.h"
#include "widgets/qzyvopenurl.h"
#include "widgets/qzyvpushbutton.h"
#include "widgets/searchbar.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace telemetry = zyv::internal::_v0::telemetry;
namespace tlattr = zyv::internal::_v0::telemetry::event::attributes;

const QString TLTemplateBrowser::kSettingsGroup = QStringLiteral("Window States") + QStringLiteral("/Templates");

namespace {

// These names are part of the stored settings: renaming one makes the browser ignore what earlier
// sessions saved under it.
const QString kExpandedItemsKey = QStringLiteral("TemplateBrowserExpandedItems");
const QString kSplitterStateKey = QStringLiteral("TemplateBrowserHorizontalSplitterState");
const QString kTemplateBrowserSizeKey = QStringLiteral("TemplateBrowser");

// The tree has two levels, so a valid parent is what tells an example from a group. The test works
// for source and proxy indexes alike.
bool templateBrowserIsExample(const QModelIndex& index)
{
    return index.isValid() && index.parent().isValid();
}

} // namespace

// --- CustomTreeView ------------------------------------------------------------------------------------

CustomTreeView::CustomTreeView(QWidget* parent) : QTreeView(parent)
{
    // Read once, at construction. Without a valid theme colour headerColor_ stays invalid and
    // paintEvent() draws no bands.
    const auto colour = QZYVThemeSettings::instance()->quickAddHeaderColor();
    headerColor_ = colour.isValid() ? colour.toQColor() : QColor();
}

CustomTreeView::~CustomTreeView() = default;

void CustomTreeView::paintEvent(QPaintEvent* event)
{
    // The bands go underneath, so they are filled before the base class draws the rows. The
    // painter must be gone by then: it ends with this block, because QTreeView opens its own
    // painter on the same viewport and two may not be active at once.
    if (model() && headerColor_.isValid()) {
        QPainter painter(viewport());
        // Only top-level rows are visited, which are the groups; the examples below them get no
        // band.
        for (int row = 0; row < model()->rowCount(); ++row) {
            QRect band = visualRect(model()->index(row, 0));
            if (band.isEmpty())
                continue;
            band.setLeft(0);
            band.setRight(viewport()->width());
            painter.fillRect(band, headerColor_);
        }
    }
    QTreeView::paintEvent(event);
}

// --- CustomItemDelegate --------------------------------------------------------------------------------

void CustomItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Groups have no valid parent and keep the rectangle the view gave them.
    if (index.parent().isValid())
        option->rect.setLeft(0);
}

// --- QZYVValidateItemSelection ---------------------------------------------------------------------------

QZYVValidateItemSelection::QZYVValidateItemSelection(QAbstractItemView* view, const TLTemplateBrowser* browser,
                                                     QObject* parent)
    : Validator(parent),
      view_(view),
      browser_(browser)
{ }

QZYVValidateItemSelection::~QZYVValidateItemSelection() = default;

// Asks the browser for its remembered example, not the view for its current row. Moving to a group
// therefore leaves Choose enabled as long as the example shown before is still in the view.
void QZYVValidateItemSelection::validate()
{
    const QModelIndex remembered = browser_ ? browser_->lastSelectedIndex() : QModelIndex();
    setMessage(QString());
    // The remembered index comes from a persistent index, which turns invalid by itself when the
    // filter drops its row or the model is reset.
    setValid(view_ && remembered.isValid() && remembered.row() >= 0 && remembered.column() >= 0
             && remembered.model());
}

// --- TLTemplateBrowser ---------------------------------------------------------------------------------

TLTemplateBrowser::TLTemplateBrowser(ActionContextComponent component, QWidget* parent)
    : QZYVDialog({{QStringLiteral("tl_template_browser"), QString()}}, parent),
      component_(component)
{
    setObjectName(QStringLiteral("TemplateBrowser"));
    span_ = getTracer()->startSpan(QStringLiteral("examples"));
    lastSelected_ = QPersistentModelIndex();
    setWindowTitle(tr("Examples Gallery"));
    // Creates searchBar_ and filter_, which the layout and the completer below need.
    setupFilter();

    model_ = new TLTemplateBrowserTreeModel(this);
    proxy_ = new TLTemplateBrowserFilterProxyModel(this);
    proxy_->setRecursiveFilteringEnabled(true);
    tree_ = new CustomTreeView(this);
    tree_->setObjectName(QStringLiteral("examplesTree"));
    QFont font = tree_->font();
    font.setPointSize(qzyv::adjustedFontSize(2));
    tree_->setFont(font);
    proxy_->setSourceModel(model_);
    tree_->setModel(proxy_);
    tree_->setHeaderHidden(true);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tree_->setItemsExpandable(true);
    tree_->setItemDelegate(new CustomItemDelegate(this));

    noResults_ = new QTextBrowser(this);
    noResults_->setObjectName(QStringLiteral("noResults"));
    // Links of this page open outside, and only web links (QZYVOpenUrl refuses the rest).
    noResults_->setOpenLinks(false);
    connect(noResults_, &QTextBrowser::anchorClicked, this, [](const QUrl& url) { QZYVOpenUrl(url); });
    TlTranslationComponentDescription::setupDescriptionBrowser(noResults_);
    // pane_ does not exist yet at this point; showMessage() allows for that and only sets the
    // text.
    showMessage(QStringLiteral("<table><tr><td><h1>%1</h1></td></tr></table>").arg(tr("Loading...")));

    tabs_ = new QZYVDocumentPropertiesTabWidget(false, this);
    tabs_->setEditable(false);
    pane_ = new QStackedWidget;
    pane_->setObjectName(QStringLiteral("examplePane"));
    pane_->addWidget(noResults_);
    pane_->addWidget(tabs_);
    // Page 0 is the message page and page 1 the properties; showMessage() and updateMetadataView()
    // switch by these numbers, so the order of the two addWidget() calls matters.
    pane_->setCurrentIndex(0);

    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->addWidget(tree_);
    splitter_->addWidget(pane_);
    splitter_->setChildrenCollapsible(false);

    choose_ = new QZYVPushButton(QStringLiteral("chooseButton"), tr("Choose"), this);
    auto* cancel = new QZYVPushButton(QStringLiteral("cancel"), tr("Cancel"), this);
    auto* buttons = new QDialogButtonBox(Qt::Horizontal, this);
    buttons->addButton(choose_, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // proxy_ connected itself to the same signal in setSourceModel() above. Slots run in
    // connection order, so the proxy has been rebuilt before onModelReset() maps indexes through
    // it.
    connect(model_, &QAbstractItemModel::modelReset, this, &TLTemplateBrowser::onModelReset);
    // Both signals lead to one slot that toggles the model's flag, so each signal must stand for
    // one real change of state.
    connect(tree_, &QTreeView::expanded, this, &TLTemplateBrowser::onExpanded);
    connect(tree_, &QTreeView::collapsed, this, &TLTemplateBrowser::onExpanded);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(addHelpButton());
    bottom->addStretch(1);
    bottom->addSpacing(10);
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(searchBar_);
    layout->addWidget(splitter_, 1);
    layout->addLayout(bottom);

    connect(tree_, &QTreeView::clicked, this, &TLTemplateBrowser::onItemClicked);
    // The selection model was created by setModel() above. Another setModel() call would create a
    // new one, and this connection would not follow it.
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { onSelectionChanged(current); });
    tree_->setCurrentIndex(proxy_->index(0, 0));

    // The validator has to be registered before the button is tied to the fields and before the
    // first validate(), which leaves Choose disabled while no example is remembered.
    validatedFields()->add(new QZYVValidateItemSelection(tree_, this, this));
    new QZYVEnableWhenValid(choose_, validatedFields());
    validatedFields()->validate();

    connect(tree_, &QTreeView::doubleClicked, this, &TLTemplateBrowser::onDoubleClicked);

    completer_ = new QZYVCompleter(tree_, QStringLiteral("templateCompleter"), model_);
    completer_->setCompletions(model_, proxy_, TLTemplateBrowserTreeModel::kCompletionRole, 0);
    completer_->setupLineEdit(filter_, QZYVCompleter::TextEdited);
    completer_->setLearningDictionary(QZYVCompleter::NoLearning);
    // The filter keeps what the user typed: no inline completion.
    completer_->setAutoCompletionDisabled(true);

    // onChoose() is connected before accept(), so lastSelected_ is settled by the time the dialog
    // closes.
    connect(choose_, &QPushButton::clicked, this, &TLTemplateBrowser::onChoose);
    connect(choose_, &QPushButton::clicked, this, &QDialog::accept);
    connect(tree_, &QTreeView::clicked, this, &TLTemplateBrowser::sendItemViewedEvent);
    connect(tabs_, &QTabWidget::currentChanged, this, &TLTemplateBrowser::sendItemViewedEvent);
    connect(this, &QDialog::rejected, this, [this] {
        addEvent(QStringLiteral("cancelled"), {{QString::fromLatin1(tlattr::kActionContextComponent), component_}});
    });

    tree_->setMinimumWidth(style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    choose_->setDefault(true);

    // Comes last so that a model reset arriving from here on finds the widgets, connections and
    // validator in place.
    model_->updateModel();
}

TLTemplateBrowser::~TLTemplateBrowser()
{
    // The span covers the dialog's whole life; the events sent through addEvent() all belong to
    // it.
    if (span_)
        span_->end();
}

std::optional<zyv::pellox_rest_api::TemplateInfo>
TLTemplateBrowser::getTemplate(ActionContextComponent component, QWidget* parent)
{
    TLTemplateBrowser browser(component, parent);
    if (browser.exec() != QDialog::Accepted)
        return std::nullopt;
    const zyv::pellox_rest_api::TemplateInfo chosen = browser.selection();
    // selection() answers with a default record when no example is remembered, and its empty name
    // is the sign of that. An accepted dialog can thus still return nothing.
    if (chosen.name.isEmpty())
        return std::nullopt;
    return chosen;
}

void TLTemplateBrowser::setupFilter()
{
    searchBar_ = new ui::ext::SearchBar(QStringLiteral("filter"), QString(), this);
    filter_ = searchBar_->lineEdit();
    filter_->setDefaultText(tr("%0").replace(QStringLiteral("%0"), QStringLiteral("Search")));
    // Filtering and telemetry hang on the same signal with separate intervals, so the search event
    // does not have to follow each filter run. applyScriptedValues() avoids the wait by calling
    // applyFilter() directly.
    ui::core::timedConnect(filter_, &QLineEdit::textChanged, this, &TLTemplateBrowser::applyFilter, 250);
    ui::core::timedConnect(filter_, &QLineEdit::textChanged, this, &TLTemplateBrowser::sendSearchedEvent, 1000);
}

zyv::pellox_rest_api::TemplateInfo TLTemplateBrowser::selection() const
{
    // No example was ever shown, or its row has since left the proxy.
    if (!lastSelected_.isValid())
        return {};
    const TLTemplateInfoItem* example = model_->getItemLeaf(proxy_->mapToSource(lastSelected_));
    return example ? example->getTemplateInfo() : zyv::pellox_rest_api::TemplateInfo();
}

QSize TLTemplateBrowser::sizeHint() const
{
    // A default QSize is -1 by -1, so until loadSettings() has found a stored size the fallback
    // below applies. It takes the smaller value in each direction: a maximum of 1280 by 700 gives
    // 1000 by 700.
    if (rememberedSize_.width() != -1 && rememberedSize_.height() != -1 && rememberedSize_.isValid())
        return rememberedSize_;
    return maximumZyvDialogSize(pos(), false).boundedTo(QSize(1000, 800));
}

void TLTemplateBrowser::showEvent(QShowEvent* event)
{
    QZYVDialog::showEvent(event);
    addEvent(QStringLiteral("shown"), {{QString::fromLatin1(tlattr::kActionContextComponent), component_}});
}

void TLTemplateBrowser::loadSettings()
{
    if (loadSizeSettings(kTemplateBrowserSizeKey))
        rememberedSize_ = size();
    std::unique_ptr<QSettings> settings(ui::core::SettingsManager::getTrellanSettings(nullptr));
    settings->beginGroup(kSettingsGroup);
    // With nothing stored the byte array is empty, restoreState() refuses it and the splitter
    // keeps its sizes. The group expansion is not read here but in onModelReset(), when there are
    // groups to apply it to.
    splitter_->restoreState(settings->value(kSplitterStateKey).toByteArray());
}

void TLTemplateBrowser::saveSettings()
{
    saveSizeSettings(kTemplateBrowserSizeKey);
    // The settings object is owned here; its destructor writes out what is still pending.
    std::unique_ptr<QSettings> settings(ui::core::SettingsManager::getTrellanSettings(nullptr));
    settings->beginGroup(kSettingsGroup);
    settings->setValue(kSplitterStateKey, splitter_->saveState());
    QStringList states;
    // The keys are indexes of model_, not of the proxy, so neither the sorting nor an active
    // filter changes the rows that are stored.
    const QMap<QModelIndex, bool>& expansion = model_->getGroupExpansionStates();
    for (auto it = expansion.cbegin(); it != expansion.cend(); ++it)
        states.append(makeUniqueId(it.key(), it.value()));
    settings->setValue(kExpandedItemsKey, states);
}

QString TLTemplateBrowser::makeUniqueId(const QModelIndex& index, bool expanded)
{
    // The parent is not written, so the text can only identify top-level rows, the groups. The
    // expanded group in source row 2 gives "2,0,1".
    return QStringLiteral("%1,%2,%3").arg(index.row()).arg(index.column()).arg(expanded ? 1 : 0);
}

// Reverses makeUniqueId(): "2,0,1" becomes the model's index for row 2, column 0, with true. An
// entry without exactly three parts, such as "2,0", is skipped, and so is one whose row the model
// no longer has. model_ must hold its groups before this is called.
QMap<QModelIndex, bool> TLTemplateBrowser::getGroupExpansionStateFromRegValue(const QList<QVariant>& values) const
{
    QMap<QModelIndex, bool> states;
    for (const QVariant& value : values) {
        const QStringList parts = value.toString().split(QLatin1Char(','), Qt::KeepEmptyParts);
        if (parts.size() != 3)
            continue;
        const QModelIndex group = model_->index(parts.at(0).toInt(), parts.at(1).toInt());
        if (!group.isValid())
            continue;
        states.insert(group, parts.at(2).toInt() != 0);
    }
    return states;
}

// Applies the model's flags to the tree, which forgets the expansion of rows that the filter
// removed and later brought back.
void TLTemplateBrowser::resetExpansionState()
{
    // With signals on, setExpanded() would reach onExpanded() and toggle the very flag being
    // applied: a group marked true but collapsed in the tree would be expanded and its flag turned
    // to false, while the loop is still walking that map.
    const bool blocked = tree_->blockSignals(true);
    const QMap<QModelIndex, bool>& expansion = model_->getGroupExpansionStates();
    for (auto it = expansion.cbegin(); it != expansion.cend(); ++it) {
        const QModelIndex group = proxy_->mapFromSource(it.key());
        // A group hidden by the filter has no proxy index; its flag stays in the model until it
        // shows again.
        if (group.isValid())
            tree_->setExpanded(group, it.value());
    }
    // Restores the earlier state instead of plain false, in case the caller had already blocked
    // the signals.
    tree_->blockSignals(blocked);
}

QModelIndex TLTemplateBrowser::firstShownExample() const
{
    // Goes through the proxy, so "first" means first in sorted and filtered order. With an empty
    // group on top and three examples in the next one, the result is row 0 of the second group.
    for (int row = 0; row < proxy_->rowCount(); ++row) {
        const QModelIndex group = proxy_->index(row, 0);
        if (proxy_->rowCount(group) > 0)
            return proxy_->index(0, 0, group);
    }
    return QModelIndex();
}

// Takes finished HTML, so callers must escape any outside text they put into it.
void TLTemplateBrowser::showMessage(const QString& html)
{
    noResults_->setHtml(html);
    if (pane_)
        pane_->setCurrentIndex(0);
}

// Runs whenever model_ has new contents: sorts, brings back the stored expansion, then selects the
// first example or explains that there is none.
void TLTemplateBrowser::onModelReset()
{
    // Sorting comes before firstShownExample(), which depends on the order of the rows.
    proxy_->sort(0, Qt::AscendingOrder);
    std::unique_ptr<QSettings> settings(ui::core::SettingsManager::getTrellanSettings(nullptr));
    settings->beginGroup(kSettingsGroup);
    const QList<QVariant> stored = settings->value(kExpandedItemsKey).toList();
    // With nothing stored, the model's own expansion flags stand.
    if (!stored.isEmpty()) {
        const QMap<QModelIndex, bool> wanted = getGroupExpansionStateFromRegValue(stored);
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
            // Groups whose flag already has the wanted value are left alone, since toggling them
            // would undo it.
            if (it.value() == model_->getGroupExpansionStates().value(it.key(), false))
                continue;
            const QModelIndex group = proxy_->mapFromSource(it.key());
            if (!group.isValid())
                continue;
            // Signals stay on here, unlike in resetExpansionState(): turning the group over in the
            // tree fires expanded or collapsed, and onExpanded() then flips the model's flag to
            // the wanted value.
            if (tree_->isExpanded(group))
                tree_->collapse(group);
            else
                tree_->expand(group);
        }
    }
    // Empty groups stay in the tree: whether there is anything to choose is whether an example shows.
    const QModelIndex first = firstShownExample();
    if (first.isValid()) {
        // Raises currentChanged, through which onSelectionChanged() fills the pane and remembers
        // the example.
        tree_->setCurrentIndex(first);
    } else {
        // Escaped because the address goes into both the link target and the link text.
        const QString url = ui::core::getPelloxUrl().toHtmlEscaped();
        showMessage(tr("<table><tr><td><h1>%1</h1></td></tr><tr><td>%2 %3</td></tr></table>")
                        .arg(tr("No Examples Available"), tr("We could not retrieve the examples from ZYV Pellox"),
                             QStringLiteral("(<a href=\"%1\">%1</a>)").arg(url)));
        lastSelected_ = QPersistentModelIndex();
    }
    // The message branch changes no selection, so nothing else would refresh the Choose button
    // there.
    validatedFields()->validate();
}

void TLTemplateBrowser::onExpanded(const QModelIndex& index)
{
    // The direction is not passed on: the model simply inverts its flag, for expanding and
    // collapsing alike.
    model_->toggleGroupExpanded(proxy_->mapToSource(index));
}

void TLTemplateBrowser::onItemClicked(const QModelIndex& index)
{
    // A click on the row itself toggles it, not just one on its arrow. The flag in model_ follows
    // through onExpanded().
    if (tree_->isExpanded(index))
        tree_->collapse(index);
    else
        tree_->expand(index);
}

void TLTemplateBrowser::onSelectionChanged(const QModelIndex& current)
{
    // Must precede validate(), because it writes the lastSelected_ that the validator reads.
    updateMetadataView(current);
    resetExpansionState();
    validatedFields()->validate();
}

// Filters the rows, then brings pane, expansion and Choose button in line with what is left. In
// the message for no match, the typed text is inserted into the inner sentence first and the page
// is filled by a single arg() call with two values, so a typed "%1" stays as it is.
void TLTemplateBrowser::applyFilter()
{
    proxy_->setFilter(filter_->text());
    const QModelIndex first = firstShownExample();
    if (first.isValid()) {
        resetExpansionState();
        const QModelIndex current = tree_->currentIndex();
        // If the current example survived the filter, setting it again would raise no signal, so
        // the pane is refreshed directly. That updates the highlighted words and leaves the
        // message page if it was showing. With a group or nothing current, the first match is
        // selected.
        if (templateBrowserIsExample(current))
            updateMetadataView(current);
        else
            tree_->setCurrentIndex(first);
    } else {
        // The typed text goes into the page as text, never as markup.
        showMessage(tr("<table><tr><td><h1>%1</h1></td></tr><tr><td>%2</td></tr></table>")
                        .arg(tr("No Matching Results"),
                             tr("We could not find a match for '%1'. Please try different keywords.")
                                 .arg(filter_->text().toHtmlEscaped())));
    }
    // The filter may have dropped the remembered row, which must disable Choose.
    validatedFields()->validate();
}

void TLTemplateBrowser::updateMetadataView(const QModelIndex& index)
{
    // Raised for the whole update, not just for the highlighting, and readable from outside
    // through the property.
    highlightingInProgress_ = true;
    const TLTemplateInfoItem* example = model_->getItemLeaf(proxy_->mapToSource(index));
    // For a group there is no example: the pane and lastSelected_ keep the one shown before.
    if (example) {
        const zyv::pellox_rest_api::TemplateInfo info = example->getTemplateInfo();
        pane_->setCurrentIndex(1);
        // A separate copy, because the entries are rewritten below; the catalogue's record stays
        // as it is. A missing key reads as an empty text.
        QHash<QString, QString> metadata = info.metadata;
        QString html = QStringLiteral("<table><tr><td><h1>") + metadata[QStringLiteral("TITLE")].toHtmlEscaped()
            + QStringLiteral("</h1></td></tr>");
        // Without a cache instance the page is built without the publisher row.
        if (zyv::pellox_rest_api::Cache::instance_) {
            const QString publisher = TlTranslationComponentDescription::keepWebLinksOnly(TlTranslationComponentDescription::publisherInfoTable(
                zyv::pellox_rest_api::Cache::instance_->publisher(metadata[QStringLiteral("PUBLISHER_UID")]),
                tabs_->font().pointSize() + 3));
            if (!publisher.isEmpty())
                html += QStringLiteral("<tr><td>") + publisher + QStringLiteral("</td></tr>");
        }
        // The links are filtered after the markdown conversion, so links written in markdown are
        // covered too.
        QString description =
            TlTranslationComponentDescription::keepWebLinksOnly(QZYVTgUtilities::instance()->htmlFromMarkdown(metadata[QStringLiteral("DESCRIPTION")]));
        html += TlTranslationComponentDescription::addDescription(description) + QStringLiteral("</table>");
        metadata.insert(QStringLiteral("USAGE"),
                        TlTranslationComponentDescription::keepWebLinksOnly(QZYVTgUtilities::instance()->htmlFromMarkdown(metadata[QStringLiteral("USAGE")])));
        // Replaces the description with the complete page of title, publisher and text. This has
        // to follow the reading of the original DESCRIPTION above.
        metadata.insert(QStringLiteral("DESCRIPTION"), html);
        // The pane shows what was built here, not the catalogue's own markdown texts.
        metadata.remove(QStringLiteral("USE_MARKDOWN"));
        tabs_->setValues(metadata, false);
        // Follows setValues(), so that the highlight applies to the new example's texts.
        if (!filter_->text().isEmpty())
            tabs_->setHighlight(filter_->text());
        lastSelected_ = QPersistentModelIndex(index);
    }
    highlightingInProgress_ = false;
}

void TLTemplateBrowser::onDoubleClicked(const QModelIndex& index)
{
    // Does not pass through onChoose(): it relies on lastSelected_ having been set when the row
    // became current. Double-clicking a group chooses nothing.
    if (templateBrowserIsExample(index) && validatedFields()->isValid())
        accept();
}

void TLTemplateBrowser::onChoose()
{
    const QModelIndex current = tree_->currentIndex();
    // If a group is current, the example remembered earlier remains the choice.
    if (templateBrowserIsExample(current))
        lastSelected_ = QPersistentModelIndex(current);
}

void TLTemplateBrowser::sendSearchedEvent()
{
    addEvent(QStringLiteral("searched"), {{QString::fromLatin1(tlattr::kQuery), filter_->text()}});
}

void TLTemplateBrowser::sendItemViewedEvent()
{
    const QModelIndex current = tree_->currentIndex();
    // Also reached by a change of tab, when a group or nothing may be current; no event is sent
    // then.
    if (!templateBrowserIsExample(current))
        return;
    const TLTemplateInfoItem* example = model_->getItemLeaf(proxy_->mapToSource(current));
    if (!example)
        return;
    const zyv::pellox_rest_api::TemplateInfo& info = example->getTemplateInfo();
    addEvent(QStringLiteral("item_viewed"),
             {{QString::fromLatin1(tlattr::kItemName), info.metadata.value(QStringLiteral("TITLE"))},
              {QString::fromLatin1(tlattr::kItemPublisher), info.metadata.value(QStringLiteral("PUBLISHER_UID"))},
              {QString::fromLatin1(tlattr::kItemGroup),
               example->parentItem() ? example->parentItem()->untranslatedName() : QString()},
              {QString::fromLatin1(tlattr::kTab), tabs_->currentTabName()}});
}

void TLTemplateBrowser::addEvent(const QString& event, const telemetry::Attributes& attributes)
{
    if (span_)
        span_->addEvent(event, attributes);
}

bool TLTemplateBrowser::selectExample(const QString& name)
{
    for (int row = 0; row < proxy_->rowCount(); ++row) {
        const QModelIndex group = proxy_->index(row, 0);
        for (int child = 0; child < proxy_->rowCount(group); ++child) {
            const QModelIndex example = proxy_->index(child, 0, group);
            // Compares the displayed text exactly, including case, and takes the first match in
            // view order. Examples hidden by the filter are not found.
            if (example.data().toString() == name) {
                tree_->setCurrentIndex(example);
                return true;
            }
        }
    }
    return false;
}

void TLTemplateBrowser::applyScriptedValues(const QVariantMap& values)
{
    // The filter comes first, so the example is then looked up among the rows it leaves. If it is
    // not there, the selection stays as the filter left it.
    if (values.contains(QStringLiteral("filter"))) {
        filter_->setText(values.value(QStringLiteral("filter")).toString());
        applyFilter(); // as when the user has paused
    }
    if (values.contains(QStringLiteral("example")))
        selectExample(values.value(QStringLiteral("example")).toString());
}

#include "moc_tltemplatebrowser.cpp"
