/*
 * Drives the quick-add popup through its public methods and simulated keys, then reads back focus,
 * selection, filter buttons, pane text and opened links. Stored sort and trust settings have to be
 * written before a popup is constructed, because the tests read their effect straight after
 * construction. Model resets and pending filters are only recorded on the popup and take effect
 * later, at a showing or, for resets, also at a preparing. Settings, interaction records, opened
 * links and the stats switch are shared by the whole process, so init() or the test itself brings
 * them to a known state first.
 */
#include "zyvtest.h"

#include "componentindex/tlquickaddresultsview.h"
#include "componentindex/tltranslationcomponentproxymodel.h"
#include "gallery/qzyvquicksearch.h"
#include "uicore/settingsmanager.h"
#include "uicore/settingsnotifier.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvopenurl.h"

#include <QAction>
#include <QLineEdit>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>

namespace {

using ResetMode = TLTranslationComponentModel::ResetMode;

// A popup that is an ordinary window (no popup grab) and is shown and active.
std::unique_ptr<QZYVQuickSearch> shownQuickSearch()
{
    // Set before the popup is constructed, so the constructor already sees it. Nothing in this
    // class sets it back, so it also holds for tests that run later in the process.
    ui::core::SettingsManager::setInternalVornixDeveloperModeParam(QStringLiteral("QuickAddExplicitWindowClose"),
                                                                   QStringLiteral("true"));
    auto popup = std::make_unique<QZYVQuickSearch>(nullptr);
    popup->show();
    popup->activateWindow();
    return popup;
}

// Sends one key press and release per character to the field, so the popup reacts to each prefix
// of the text as it would to a user. The text is added to what the field already holds; it does
// not replace it.
void typeIntoSearch(QZYVQuickSearch& popup, const QString& text)
{
    popup.searchField()->setFocus();
    QTest::keyClicks(popup.searchField(), text);
}

} // namespace

