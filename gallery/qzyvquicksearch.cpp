/*
 * Runs the popup in which a transformer or format is searched for and picked for the canvas. Typed
 * text goes through the completer to the results view, the chips narrow the same list by type,
 * trust and category, and each finished proxy update refreshes the chip counts. Catalogue changes
 * are not applied at once: they are merged in pendingReset until prepare() or the next showing
 * carries them out. Accepting an item starts insertTimer and then hides the popup; that order lets
 * hideEvent() tell an insertion from a dismissal. Splitter sizes and trust flags are saved on
 * hiding and restored at construction.
 */
#include "gallery/qzyvquicksearch.h"

#include "app/tlapp.h"
#include "catalogue/formatutil.h"
#include "catalogue/transformermgr.h"
#include "componentindex/tlquickaddresultsview.h"
#include "componentindex/tlquickaddstatsrecorder.h"
#include "componentindex/tltranslationcomponentdescription.h"
#include "componentindex/tltranslationcomponentproxymodel.h"
#include "document/documentcontroller.h"
#include "gallery/qzyvtgnotifier.h"
#include "gallery/qzyvtgutilities.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "params/qzyvpackagemanager.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "resources/qzyvthemesettings.h"
#include "server/cache.h"
#include "server/remotetransformermanager.h"
#include "telemetry/izyvusagestatssession.h"
#include "uicore/settingsmanager.h"
#include "uicore/settingsnotifier.h"
#include "uicore/textutil.h"
#include "widgets/filterchipbutton.h"
#include "widgets/filterchipbuttongroup.h"
#include "widgets/keyboardinteractiblesplitter.h"
#include "widgets/qzyvcompleter.h"
#include "widgets/qzyvdialog.h"
#include "widgets/qzyvlineedit.h"
#include "widgets/qzyvscopedcursor.h"
#include "widgets/searchbar.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperation.h"

#include <QActionGroup>
#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A category chip's object name is this prefix and the unlocalized category: "Strings" gives
// "CatStrings". onFilterChanged() cuts the prefix off again to look up the count, so both places
// must use this constant.
const QString kCategoryChipPrefix = QStringLiteral("Cat");
const QString kSortKey = QStringLiteral("Quick Add Sort Behaviour");
const QString kShowCategoryKey = QStringLiteral("Show Quick Add Category Filter");
const QString kTrustFilterKey = QStringLiteral("Quick Add Trust Filter");
const QString kAlphabeticalSort = QStringLiteral("ZYV_ALPHABETICAL_SORT");
const QString kPopularitySort = QStringLiteral("ZYV_POPULARITY_SORT");
const QString kRelevanceSort = QStringLiteral("ZYV_RELEVANCE_SORT");

// The inner arg() joins the first two parts, the outer one adds the last, which gives "Window
// States/Quick Add/SplitterSizes". Reading and saving share this key, and a change to it would
// lose the sizes stored so far.
QString quickAddSplitterKey()
{
    return QStringLiteral("%0/%1").arg(QStringLiteral("%0/%1").arg(QStringLiteral("Window States"),
                                                                  QStringLiteral("Quick Add")),
                                       QStringLiteral("SplitterSizes"));
}

ui::core::SettingsManager* quickAddSettings()
{
    return ui::core::SettingsManager::instance();
}

bool showQuickAddCategoryFilter()
{
    return quickAddSettings()->value(kShowCategoryKey, false).toBool();
}

// The stored trust flags; an absent or non-numeric value gives Official and Verified, and only trust
// flags are kept.
int quickAddTrustFilter()
{
    bool ok = false;
    const int value = quickAddSettings()->value(kTrustFilterKey, 3).toInt(&ok);
    // A stored 0 is a valid number and stays 0, meaning that no trust flag is set; it does not
    // fall back to the default. The mask drops any bit outside TrustLevel.
    return ok ? (value & TrustLevel) : 3;
}

// Gives the "#rrggbb" form that the style sheets below take; an alpha value is dropped.
QString quickAddColourName(const ui::core::Colour<int>& colour)
{
    return colour.toQColor().name(QColor::HexRgb);
}

const QString& quickAddBorderColour()
{
    // Looked up at the first call and kept for the rest of the run, so the returned reference
    // stays valid and a later theme change has no effect on it.
    static const QString colour = quickAddColourName(QZYVThemeSettings::instance()->quickAddBorderColor());
    return colour;
}

const QString& quickAddThemeColour()
{
    static const QString colour = quickAddColourName(QZYVThemeSettings::instance()->quickAddThemeColor());
    return colour;
}

bool isTestEnvironment()
{
    return ui::core::SettingsManager::isTestsuiteEnv();
}

} // namespace

// --- AutoFocusTextBrowser --------------------------------------------------------------------------

AutoFocusTextBrowser::AutoFocusTextBrowser(QWidget* parent) : QTextBrowser(parent) { }

// Focus that arrives by Tab or Backtab is passed straight on in the same direction, so keyboard
// users do not stop in the description. Other reasons, such as a mouse click, reach the base class
// and give it focus as usual.
void AutoFocusTextBrowser::focusInEvent(QFocusEvent* event)
{
    if (event->reason() == Qt::TabFocusReason) {
        focusNextPrevChild(true);
        return;
    }
    if (event->reason() == Qt::BacktabFocusReason) {
        focusNextPrevChild(false);
        return;
    }
    QTextBrowser::focusInEvent(event);
}

// --- helpers ---------------------------------------------------------------------------------------

void setupScrollBar(QScrollBar* bar)
{
    // Built once by the lambda and shared by both scroll bars. In the text %0 is the background,
    // used for the track and the arrow areas alike, and %1 is the handle.
    static const QString styleSheet = [] {
        const QString background = quickAddColourName(QZYVThemeSettings::instance()->quickAddBackgroundColor());
        const QString handle = quickAddColourName(QZYVThemeSettings::instance()->quickAddHandleColor());
        return QStringLiteral(
                   "QScrollBar:vertical { border: 0px solid %0; background: %0; width: 12px; margin: 16px 4px 16px 4px; }"
                   " QScrollBar::handle:vertical { background: %1; min-height: 10px; border-radius: 2px; }"
                   " QScrollBar::add-line:vertical { border: 2px solid %0; background: %0; height: 10px;"
                   " subcontrol-position: bottom; subcontrol-origin: margin; }"
                   " QScrollBar::sub-line:vertical { border: 2px solid %0; background: %0; height: 10px;"
                   " subcontrol-position: top; subcontrol-origin: margin; }"
                   " QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
            .arg(background, handle);
    }();
    bar->setStyleSheet(styleSheet);
}

// The line comes back without a parent. Whoever calls this must hand it to an owner: the
// constructor gives the horizontal ones to the popup and the vertical one to the chip group.
QFrame* createSeparatorLine(bool horizontal)
{
    auto* line = new QFrame;
    line->setFrameShape(horizontal ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(1);
    line->setStyleSheet(QStringLiteral("color: %0").arg(quickAddBorderColour()));
    return line;
}

// --- construction ------------------------------------------------------------------------------------

QZYVQuickSearch::QZYVQuickSearch(QWidget* parent) : QFrame(parent), insertTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("QuickSearch"));
    QFont popupFont = font();
    // A font set in pixels reports a point size of -1 and is left as it is. Otherwise a 9 point
    // font gives 12 in the popup and, with the 2 added below, 14 in the search field.
    if (popupFont.pointSizeF() > 0)
        popupFont.setPointSizeF(popupFont.pointSizeF() + 3);
    setFont(popupFont);

    QPalette windowPalette = palette();
    const QColor background = QZYVThemeSettings::instance()->quickAddBackgroundColor().toQColor();
    if (background.isValid())
        windowPalette.setBrush(QPalette::All, QPalette::Window, background);
    setPalette(windowPalette);

    searchBar = new ui::ext::SearchBar(QStringLiteral("QuickSearch"), QString(), this);
    lineEdit = searchBar->lineEdit();
    lineEdit->setObjectName(QStringLiteral("QuickSearchField"));
    lineEdit->setDefaultText(tr("Search for a transformer or format"));
    lineEdit->setToolTip(tr("Search transformers or formats"));
    lineEdit->setStyleSheet(QStringLiteral("QLineEdit {  border: 1px solid %0; border-radius: 5px; }          "
                                           "QLineEdit:focus {  border: 1px solid %1; border-radius: 5px; }")
                                .arg(quickAddBorderColour(), quickAddThemeColour()));
    QFont editFont = popupFont;
    if (editFont.pointSizeF() > 0)
        editFont.setPointSizeF(editFont.pointSizeF() + 2);
    lineEdit->setFont(editFont);
    lineEdit->setLeadingIcon(QZYVResourceManager::getResourceIcon(QLatin1String(qzyvres::Icon::kGenericSearch)));

    resultsView = new TLQuickAddResultsView(this);
    resultsView->setObjectName(QStringLiteral("QuickAddResults"));
    resultsView->setFont(popupFont);
    setupScrollBar(resultsView->verticalScrollBar());
    QPalette resultsPalette = resultsView->palette();
    // Copies the active highlight to the inactive group, so that the selected row keeps its colour
    // when it is drawn as inactive.
    resultsPalette.setBrush(QPalette::Inactive, QPalette::Highlight,
                            resultsPalette.brush(QPalette::Active, QPalette::Highlight).color());
    resultsView->setPalette(resultsPalette);

    // Has to come after the search field and the results view exist, because the recorder is
    // connected to both. The connection below covers recording that is switched on or off later.
    if (IZYVUsageStatsSession::activeSession())
        setupStatsRecorder();
    connect(ui::core::SettingsManager::instance()->notifier(),
            &ui::core::SettingsNotifier::testEnvStatsRecordingEnabledChanged, this, [this](bool enabled) {
                if (enabled)
                    setupStatsRecorder();
                else
                    shutdownStatsRecorder();
            });

    connect(resultsView->proxyModel(), &TLTranslationComponentProxyModel::proxyUpdateCompleted, this,
            &QZYVQuickSearch::onFilterChanged);

    completer = new QZYVCompleter(resultsView, QStringLiteral("QuickSearch"), lineEdit);
    connect(resultsView, &QAbstractItemView::doubleClicked, this, &QZYVQuickSearch::accept);
    completer->setMaxVisibleItems(1);
    completer->setWrapAround(false);
    completer->setCompletions(resultsView->model(), resultsView->proxyModel(),
                              TLTranslationComponentModel::CompletionTextsRole, 0);
    completer->setupLineEdit(lineEdit, QZYVCompleter::TextEdited);
    completer->setLearningDictionary(QZYVCompleter::QuickAddSearch);
    // The signal reports later changes alone, so the present sort mode is passed on by hand first.
    // After that the completer's inline completion follows the mode: off while sorting by
    // relevance, on otherwise.
    completer->setAutoCompletionDisabled(resultsView->relevanceSortActive());
    connect(resultsView, &TLQuickAddResultsView::sortModeChanged, completer, &QZYVCompleter::setAutoCompletionDisabled);

    auto* topRow = new QHBoxLayout;
    topRow->addWidget(searchBar, 1);
    // Made after the results view because it applies the stored sort mode to it, and before the
    // code further down that uses categoryFilterAction.
    settingsButton = createSettingsButton();
    topRow->addWidget(settingsButton, 0);

    typeTrustGroup = new ui::ext::FilterChipButtonGroup(this);
    typeTrustGroup->setObjectName(QStringLiteral("QuickAddTypeTrustFilters"));
    categoryGroup = new ui::ext::FilterChipButtonGroup(this);
    categoryGroup->setObjectName(QStringLiteral("QuickAddCategoryFilters"));
    // The type and trust chips are fixed and made once. Category chips depend on the catalogue and
    // are made later, in refreshCategoryFilterButtons().
    typeTrustGroup->addButton(createFilterButton(QStringLiteral("FilterTransformers"), tr("Transformer"), Transformer));
    typeTrustGroup->addButton(createFilterButton(QStringLiteral("FilterSource"), tr("Source"), Source));
    typeTrustGroup->addButton(createFilterButton(QStringLiteral("FilterDestination"), tr("Destination"), Destination));
    trustSeparator = createSeparatorLine(false);
    typeTrustGroup->addSeparator(trustSeparator);
    typeTrustGroup->addButton(createFilterButton(QStringLiteral("FilterOfficial"), tr("Official"), Official));
    typeTrustGroup->addButton(createFilterButton(QStringLiteral("FilterVerified"), tr("Verified"), Verified));
    typeTrustGroup->addButton(createFilterButton(QStringLiteral("FilterCommunity"), tr("Community"), Community));
    categorySeparator = createSeparatorLine(true);
    categorySeparator->setParent(this);

    descriptionBrowser = new AutoFocusTextBrowser(this);
    descriptionBrowser->setObjectName(QStringLiteral("QuickAddDescription"));
    descriptionBrowser->setFrameStyle(QFrame::NoFrame);
    // The browser would otherwise follow a clicked link itself and replace the description. With
    // this off it still emits anchorClicked, which linkClicked() handles.
    descriptionBrowser->setOpenLinks(false);
    TlTranslationComponentDescription::setupDescriptionBrowser(descriptionBrowser);
    setupScrollBar(descriptionBrowser->verticalScrollBar());

    splitter = new ui::ext::KeyboardInteractibleSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("QuickAddSplitter"));
    splitter->setStyleSheet(QStringLiteral("QSplitter::handle { border: 1px solid %0; } QSplitter::handle:pressed { "
                                           "border: 1px solid %1; }")
                                .arg(quickAddBorderColour(), quickAddThemeColour()));
    splitter->addWidget(resultsView);
    splitter->addWidget(descriptionBrowser);
    splitter->setCollapsible(0, false);
    splitter->setCollapsible(1, false);
    splitter->setStretchFactor(0, 4);
    splitter->setStretchFactor(1, 6);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 0);
    layout->setSpacing(8);
    layout->addLayout(topRow);
    layout->addWidget(typeTrustGroup);
    layout->addWidget(categorySeparator);
    layout->addWidget(categoryGroup);
    auto* inner = new QVBoxLayout;
    inner->setSpacing(0);
    QFrame* line = createSeparatorLine(true);
    line->setParent(this);
    inner->addWidget(line);
    inner->addWidget(splitter);
    layout->addLayout(inner, 1);

    // Focus given to the popup as a whole lands in the search field.
    setFocusProxy(lineEdit);
    // One filter serves the popup, the list and the search field. A key that a child leaves
    // unaccepted travels up to the popup and passes through the filter again, so its branches must
    // bear being run twice for one key.
    installEventFilter(this);
    resultsView->installEventFilter(this);
    lineEdit->installEventFilter(this);

    connect(resultsView, &TLQuickAddResultsView::selectionChanged, this, &QZYVQuickSearch::updateDescription);
    connect(descriptionBrowser, &QTextBrowser::anchorClicked, this, &QZYVQuickSearch::linkClicked);
    insertTimer->setSingleShot(true);
    // An interval of 0 does not insert at once: the timer fires when control is back in the event
    // loop, after hide() has finished.
    insertTimer->setInterval(0);
    connect(insertTimer, &QTimer::timeout, this, &QZYVQuickSearch::addSelectedItemToCanvas);

    const bool showCategories = showQuickAddCategoryFilter();
    categoryFilterAction->setChecked(showCategories);
    // setChecked() emits toggled just when the state changes. For a stored false the action is
    // unchecked already and nothing is emitted, so this direct call is what hides the group; for
    // true it merely repeats the work.
    setShowCategoryFilters(showCategories);
    setFilters(TLQuickAddFilters::fromInt(quickAddTrustFilter()));

    const bool explicitClose = ui::core::SettingsManager::getInternalVornixDeveloperModeParam(
                                   QStringLiteral("QuickAddExplicitWindowClose"), QStringLiteral("false"))
        == QLatin1String("true");
    // A Qt::Popup closes on a click outside it, while a Qt::Dialog stays until it is closed. The
    // developer parameter picks the second.
    setWindowFlags((explicitClose ? Qt::Dialog : Qt::Popup) | Qt::CustomizeWindowHint);
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet(QStringLiteral("#QuickSearch { border:2px solid %0 }").arg(quickAddBorderColour()));

    // Needs the completer, since one of the handlers is connected to it.
    setModelInvalidationHandlers();
    restoreWindowState();
}