// The quick-add popup: filters, keys, sort restore, model rebuild requests, the no-results text and
// the links of its pane.
class TestQuickSearch : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so the counts
    // of records and opened links checked below start from zero every time.
    void init()
    {
        QZYVInteraction::clear();
        QZYVClearOpenedUrls();
        // Relevance order (no inline completion) unless a test stores another.
        ui::core::SettingsManager::instance()->remove(QStringLiteral("Quick Add Sort Behaviour"));
    }

    void resetRequestsMerge_data()
    {
        // Modes travel through the table as plain ints and are cast back to ResetMode in the test.
        // The rows fix the merging rule: 1 beats 2, and 2 beats 0, in whichever order they arrive.
        // It is not the larger number that wins: {0, 2, 1, 0} goes 0, 2, 1 and stays at 1.
        QTest::addColumn<QList<int>>("requests");
        QTest::addColumn<int>("pending");
        QTest::newRow("one keep") << QList<int>{0} << 0;
        QTest::newRow("update then rebuild") << QList<int>{2, 1} << 1;
        QTest::newRow("rebuild then update") << QList<int>{1, 2} << 1;
        QTest::newRow("two updates") << QList<int>{2, 2} << 2;
        QTest::newRow("update then keep") << QList<int>{2, 0} << 2;
        QTest::newRow("keep then update") << QList<int>{0, 2} << 2;
        QTest::newRow("keep, update, rebuild, keep") << QList<int>{0, 2, 1, 0} << 1;
    }

    void resetRequestsMerge()
    {
        QFETCH(QList<int>, requests);
        QFETCH(int, pending);
        QZYVQuickSearch popup(nullptr);
        // A new popup has no request at all, which differs from having a recorded request of mode
        // 0.
        QVERIFY(!popup.pendingModelReset());
        for (const int mode : requests)
            popup.invalidateModel(ResetMode(mode));
        // Reading through the pointer-like result needs a recorded request; every row makes at
        // least one, so it is set here.
        QCOMPARE(int(*popup.pendingModelReset()), pending);
        // The next showing runs it once and forgets it.
        popup.show();
        QVERIFY(!popup.pendingModelReset());
    }

    // Set up ahead of the first key (the editor does it at idle after its canvas's first frame): the
    // showing then builds nothing again; a rebuild recorded later waits for the next preparing or showing.
    void preparedListIsNotBuiltAgainAtTheShowing()
    {
        QZYVQuickSearch popup(nullptr);
        // The list model exists as soon as the popup does but stays unbuilt until it is needed,
        // which keeps construction cheap.
        TLTranslationComponentModel* list = popup.results()->model();
        QVERIFY(!list->isBuilt());
        popup.prepare();
        QVERIFY(list->isBuilt());
        QVERIFY(list->rowCount() > 0);
        QVERIFY(!popup.pendingModelReset());
        QVERIFY(popup.isFilterStale()); // the context is read when it shows

        // Attached after prepare(), so the build done there is not counted and any reset seen from
        // here on comes from the showing or from a later request.
        QSignalSpy resets(list, &QAbstractItemModel::modelReset);
        popup.show();
        QCOMPARE(resets.count(), 0);
        QVERIFY(!popup.isFilterStale());
        typeIntoSearch(popup, QStringLiteral("creator"));
        // Retries with the event loop running, so it passes whether the filter is applied at once
        // or a little later.
        QTRY_VERIFY(popup.results()->proxyModel()->rowCount() > 0);
        popup.hide();

        // Recorded while the popup is hidden. The spy still stands at 0, so the single reset
        // counted next is the one this request causes, and the second prepare() has to leave the
        // count at 1.
        popup.invalidateModel(ResetMode::RebuildIndex);
        popup.prepare();
        QCOMPARE(resets.count(), 1);
        QVERIFY(!popup.pendingModelReset());
        popup.prepare(); // nothing recorded: nothing done
        QCOMPARE(resets.count(), 1);
    }

    void sortRestore_data()
    {
        // A QVariant column lets a row say "nothing stored" with an invalid value, which no string
        // could express.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("relevance");
        QTest::newRow("absent") << QVariant() << true;
        QTest::newRow("relevance") << QVariant(QStringLiteral("ZYV_RELEVANCE_SORT")) << true;
        QTest::newRow("alphabetical") << QVariant(QStringLiteral("ZYV_ALPHABETICAL_SORT")) << false;
        // Only an absent setting or the stored relevance value opens in relevance order.
        // Popularity is a known value but is not restored, and an unknown string ends up
        // alphabetical as well, not at the default used when nothing is stored.
        QTest::newRow("popularity reopens alphabetical") << QVariant(QStringLiteral("ZYV_POPULARITY_SORT")) << false;
        QTest::newRow("garbage") << QVariant(QStringLiteral("ZYV_SHUFFLE")) << false;
    }

    void sortRestore()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, relevance);
        auto* settings = ui::core::SettingsManager::instance();
        // An invalid QVariant means the key must not exist at all, so it is removed; storing an
        // empty value would test a different case.
        if (stored.isValid())
            settings->setValue(QStringLiteral("Quick Add Sort Behaviour"), stored);
        else
            settings->remove(QStringLiteral("Quick Add Sort Behaviour"));
        QZYVQuickSearch popup(nullptr);
        QCOMPARE(popup.results()->relevanceSortActive(), relevance);
        // The view's flag and the proxy's sort mode are two places that tell the order, and they
        // have to agree.
        QCOMPARE(popup.results()->proxyModel()->sortMode(),
                 relevance ? TLTranslationComponentProxyModel::Relevance : TLTranslationComponentProxyModel::Alphabetical);
        // Opening does not write the setting back.
        QCOMPARE(settings->value(QStringLiteral("Quick Add Sort Behaviour")), stored);
    }

    // A string that cannot be read as a filter must not leave the popup with no filter or a
    // partial one: it falls back to Official and Verified together.
    void garbageTrustFilterGivesDefault()
    {
        ui::core::SettingsManager::instance()->setValue(QStringLiteral("Quick Add Trust Filter"), QStringLiteral("lots"));
        QZYVQuickSearch popup(nullptr);
        QCOMPARE(popup.typeTrustFilter(), TLQuickAddFilters(Official) | Verified);
        // init() only clears the sort setting, so this test removes its own key to keep it from
        // reaching the popups of later tests.
        ui::core::SettingsManager::instance()->remove(QStringLiteral("Quick Add Trust Filter"));
    }

    void pendingFiltersApplyAtShowing()
    {
        QZYVQuickSearch popup(nullptr);
        // Recorded before the showing, which moves it into the active filter. The comparison after
        // show() is exact, so the pending set replaces the earlier filter and is not merged with
        // it. The buttons follow the new set, and the field goes back to NoFilters so that the
        // next showing does not apply it again.
        popup.pendingFilters = TLQuickAddFilters(Source) | Official;
        popup.show();
        QCOMPARE(popup.typeTrustFilter(), TLQuickAddFilters(Source) | Official);
        QVERIFY(popup.typeTrustButton(Source)->isChecked());
        QVERIFY(!popup.typeTrustButton(Transformer)->isChecked());
        QCOMPARE(popup.pendingFilters, TLQuickAddFilters(NoFilters));
    }

    // Every row starts with "csv" typed and one result selected, then sends one key. The columns
    // give the widget that gets the key and the expected focus, selection and search text.
    void keys_data()
    {
        QTest::addColumn<QString>("focusOn");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selectBefore");
        QTest::addColumn<QString>("focusAfter");
        QTest::addColumn<QString>("selectedAfter");
        QTest::addColumn<QString>("searchAfter");
        QTest::newRow("letter in results goes to the search") << "results" << int(Qt::Key_B) << "b" << "first"
                                                              << "search" << "first" << "csvb";
        // Unlike a letter, Backspace pressed in the results is not passed on to the search field,
        // so "csv" must not shrink to "cs".
        QTest::newRow("backspace in results stays") << "results" << int(Qt::Key_Backspace) << "\b" << "first"
                                                    << "results" << "first" << "csv";
        QTest::newRow("up from the search on the first wraps") << "search" << int(Qt::Key_Up) << "" << "first"
                                                               << "results" << "last" << "csv";
        QTest::newRow("down from the search on the last wraps") << "search" << int(Qt::Key_Down) << "" << "last"
                                                                << "results" << "first" << "csv";
        QTest::newRow("down from the search steps") << "search" << int(Qt::Key_Down) << "" << "first" << "results"
                                                    << "second" << "csv";
        // At the ends of the list the same key acts differently by focus. Up on the first result
        // wraps to the last when pressed in the search field, but pressed in the results it hands
        // focus back to the field and leaves the selection alone.
        QTest::newRow("up on the first result returns") << "results" << int(Qt::Key_Up) << "" << "first"
                                                        << "search" << "first" << "csv";
        QTest::newRow("down on the last result returns") << "results" << int(Qt::Key_Down) << "" << "last"
                                                         << "search" << "last" << "csv";
    }

    void keys()
    {
        QFETCH(QString, focusOn);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(QString, selectBefore);
        QFETCH(QString, focusAfter);
        QFETCH(QString, selectedAfter);
        QFETCH(QString, searchAfter);
        auto popup = shownQuickSearch();
        // Key handling and hasFocus() depend on the window being active, and activation is
        // asynchronous, so the test has to wait for it.
        QVERIFY(QTest::qWaitForWindowActive(popup.get()));
        TLQuickAddResultsView* results = popup->results();
        typeIntoSearch(*popup, QStringLiteral("csv"));
        // With fewer than two results, first and last would be the same row and the wrapping rows
        // would prove nothing.
        QVERIFY(results->proxyModel()->rowCount() >= 2);
        if (selectBefore == QLatin1String("last"))
            results->selectLastItem();
        else
            results->selectFirstItem();
        QWidget* target = focusOn == QLatin1String("results") ? static_cast<QWidget*>(results) : popup->searchField();
        target->setFocus();
        QVERIFY(target->hasFocus());
        // Qt Test derives the event's text from the key: Key_B without modifiers gives a lowercase
        // b, which turns "csv" into "csvb".
        QTest::keyClick(target, Qt::Key(key), Qt::NoModifier);
        Q_UNUSED(text);
        QWidget* expectedFocus =
            focusAfter == QLatin1String("results") ? static_cast<QWidget*>(results) : popup->searchField();
        QVERIFY(expectedFocus->hasFocus());
        // Positions after the key: a redirected letter filters the list again.
        const QModelIndex first = results->firstItemIndex();
        const QModelIndex last = results->lastItemIndex();
        const QModelIndex current = results->currentIndex();
        if (selectedAfter == QLatin1String("first"))
            QCOMPARE(current, first);
        else if (selectedAfter == QLatin1String("last"))
            QCOMPARE(current, last);
        else
            QCOMPARE(current, results->indexBelow(first));
        // Only the start of the text is compared, so characters after the expected part are
        // accepted. A lost character still fails: "cs" is not "csv".
        QCOMPARE(popup->searchField()->text().left(searchAfter.size()), searchAfter);
        QCOMPARE(popup->searchField()->text().size() >= searchAfter.size(), true);
        // Closes the gap left by the prefix check: when "csv" is expected, a stray b after it
        // would pass above but fails here.
        QCOMPARE(popup->searchField()->text().startsWith(QLatin1String("csvb")), searchAfter == QLatin1String("csvb"));
    }

    void escapeHidesWithoutInserting()
    {
        auto popup = shownQuickSearch();
        QVERIFY(QTest::qWaitForWindowActive(popup.get()));
        typeIntoSearch(*popup, QStringLiteral("creator"));
        QTest::keyClick(popup->searchField(), Qt::Key_Escape);
        QVERIFY(!popup->isVisible());
        // Hiding is also what follows an insertion, so visibility alone would not show that Escape
        // dropped the highlighted result.
        QVERIFY(!popup->isInsertPending());
    }

    void noResultsOffersClearFilters()
    {
        auto popup = shownQuickSearch();
        QVERIFY(QTest::qWaitForWindowActive(popup.get()));
        // At least one filter has to be on, because the pane offers the clearing link only in that
        // case.
        popup->typeTrustButton(Source)->setChecked(true);
        typeIntoSearch(*popup, QStringLiteral("zzqqxx"));
        QCOMPARE(popup->results()->proxyModel()->rowCount(), 0);
        const QString pane = popup->description()->toHtml();
        QVERIFY(pane.contains(QLatin1String("No Matching Results")));
        QVERIFY(pane.contains(QLatin1String("Clear All Filters")));
        // The link target has no scheme; linkClicked() treats this exact text as a command to the
        // popup and not as an address to open.
        popup->linkClicked(QUrl(QStringLiteral("ZYV_CLEAR_FILTERS")));
        for (const TLQuickAddFilter flag : {Transformer, Source, Destination, Official, Verified, Community})
            QVERIFY(!popup->typeTrustButton(flag)->isChecked());
        // The buttons and the combined filter value are checked separately, since both have to be
        // cleared together. The search text stays, so the same search can run again unfiltered.
        QCOMPARE(popup->typeTrustFilter(), TLQuickAddFilters(NoFilters));
        QCOMPARE(popup->searchField()->text(), QStringLiteral("zzqqxx"));
    }

    void noResultsTextIsEscaped_data()
    {
        QTest::addColumn<bool>("filters");
        QTest::newRow("without filters") << false;
        QTest::newRow("with filters") << true;
    }

    void noResultsTextIsEscaped()
    {
        QFETCH(bool, filters);
        // The builder is static and needs no popup. The sample text is itself a link, so if it
        // went into the page as markup the user would see something clickable made from typed
        // text.
        const QString html =
            QZYVQuickSearch::noResultsHtml(QStringLiteral("<a href=\"zyv://upgrade?package=x\">y</a>"), filters);
        QVERIFY(!html.contains(QLatin1String("<a href=\"zyv")));
        QVERIFY(html.contains(QLatin1String("&lt;a href=&quot;zyv://upgrade")));
        // The page carries the clearing link exactly when filters are active; escaping has to hold
        // in both forms.
        QCOMPARE(html.contains(QLatin1String("ZYV_CLEAR_FILTERS")), filters);
    }

    // Only web and mail links leave the popup. Local files, scripts and other registered schemes
    // are dropped without opening anything.
    void externalLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opened");
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("custom handler") << "ssh://host" << false;
        QTest::newRow("https") << "https://example.org/help" << true;
        QTest::newRow("mailto") << "mailto:help@example.org" << true;
    }

    void externalLinks()
    {
        QFETCH(QString, link);
        QFETCH(bool, opened);
        QZYVQuickSearch popup(nullptr);
        popup.linkClicked(QUrl(link));
        QCOMPARE(QZYVOpenedUrls().size(), opened ? 1 : 0);
        // Neither an opened nor a dropped link may raise a question; questions are for the package
        // links tested below.
        QVERIFY(QZYVInteraction::records().isEmpty());
    }

    // Our package links ask first (No by default); a "No" changes nothing. Links that are not ours do not
    // even ask.
    void packageLinksAsk_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("asks");
        QTest::newRow("upgrade") << "zyv://upgrade?package=acme.tools" << true;
        QTest::newRow("removal") << "zyv://remove-package?package=acme.tools" << true;
        // The package name is checked before the user is asked. A name with a slash or with
        // climbing parts is refused outright, even though scheme and action are the same as in the
        // accepted rows.
        QTest::newRow("climbing package name") << "zyv://remove-package?package=../../home" << false;
        QTest::newRow("slash in package name") << "zyv://upgrade?package=a/b" << false;
    }

    void packageLinksAsk()
    {
        QFETCH(QString, link);
        QFETCH(bool, asks);
        QZYVQuickSearch popup(nullptr);
        // Scripted before the click, because the question is answered while linkClicked() is still
        // running.
        QZYVInteraction::pushAnswer(QStringLiteral("package"), QStringLiteral("No"));
        popup.linkClicked(QUrl(link));
        const QList<QZYVInteractionRecord> records = QZYVInteraction::records();
        QCOMPARE(records.size(), asks ? 1 : 0);
        if (asks) {
            QCOMPARE(records.first().buttons, (QStringList{"Yes", "No"}));
            QCOMPARE(records.first().defaultAnswer, QStringLiteral("No"));
            QCOMPARE(records.first().answer, QStringLiteral("No"));
        }
    }

    void categoryFilterOffUnchecksChips()
    {
        QZYVQuickSearch popup(nullptr);
        // The chips belong to the category filter, so it is switched on and the popup shown before
        // they are used; the check for a non-empty list also guards the front() call after it.
        popup.categoryFilterMenuAction()->setChecked(true);
        popup.show();
        QVERIFY(!popup.categoryFilterButtons().empty());
        QToolButton* chip = popup.categoryFilterButtons().front();
        chip->setChecked(true);
        QVERIFY(!popup.results()->acceptedCategories().isEmpty());
        // Turning the filter off has to uncheck its chips and empty the accepted categories too,
        // otherwise the list would stay narrowed by chips the user had switched off.
        popup.categoryFilterMenuAction()->setChecked(false);
        QVERIFY(!chip->isChecked());
        QVERIFY(popup.results()->acceptedCategories().isEmpty());
        QVERIFY(!ui::core::SettingsManager::instance()->value(QStringLiteral("Show Quick Add Category Filter")).toBool());
    }

    // Recording follows the settings' test-environment switch after construction: on makes one
    // recorder (a second "on" keeps it), off removes it, and typing then records nothing.
    void statsRecorderFollowsTestEnvironmentSwitch()
    {
        ui::core::SettingsNotifier* notifier = ui::core::SettingsNotifier::instance();
        // The notifier is shared, so the switch is forced off before the popup exists; the
        // recorder seen later can then only come from the change made while the popup is open.
        notifier->setTestEnvStatsRecordingEnabled(false);
        auto popup = shownQuickSearch();
        QVERIFY(!popup->usageRecorder());
        notifier->setTestEnvStatsRecordingEnabled(true);
        // Kept for an identity check: the second "on" must give this same pointer. It is not used
        // after the switch goes off, when the popup no longer has a recorder.
        TLQuickAddStatsRecorder* recorder = popup->usageRecorder();
        QVERIFY(recorder);
        notifier->setTestEnvStatsRecordingEnabled(true);
        QCOMPARE(popup->usageRecorder(), recorder);
        notifier->setTestEnvStatsRecordingEnabled(false);
        QVERIFY(!popup->usageRecorder());
        typeIntoSearch(*popup, QStringLiteral("creator"));
        QVERIFY(!popup->usageRecorder());
    }
};

// The moc output is included after this because the Q_OBJECT class is declared in a .cpp file.
ZYV_TEST_MAIN(TestQuickSearch)
#include "tst_quicksearch.moc"