// Links two application-wide objects and uses no popup, so it works before one exists. The queued
// connection runs loadFormats() from the event loop, not inside the signal. Call it once: each
// further call adds another connection and so another load per change.
void QZYVQuickSearch::reloadFormatsOnRemoteChanges()
{
    QObject::connect(zyv::pellox_rest_api::RemoteTransformerManager::object(),
                     &zyv::pellox_rest_api::RemoteTransformerManager::documentsChanged,
                     &ui::param::model::FormatUtil::instance(), &ui::param::model::FormatUtil::loadFormats,
                     Qt::QueuedConnection);
}

QZYVQuickSearch::~QZYVQuickSearch() = default;

QLineEdit* QZYVQuickSearch::searchField() const
{
    return lineEdit;
}

// Null for a flag that has no chip here, such as Category; callers have to test for it.
QToolButton* QZYVQuickSearch::typeTrustButton(TLQuickAddFilter flag) const
{
    const auto it = typeTrustButtons.find(int(flag));
    return it == typeTrustButtons.end() ? nullptr : it->second;
}

// True from the moment an item is accepted until the timer fires, including the time in which the
// popup is already hidden.
bool QZYVQuickSearch::isInsertPending() const
{
    return insertTimer->isActive();
}

QPushButton* QZYVQuickSearch::createSettingsButton()
{
    auto* button = new QPushButton(this);
    button->setFlat(true);
    button->setIcon(QZYVResourceManager::getResourceIcon(QLatin1String(qzyvres::Icon::kSettings)));
    button->setObjectName(QStringLiteral("QuickAddMenuButton"));
    button->setDefault(true);
    auto* menu = new QMenu(button);
    button->setMenu(menu);

    categoryFilterAction = menu->addAction(tr("Apply Category Filter"));
    categoryFilterAction->setCheckable(true);
    connect(categoryFilterAction, &QAction::toggled, this, &QZYVQuickSearch::setShowCategoryFilters);
    menu->addSeparator();
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    relevanceSortAction = menu->addAction(tr("Sort by Relevance"));
    alphabeticalSortAction = menu->addAction(tr("Sort by Alphabetical A-Z"));
    QAction* popularity = menu->addAction(tr("Sort by Popularity"));
    for (QAction* action : {relevanceSortAction, alphabeticalSortAction, popularity}) {
        action->setCheckable(true);
        group->addAction(action);
    }
    // The sort actions use triggered, which setChecked() does not emit. Checking one from code
    // therefore neither sorts nor stores anything, and such code must sort as well, as the end of
    // this method and restoreDefaultState() do.
    connect(relevanceSortAction, &QAction::triggered, this, &QZYVQuickSearch::sortRelevance);
    connect(alphabeticalSortAction, &QAction::triggered, this, &QZYVQuickSearch::sortByName);
    connect(popularity, &QAction::triggered, this, &QZYVQuickSearch::sortPopularity);

    const QString stored = quickAddSettings()->value(kSortKey).toString();
    bool relevance = false;
    // In a test environment the stored choice is ignored, so that results do not depend on earlier
    // runs; the order is alphabetical unless the developer parameter asks for relevance. Elsewhere
    // a missing setting means relevance.
    if (isTestEnvironment()) {
        static const bool squish = ui::core::stringToBoolean(ui::core::SettingsManager::getInternalVornixDeveloperModeParam(
            QStringLiteral("QuickAddSquishDefaultToRelevanceMode"), QStringLiteral("false")));
        relevance = squish;
    } else {
        relevance = stored.isEmpty() || stored == kRelevanceSort;
    }
    if (relevance) {
        relevanceSortAction->setChecked(true);
        // Calls the view and not the slot of the same name, because the slot would write the
        // choice to the settings at every start.
        resultsView->sortRelevance();
    } else {
        alphabeticalSortAction->setChecked(true);
        resultsView->sortAlphabetical();
    }
    return button;
}

// For a category, name is the unlocalized key the filter works with and text is what the user
// reads; the caller has to keep the chip. For a type or trust flag the chip is recorded in
// typeTrustButtons here, which is where the other methods find it.
QToolButton* QZYVQuickSearch::createFilterButton(const QString& name, QString text, TLQuickAddFilter filter)
{
    auto* chip = new ui::ext::FilterChipButton(2, this);
    chip->setFont(font());
    chip->setChipText(text);
    if (filter == Category) {
        chip->setfilterCount(resultsView->proxyModel()->itemCategoryCount(name));
        chip->setObjectName(kCategoryChipPrefix + name);
        connect(chip, &QToolButton::toggled, this,
                [this, name](bool checked) { resultsView->updateCategoryFilter(name, checked); });
        return chip;
    }
    chip->setfilterCount(resultsView->proxyModel()->itemTypeTrustCount(filter));
    chip->setObjectName(name);
    // Set before the connection below is made, so that taking over the view's state does not send
    // it back as a change.
    chip->setChecked(resultsView->typeTrustFilter().testFlag(filter));
    connect(chip, &QToolButton::toggled, this, [this, filter](bool checked) {
        // The flags are read when the chip is toggled and just one bit changes: with Official and
        // Verified set, unchecking Verified leaves Official.
        const TLQuickAddFilters current = resultsView->typeTrustFilter();
        resultsView->updateTypeTrustFilter(checked ? (current | filter) : (current & ~TLQuickAddFilters(filter)));
    });
    typeTrustButtons[int(filter)] = chip;
    return chip;
}

void QZYVQuickSearch::refreshCategoryFilterButtons()
{
    const QStringList localized = QZYVTgUtilities::instance()->transformerCategories();
    // With an unchanged list the chips stay, and with them their checked state. Rebuilding at each
    // call would lose the user's selection.
    if (localized == categories)
        return;
    categories = localized;
    // The list of pointers and the group are emptied together, so that no later loop over
    // categoryButtons meets a chip of the former set.
    categoryButtons.clear();
    categoryGroup->clear();
    TransformerMgr* manager = TLApp::instance_ ? TLApp::instance_->getTransformerMgr() : &TransformerMgr::instance();
    for (const QString& name : localized) {
        const QString category = manager->getCategoryNameFromLocalizedCategoryName(name);
        // Compared after the translation back to the unlocalized name, so the test holds in every
        // interface language.
        if (category == QLatin1String("All"))
            continue;
        QToolButton* chip = createFilterButton(category, name, Category);
        categoryButtons.push_back(chip);
        categoryGroup->addButton(chip);
    }
}

void QZYVQuickSearch::setShowCategoryFilters(bool show)
{
    // Stored only when it is a new choice: the popup made ahead of the first key applies the stored
    // one, and a write tells every listener of the settings (each canvas repaints at once).
    if (showQuickAddCategoryFilter() != show)
        quickAddSettings()->setValue(kShowCategoryKey, show);
    categoryGroup->setVisible(show);
    categorySeparator->setVisible(show);
    if (show) {
        categoryGroup->updateGeometry();
    } else {
        // Unchecking emits toggled and so takes each category out of the view's filter. Without it
        // the list would stay narrowed by chips that can no longer be seen.
        for (QToolButton* chip : categoryButtons)
            chip->setChecked(false);
    }
    // The size hint depends on whether categories are shown, so a visible popup is resized in
    // place with its top left corner kept. A hidden one needs no resize here.
    if (isVisible())
        setGeometry(QRect(geometry().topLeft(), sizeHint()));
}

void QZYVQuickSearch::updateFilterButtons(bool showTrustFilters)
{
    for (const TLQuickAddFilter flag : {Official, Verified, Community}) {
        QToolButton* chip = typeTrustButton(flag);
        if (!chip)
            continue;
        chip->setVisible(showTrustFilters);
        // The signal is not blocked here: the chip's handler removes the flag from the view, so a
        // hidden trust chip does not go on filtering.
        if (!showTrustFilters)
            chip->setChecked(false);
    }
    trustSeparator->setVisible(showTrustFilters);
    categorySeparator->setVisible(showTrustFilters && categoryFilterAction->isChecked());
}

// Makes the chips show the flags without filtering. Signals are blocked because each changed chip
// would otherwise update the view by itself, so every caller must also pass the flags to
// updateTypeTrustFilter().
void QZYVQuickSearch::checkTypeTrustChips(TLQuickAddFilters filters)
{
    for (auto& [flag, chip] : typeTrustButtons) {
        const QSignalBlocker blocker(chip);
        chip->setChecked(filters.testFlag(TLQuickAddFilter(flag)));
    }
}

// Unlike checkTypeTrustChips() this leaves the signals on, so each chip that was checked clears
// its own part of the view's filter.
void QZYVQuickSearch::uncheckAllChips()
{
    for (QToolButton* chip : categoryButtons)
        chip->setChecked(false);
    for (auto& [flag, chip] : typeTrustButtons)
        chip->setChecked(false);
}

void QZYVQuickSearch::setFilters(TLQuickAddFilters filters)
{
    // The Category flag means that the chosen categories are kept; without it they are cleared. It
    // is no type or trust flag and is masked out before the rest reaches the view.
    if (!filters.testFlag(Category))
        clearCategoryFilters();
    setTypeTrustFilter(filters);
}

void QZYVQuickSearch::setTypeTrustFilter(TLQuickAddFilters filters)
{
    filters &= ~TLQuickAddFilters(Category);
    checkTypeTrustChips(filters);
    resultsView->updateTypeTrustFilter(filters);
}

TLQuickAddFilters QZYVQuickSearch::typeTrustFilter() const
{
    return resultsView->typeTrustFilter();
}

void QZYVQuickSearch::clearCategoryFilters()
{
    for (QToolButton* chip : categoryButtons)
        chip->setChecked(false);
}

int QZYVQuickSearch::itemCategoryFilterCount(const QString& category) const
{
    return resultsView->proxyModel()->itemCategoryCount(category);
}

int QZYVQuickSearch::itemTypeTrustFilterCount(TLQuickAddFilter flag) const
{
    return resultsView->proxyModel()->itemTypeTrustCount(flag);
}

// Also changes the stored settings: unchecking the category action and sorting by name both write
// their choice.
void QZYVQuickSearch::restoreDefaultState()
{
    if (categoryFilterAction->isChecked())
        categoryFilterAction->setChecked(false);
    if (!alphabeticalSortAction->isChecked()) {
        alphabeticalSortAction->setChecked(true);
        sortByName();
    }
    uncheckAllChips();
    resultsView->updateTypeTrustFilter(NoFilters);
}

// Runs after each proxy update, when the new counts are known. The casts hold because all these
// chips come from createFilterButton(), which makes nothing but FilterChipButton objects.
void QZYVQuickSearch::onFilterChanged()
{
    TLTranslationComponentProxyModel* proxy = resultsView->proxyModel();
    for (auto& [flag, chip] : typeTrustButtons) {
        static_cast<ui::ext::FilterChipButton*>(chip)->setfilterCount(proxy->itemTypeTrustCount(TLQuickAddFilter(flag)));
        chip->updateGeometry();
        chip->update();
    }
    for (QToolButton* chip : categoryButtons) {
        static_cast<ui::ext::FilterChipButton*>(chip)->setfilterCount(
            proxy->itemCategoryCount(chip->objectName().mid(kCategoryChipPrefix.size())));
        chip->updateGeometry();
        chip->update();
    }
    // With no rows there is no item to describe, so the description is replaced here and does not
    // go on showing an earlier one.
    if (proxy->rowCount() == 0)
        updateDescriptionNoResults();
}

// --- sort ----------------------------------------------------------------------------------------------

void QZYVQuickSearch::sortByName()
{
    quickAddSettings()->setValue(kSortKey, kAlphabeticalSort);
    resultsView->sortAlphabetical();
    // Completes the text again so that the completion fits the new order. Popularity does the
    // same; sorting by relevance does not, as the completer's inline completion is off in that
    // mode.
    completer->complete(lineEdit->text());
}

void QZYVQuickSearch::sortPopularity()
{
    quickAddSettings()->setValue(kSortKey, kPopularitySort);
    resultsView->sortPopularity();
    completer->complete(lineEdit->text());
}

void QZYVQuickSearch::sortRelevance()
{
    quickAddSettings()->setValue(kSortKey, kRelevanceSort);
    resultsView->sortRelevance();
}

// --- model refresh ---------------------------------------------------------------------------------------

void QZYVQuickSearch::invalidateModel(TLTranslationComponentModel::ResetMode mode)
{
    using Model = TLTranslationComponentModel;
    // Merges requests so that the strongest survives. RebuildIndex wins over everything, and
    // UpdateIndex is not weakened by a later KeepIndex: UpdateIndex then KeepIndex stays
    // UpdateIndex, KeepIndex then UpdateIndex becomes UpdateIndex. Nothing is refreshed here, so
    // ten changes while the popup is hidden cost one refresh.
    if (!pendingReset)
        pendingReset = mode;
    else if (*pendingReset == Model::RebuildIndex || mode == Model::RebuildIndex)
        pendingReset = Model::RebuildIndex;
    else if (*pendingReset == Model::UpdateIndex && (mode == Model::KeepIndex || mode == Model::UpdateIndex))
        pendingReset = Model::UpdateIndex;
    else
        pendingReset = mode;
}

void QZYVQuickSearch::setModelInvalidationHandlers()
{
    using Model = TLTranslationComponentModel;
    QZYVTgNotifier* notifier = QZYVTgNotifier::instance();
    connect(notifier, &QZYVTgNotifier::transformersReloaded, this, [this] { invalidateModel(Model::RebuildIndex); });
    // A new workspace needs the index updated; any other rebuild of the embedded folder asks for
    // the full one.
    connect(notifier, &QZYVTgNotifier::rebuildEmbeddedFolder, this, [this](bool newWorkspace) {
        invalidateModel(newWorkspace ? Model::UpdateIndex : Model::RebuildIndex);
    });
    if (TLMainWindow* window = TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr) {
        connect(window, &TLMainWindow::superDocViewChanged, this, &QZYVQuickSearch::connectSuperView);
        // The signal above tells of later views, so the one that is open already is connected by
        // hand.
        connectSuperView(window->superView());
        // Edits inside a custom transformer just set a flag. The rebuild is asked for once, when
        // the user goes to another canvas, and not after every single operation.
        connect(window, &TLMainWindow::currentCanvasChanged, this, [this] {
            if (customTransformerChanged) {
                invalidateModel(Model::RebuildIndex);
                customTransformerChanged = false;
            }
        });
    }
    connect(notifier, &QZYVTgNotifier::zyvPelloxTransformerDownloaded, this,
            [this] { invalidateModel(Model::RebuildIndex); });
    connect(notifier, &QZYVTgNotifier::transformerDefinitionDeleted, this,
            [this] { invalidateModel(Model::UpdateIndex); });
    connect(notifier, &QZYVTgNotifier::transformerMetadataChanged, this,
            [this] { invalidateModel(Model::RebuildIndex); });
    connect(QZYVPackageManager::instance(), &QZYVPackageManager::packagesChanged, this,
            [this] { invalidateModel(Model::RebuildIndex); });
    connect(&ui::param::model::FormatUtil::instance(), &ui::param::model::FormatUtil::formatsUpdated, this,
            [this] { invalidateModel(Model::RebuildIndex); });
    // New aliases go straight to the model without a reset. Other dictionaries of the completer
    // are ignored.
    connect(completer, &QZYVCompleter::learningDictionaryChanged, this,
            [this](QZYVCompleter::LearningDictionary dictionary, const QHash<QString, QString>& aliases) {
                if (dictionary == QZYVCompleter::QuickAddSearch)
                    resultsView->model()->setLearningDictionary(aliases);
            });
}

void QZYVQuickSearch::connectSuperView(TLSuperDocView* view)
{
    if (!view || !view->GetDocument())
        return;
    auto* controller = dynamic_cast<DocumentController*>(view->GetDocument()->delegate());
    if (!controller)
        return;
    disconnect(controller, nullptr, this, nullptr);
    connect(controller, &DocumentController::operationEnded, view, [this, view](const TLSuperDocOperation* op) {
        if (!op || op->isNoOp())
            return;
        // Counts an operation just when the active document is a TLSubDoc, that is, when the edit
        // was made inside a custom transformer. Edits on the main canvas leave the flag alone, and
        // operations without effect were dropped above.
        if (dynamic_cast<TLSubDoc*>(view->activeDocument()))
            customTransformerChanged = true;
    });
}

// --- showing and hiding -------------------------------------------------------------------------------------

void QZYVQuickSearch::refreshContext()
{
    // The application, its window, view or document may each be absent, and every step then gives
    // null. The result is the same as on the main canvas: no context filter.
    TLSuperDoc* superDoc = TLApp::instance_ && TLApp::instance_->isDocumentReady() ? TLApp::instance_->activeDocument()
                                                                                   : nullptr;
    TLMainWindow* window = TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr;
    TLSuperDocView* view = window ? window->superView() : nullptr;
    TLDoc* active = view ? view->activeDocument() : nullptr;
    // The trust chips are shown while the server cache exists; without it they are hidden and
    // unchecked.
    updateFilterButtons(zyv::pellox_rest_api::Cache::instance_ != nullptr);
    // Inside a custom transformer the filter is switched on with that document's title; on the
    // main document it is off.
    if (!superDoc || !active || active == static_cast<TLDoc*>(superDoc->mainDocument()))
        resultsView->proxyModel()->setContextFilter(false, QString());
    else
        resultsView->proxyModel()->setContextFilter(true, active->title());
    refreshCategoryFilterButtons();
}

// Does the costly refresh ahead of a showing. The context is not read here, because the active
// canvas may change before the popup appears; filterStale leaves that part to showEvent(). With
// nothing pending and a built model it returns at once.
void QZYVQuickSearch::prepare()
{
    if (!resultsView->model()->isBuilt())
        pendingReset = TLTranslationComponentModel::RebuildIndex;
    if (!pendingReset)
        return;
    resultsView->refresh(*pendingReset);
    pendingReset.reset();
    filterStale = true;
}

void QZYVQuickSearch::showEvent(QShowEvent* event)
{
    // The list is built at its first showing (or first query), not with the first canvas; that build
    // reads the catalogue as it is then, which any rebuild recorded meanwhile asked for.
    if (!resultsView->model()->isBuilt())
        pendingReset = TLTranslationComponentModel::RebuildIndex;
    if (pendingReset) {
        {
            // The cursor object restores the pointer at the end of the block, so the wait cursor
            // covers the refresh and the context and nothing after them.
            QZYVScopedCursor wait(Qt::WaitCursor);
            resultsView->refresh(*pendingReset);
            refreshContext();
        }
        pendingReset.reset();
    } else if (filterStale) {
        QZYVScopedCursor wait(Qt::WaitCursor);
        refreshContext();
        filterStale = false;
    }
    lineEdit->clear();
    lineEdit->setFocus(Qt::ActiveWindowFocusReason);
    // pendingFilters counts for one showing. It is applied to the chips and, since those are set
    // silently, to the view as well; then it is reset, so the next showing starts from NoFilters
    // unless it is set again.
    if (!pendingFilters.testFlag(Category))
        clearCategoryFilters();
    checkTypeTrustChips(pendingFilters & ~TLQuickAddFilters(Category));
    resultsView->updateTypeTrustFilter(pendingFilters & ~TLQuickAddFilters(Category));
    pendingFilters = NoFilters;
    resultsView->resetSelection();
    if (!tabOrderSet)
        setTabOrder();
    QFrame::showEvent(event);
    if (statsRecorder)
        statsRecorder->dialogShown();
}

void QZYVQuickSearch::hideEvent(QHideEvent* event)
{
    saveWindowState();
    QFrame::hideEvent(event);
    // A running insertTimer means that the popup closes because an item was accepted, which is not
    // reported as a plain dismissal.
    if (statsRecorder && !insertTimer->isActive())
        statsRecorder->dialogHidden();
}

void QZYVQuickSearch::setTabOrder()
{
    tabOrderSet = true;
    QList<QWidget*> chain{lineEdit, settingsButton, typeTrustGroup, categoryGroup, resultsView};
    // Handle 1 is the one between the two panes; handle 0 exists in Qt but is not shown.
    if (splitter->count() > 1)
        chain << splitter->handle(1);
    chain << descriptionBrowser;
    // Links neighbours: seven widgets in the chain give six calls. The bound i + 1 keeps the last
    // pair inside the list.
    for (int i = 0; i + 1 < chain.size(); ++i)
        QWidget::setTabOrder(chain[i], chain[i + 1]);
}

void QZYVQuickSearch::accept()
{
    // Started before hide(), because hideEvent() looks at the timer.
    insertTimer->start();
    hide();
}

bool QZYVQuickSearch::eventFilter(QObject* watched, QEvent* event)
{
    if (QObject::eventFilter(watched, event))
        return true;
    if (event->type() == QEvent::FocusOut) {
        if (statsRecorder && watched == lineEdit) {
            QWidget* focus = QApplication::focusWidget();
            // Leaving the search field counts as browsing when the focus stays inside the popup
            // but goes neither to the list nor along with an insertion.
            if (focus && isAncestorOf(focus) && focus != resultsView && !insertTimer->isActive())
                statsRecorder->userBrowsing();
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Escape:
        key->accept();
        hide();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Returns false below, so the key still reaches the widget. Should it come through the
        // filter again, start() just restarts the single-shot timer and the item is inserted once.
        insertTimer->start();
        hide();
        return false;
    case Qt::Key_Up:
        // Up and Down treat the search field and the list as a ring: Up on the first row leads to
        // the field, and Up in the field leads on to the last row if the first is selected, else
        // one row up.
        if (resultsView->hasFocus() && resultsView->isFirstItemSelected()) {
            lineEdit->setFocus(Qt::ActiveWindowFocusReason);
            key->accept();
            return true;
        }
        if (lineEdit->hasFocus()) {
            // The focus must move before the key is sent on. The sent key passes this filter
            // again, and with the focus still in the field it would take the same branch without
            // end.
            resultsView->setFocus(Qt::ActiveWindowFocusReason);
            if (resultsView->isFirstItemSelected())
                resultsView->selectLastItem();
            else
                QCoreApplication::sendEvent(resultsView, key);
            key->accept();
            return true;
        }
        return false;
    case Qt::Key_Down:
        if (resultsView->hasFocus() && resultsView->isLastItemSelected()) {
            lineEdit->setFocus(Qt::ActiveWindowFocusReason);
            key->accept();
            return true;
        }
        if (lineEdit->hasFocus()) {
            resultsView->setFocus(Qt::ActiveWindowFocusReason);
            if (resultsView->isLastItemSelected())
                resultsView->selectFirstItem();
            else
                QCoreApplication::sendEvent(resultsView, key);
            key->accept();
            return true;
        }
        return false;
    default: break;
    }
    const QString text = key->text().trimmed();
    // Trimming empties the text of the space key, so space stays with the focused widget, as do
    // keys without text.
    if (text.isEmpty() || lineEdit->hasFocus())
        return false;
    // Shortcuts such as Ctrl+C carry a control character as their text; they are left to the
    // widget and not typed into the field.
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return false;
    lineEdit->setFocus(Qt::OtherFocusReason);
    // Moves the cursor to the end and drops the selection, so the character is appended and does
    // not replace a selected query.
    lineEdit->end(false);
    lineEdit->insert(text);
    // Accepted, so that the key does not travel on to the parents (and through this filter again).
    key->accept();
    return true;
}

QSize QZYVQuickSearch::sizeHint() const
{
    const QSize maximum = QZYVDialog::maximumZyvDialogSize(QPoint(0, 0), false);
    const QFontMetrics metrics(font());
    const int cw = metrics.averageCharWidth();
    const int lh = metrics.lineSpacing();
    int w = 0;
    int ch = 0;
    const bool categoryFilter = categoryFilterAction && categoryFilterAction->isChecked();
    if (categoryFilter) {
        // The width depends on the chips, which may not exist yet when the first size is asked
        // for, hence the cast to create them from a const method.
        if (categoryButtons.empty())
            const_cast<QZYVQuickSearch*>(this)->refreshCategoryFilterButtons();
        const int n = int(categoryButtons.size());
        if (n > 0) {
            int sum = 0;
            for (QToolButton* chip : categoryButtons)
                sum += chip->sizeHint().width() + 4;
            // Aims at about three rows of chips. Ten chips of 96 pixels plus 4 each give a sum of
            // 1000, so 0.8 * 100 + 333 = 413. The height below allows for three chip rows
            // accordingly.
            w = int(0.8 * (sum / n) + (sum / 3));
            ch = categoryButtons.back()->sizeHint().height();
        }
    } else {
        QToolButton* last = nullptr;
        for (const TLQuickAddFilter flag : {Transformer, Source, Destination, Official, Verified, Community}) {
            if (QToolButton* chip = typeTrustButton(flag)) {
                w += chip->sizeHint().width() + 4;
                last = chip;
            }
        }
        w += 26;
        ch = last ? last->sizeHint().height() : 0;
    }
    w += 16;
    // At least 80 average characters wide, but the maximum is applied last and wins on a small
    // screen.
    w = qMax(w, 80 * cw);
    w = qMin(w, maximum.width());
    // With a line spacing of 16, chips 24 high and a field 30 high this gives 256 + 24 + 30 + 96 =
    // 406, or 454 with categories shown.
    int h = 16 * lh + (categoryFilter ? 3 * ch : ch) + lineEdit->sizeHint().height() + 96;
    h = qMin(h, maximum.height());
    return QSize(w, h);
}

void QZYVQuickSearch::paintEvent(QPaintEvent* event)
{
    // The frame is painted first, so that the coloured bar, 3 pixels high, lies on top of it along
    // the upper edge.
    QFrame::paintEvent(event);
    static const QColor bar = QZYVThemeSettings::instance()->quickAddThemeColor().toQColor();
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(bar);
    painter.drawRoundedRect(QRectF(0, 0, width(), 3.0), 5, 5, Qt::RelativeSize);
}

// --- window state ---------------------------------------------------------------------------------------------

void QZYVQuickSearch::restoreWindowState()
{
    // The default has the same 4 to 6 proportion as the stretch factors set in the constructor.
    const QString stored = quickAddSettings()->value(quickAddSplitterKey(), QStringLiteral("120,180")).toString();
    QList<int> sizes;
    for (const QString& part : stored.split(QLatin1Char(','), Qt::KeepEmptyParts)) {
        bool ok = false;
        const int size = part.toInt(&ok, 10);
        // A bad or negative part becomes 0 and is not skipped, so the other number keeps its pane:
        // "x,200" gives 0 and 200.
        sizes.append(ok && size >= 0 ? size : 0);
    }
    splitter->setSizes(sizes);
    const TLQuickAddFilters trust = TLQuickAddFilters::fromInt(quickAddTrustFilter());
    checkTypeTrustChips(trust);
    resultsView->updateTypeTrustFilter(trust);
}

void QZYVQuickSearch::saveWindowState()
{
    QStringList sizes;
    for (const int size : splitter->sizes())
        sizes << QString::number(size);
    quickAddSettings()->setValue(quickAddSplitterKey(), sizes.join(QLatin1Char(',')));
    // Masked in the same way as on reading, so type flags chosen in this session are not carried
    // into the next one.
    quickAddSettings()->setValue(kTrustFilterKey, resultsView->typeTrustFilter().toInt() & TrustLevel);
}

// --- statistics ---------------------------------------------------------------------------------------------

void QZYVQuickSearch::setupStatsRecorder()
{
    // Both the constructor and the settings signal can lead here; a second call would double the
    // connections and the timer.
    if (statsRecorder)
        return;
    statsRecorder = new TLQuickAddStatsRecorder(this);
    connect(resultsView->proxyModel(), &TLTranslationComponentProxyModel::proxyUpdateCompleted, this,
            &QZYVQuickSearch::recordSearchPhrase);
    phraseTimer = new QTimer(this);
    phraseTimer->setSingleShot(true);
    phraseTimer->setInterval(isTestEnvironment() ? 2000 : 5000);
    // Each change of the text restarts the timer, so it fires after a pause in typing of 5
    // seconds, or 2 in a test environment. The handler then checks that the field still has the
    // focus and that no insertion is under way.
    connect(lineEdit, &QLineEdit::textChanged, phraseTimer, qOverload<>(&QTimer::start));
    connect(phraseTimer, &QTimer::timeout, this, [this] {
        if (statsRecorder && lineEdit->hasFocus() && !insertTimer->isActive())
            statsRecorder->userScanning();
    });
}

void QZYVQuickSearch::shutdownStatsRecorder()
{
    // The proxy outlives the recorder, so this connection has to be cut by hand; switching
    // recording on again would otherwise record every phrase twice. The timer's connections go
    // with the timer.
    disconnect(resultsView->proxyModel(), &TLTranslationComponentProxyModel::proxyUpdateCompleted, this,
               &QZYVQuickSearch::recordSearchPhrase);
    if (statsRecorder) {
        statsRecorder->deleteLater();
        // Cleared at once, since deleteLater() deletes later: the tests for a null recorder
        // elsewhere work immediately, and setupStatsRecorder() can make a new one.
        statsRecorder = nullptr;
    }
    if (phraseTimer) {
        phraseTimer->deleteLater();
        phraseTimer = nullptr;
    }
}

// Connected to the end of a proxy update and not to typing, so the row count that is recorded
// belongs to the filtered list. The invalid index stands for the root, so the count covers the
// whole list.
void QZYVQuickSearch::recordSearchPhrase()
{
    if (!statsRecorder)
        return;
    TLTranslationComponentProxyModel* proxy = resultsView->proxyModel();
    statsRecorder->recordSearchPhrase(lineEdit->text(), proxy->flattenedRowCount(QModelIndex()), proxy->sortMode(),
                                      resultsView->typeTrustFilter(), resultsView->acceptedCategories());
}

#include "moc_qzyvquicksearch.cpp"
