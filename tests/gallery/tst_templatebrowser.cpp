/*
 * Opens the examples browser on a small catalogue written by the fixture and checks it through its
 * widgets, the stored settings and the recorded telemetry. init() installs a manual clock, starts
 * telemetry and writes the catalogue, all before a test builds its browser, since the browser
 * picks its first example during construction. Typing only starts waits; tests move the clock
 * forward to let the filter and the search report happen. Expansion states and window size pass
 * from one browser to the next through settings.
 */
#include "zyvtest.h"

#include "templatebrowserfixture.h"

#include "editors/qzyvdocumentpropertiestabwidget.h"
#include "gallery/tltemplatebrowser.h"
#include "gallery/tltemplatebrowserfilterproxymodel.h"
#include "gallery/tltemplatebrowsertreemodel.h"
#include "telemetry/telemetrysink.h"
#include "uicore/pelloxurl.h"
#include "uicore/settingsmanager.h"
#include "uicore/timedconnect.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvlineedit.h"
#include "widgets/qzyvpushbutton.h"
#include "widgets/qzyvrichedit.h"

#include <QSettings>
#include <QStackedWidget>
#include <QTextBrowser>

using templatebrowserfixture::Example;
using zyv::internal::_v0::telemetry::TelemetryRecord;
using zyv::internal::_v0::telemetry::TelemetrySink;
using Component = zyv::internal::_v0::telemetry::ActionContextComponent;

namespace {

// Returns copies in the order recorded, limited to the browser's own span, so an event of the same
// name from elsewhere is not counted. The records pile up until cleared, so later checks in a test
// count the earlier events too.
QList<TelemetryRecord> browserEvents(const QString& event)
{
    QList<TelemetryRecord> found;
    for (const TelemetryRecord& record : TelemetrySink::instance().recordedEvents())
        if (record.span == QLatin1String("examples") && record.event == event)
            found.append(record);
    return found;
}

QStringList storedExpansion()
{
    // The caller owns the returned settings object. A fresh one is opened for each call, so the
    // result is what was stored and not a value held by a browser.
    std::unique_ptr<QSettings> settings(ui::core::SettingsManager::getTrellanSettings(nullptr));
    settings->beginGroup(TLTemplateBrowser::kSettingsGroup);
    return settings->value(QStringLiteral("TemplateBrowserExpandedItems")).toStringList();
}

// Searches top-level rows only and returns an invalid index when no group has that name. The index
// belongs to the tree's current model, so it should be fetched again after the filter changes.
QModelIndex group(const TLTemplateBrowser& browser, const QString& name)
{
    const QAbstractItemModel* model = browser.tree()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, 0).data().toString() == name)
            return model->index(row, 0);
    return QModelIndex();
}

} // namespace

// The Examples Gallery offscreen, with a hand-driven clock for its two waits: filtering, the message
// pages, Choose and what it returns, group states kept between openings, links and telemetry.
class TestTemplateBrowser : public QObject
{
    Q_OBJECT

    ui::core::TimedConnectClock clock_;

private slots:
    void init()
    {
        QZYVInteraction::clear();
        // Has to come before any browser is built, so that the waits it starts use this clock and
        // no test depends on real time.
        ui::core::TimedConnectClock::install(&clock_);
        TelemetrySink::instance().startTelemetrySession();
        // Starting a session may record events of its own; clearing afterwards lets the tests
        // count from zero.
        TelemetrySink::instance().clearRecordedEvents();
        // The number is the trust level and decides the group: 5 goes to Featured Examples, 3 to
        // Verified and 1 to Community. Four examples therefore give three top-level groups.
        templatebrowserfixture::writeExamples({{"Road Cleaner", 5, "Cleans roads"},
                                               {"Road Splitter 10", 3, "Splits roads"},
                                               {"Road Splitter 2", 3, "Splits roads in two"},
                                               {"Park Tagger", 1, "Tags parks"}});
    }
    // The clock is a member of this object, so it is taken out after every test, including a
    // failed one, and no global pointer to it is left behind.
    void cleanup() { ui::core::TimedConnectClock::install(nullptr); }

    // Two words typed in a burst: the tree keeps the examples holding both, the first of them is shown,
    // and one "searched" event with the text as typed follows a second after the last key.
    void twoWordFilter()
    {
        TLTemplateBrowser browser(Component::FileExamples);
        QCOMPARE(browser.selection().name, QStringLiteral("Road Cleaner"));
        // "Split" matches both splitters, but "two" occurs only in the description of Road
        // Splitter 2, so a match may be spread over name and description. The clock stands still
        // while typing, so all the keys fall at the same moment.
        QTest::keyClicks(browser.filterField(), QStringLiteral("Split two"));
        clock_.advance(250);
        // Counts top-level groups, not examples: only Verified still has a matching child.
        QCOMPARE(browser.filterProxy()->rowCount(), 1);
        // Page 1 of the pane shows an example, page 0 a message.
        QCOMPARE(browser.pane()->currentIndex(), 1);
        QCOMPARE(browser.selection().name, QStringLiteral("Road Splitter 2"));
        QVERIFY(browser.chooseButton()->isEnabled());
        // 250 + 749 = 999 ms since the last key, one short of the report's delay. The next step
        // reaches 1000 ms and the event has to appear exactly there.
        clock_.advance(749);
        QVERIFY(browserEvents(QStringLiteral("searched")).isEmpty());
        clock_.advance(1);
        const QList<TelemetryRecord> searched = browserEvents(QStringLiteral("searched"));
        QCOMPARE(searched.size(), 1);
        QCOMPARE(searched[0].attributes.value(QStringLiteral("query")).toString(), QStringLiteral("Split two"));

        // Cleared: everything again, and a search with an empty query.
        browser.filterField()->clear();
        // One step of 1000 ms covers both waits, the 250 ms of the filter and the full second of
        // the report.
        clock_.advance(1000);
        QCOMPARE(browser.filterProxy()->rowCount(), 3);
        QCOMPARE(browserEvents(QStringLiteral("searched")).size(), 2);
        QCOMPARE(browserEvents(QStringLiteral("searched"))[1].attributes.value(QStringLiteral("query")).toString(),
                 QString());
    }

    // Nothing matches: the page says so with the typed text shown as text; the example seen before left
    // the view, so Choose has nothing to act on.
    void noMatchingResults()
    {
        TLTemplateBrowser browser(Component::FileExamples);
        QTest::keyClicks(browser.filterField(), QStringLiteral("<b>zz</b>"));
        clock_.advance(250);
        QCOMPARE(browser.pane()->currentIndex(), 0);
        const QString page = browser.messagePage()->toPlainText();
        QVERIFY2(page.contains(QStringLiteral("No Matching Results")), qPrintable(page));
        // The plain text still shows the tags, which is only possible if they were escaped. Had
        // they been read as markup, only zz would be left between the quotes.
        QVERIFY2(page.contains(QStringLiteral("We could not find a match for '<b>zz</b>'")), qPrintable(page));
        QVERIFY(!browser.lastSelectedIndex().isValid());
        QVERIFY(!browser.chooseButton()->isEnabled());
        QCOMPARE(browser.selection().name, QString());
    }

    // The remembered example is forgotten as soon as its row leaves the view, before the filter's wait.
    void rememberedExampleFollowsTheView()
    {
        TLTemplateBrowser browser(Component::FileExamples);
        QVERIFY(browser.selectExample(QStringLiteral("Park Tagger")));
        QCOMPARE(browser.selection().name, QStringLiteral("Park Tagger"));
        // Goes straight to the proxy, past the text field and its wait. Neither the name nor the
        // description of Park Tagger contains "road", so its row disappears at once while the
        // clock has not moved.
        browser.filterProxy()->setCompletionText(QStringLiteral("road"));
        QVERIFY(!browser.lastSelectedIndex().isValid());
        QCOMPARE(browser.selection().name, QString());
        clock_.advance(250);
        // Applying the filter chooses a new example from the rows that are left, which is why
        // Choose works again.
        browser.applyFilter();
        QVERIFY(browser.lastSelectedIndex().isValid());
        QVERIFY(browser.chooseButton()->isEnabled());
    }

    void emptyCatalogue()
    {
        // Replaces the catalogue written by init(), before the browser reads it.
        templatebrowserfixture::writeExamples({});
        TLTemplateBrowser browser(Component::FileExamples);
        QCOMPARE(browser.pane()->currentIndex(), 0);
        const QString page = browser.messagePage()->toPlainText();
        QVERIFY2(page.contains(QStringLiteral("No Examples Available")), qPrintable(page));
        QVERIFY(browser.messagePage()->toHtml().contains(ui::core::getPelloxUrl()));
        QVERIFY(!browser.chooseButton()->isEnabled());
        // Even a scripted "Choose" gives no template when there is nothing to choose; the caller
        // gets nullopt and not an empty template.
        QZYVInteraction::pushAnswer(QStringLiteral("Examples Gallery"), QStringLiteral("Choose"));
        QCOMPARE(TLTemplateBrowser::getTemplate(Component::FileExamples, nullptr), std::nullopt);
    }

    // A group click opens or closes the group and leaves the example chosen; Choose returns the example.
    // Double-clicking a group does not accept; double-clicking an example does.
    void choosing()
    {
        TLTemplateBrowser browser(Component::StartView);
        QVERIFY(browser.selectExample(QStringLiteral("Road Splitter 10")));
        const QModelIndex verified = group(browser, QStringLiteral("Verified"));
        browser.tree()->setCurrentIndex(verified);
        // The browser is not shown, so the signal is emitted by hand instead of clicking at a
        // position. The current row is now a group, yet the remembered example has to survive.
        Q_EMIT browser.tree()->clicked(verified);
        QVERIFY(browser.tree()->isExpanded(verified));
        Q_EMIT browser.tree()->doubleClicked(verified);
        // A new dialog's result is already Rejected, so this shows that the double click did not
        // accept it.
        QCOMPARE(browser.result(), int(QDialog::Rejected));
        browser.chooseButton()->click();
        QCOMPARE(browser.result(), int(QDialog::Accepted));
        QCOMPARE(browser.selection().name, QStringLiteral("Road Splitter 10"));

        TLTemplateBrowser second(Component::StartView);
        // Community holds a single example, so its row 0 is Park Tagger. If the group were not
        // found, the invalid parent would stand for the root and this would pick the first group
        // instead.
        const QModelIndex park = second.tree()->model()->index(0, 0, group(second, QStringLiteral("Community")));
        second.tree()->setCurrentIndex(park);
        Q_EMIT second.tree()->doubleClicked(park);
        QCOMPARE(second.result(), int(QDialog::Accepted));
        QCOMPARE(second.selection().name, QStringLiteral("Park Tagger"));

        // Through the script, as the running program is answered.
        QZYVScriptedAnswer reply;
        reply.match = QStringLiteral("Examples Gallery");
        // The script names the example to select before the answer is applied, so the static call
        // can be tested without touching the dialog's widgets.
        reply.values = {{QStringLiteral("example"), QStringLiteral("Park Tagger")}};
        reply.answer = QStringLiteral("Choose");
        QZYVInteraction::pushAnswer(reply);
        const std::optional<zyv::pellox_rest_api::TemplateInfo> chosen =
            TLTemplateBrowser::getTemplate(Component::FileExamples, nullptr);
        QVERIFY(chosen);
        QCOMPARE(chosen->name, QStringLiteral("Park Tagger"));
        QCOMPARE(chosen->trustLevel, quint8(1));
    }

    // Group states are saved when the dialog closes and applied when it opens again; stored strings that
    // are not three parts are ignored, a part that is no number counts as 0.
    void groupStatesBetweenOpenings()
    {
        {
            TLTemplateBrowser browser(Component::FileExamples);
            browser.tree()->expand(group(browser, QStringLiteral("Featured Examples")));
            browser.tree()->expand(group(browser, QStringLiteral("Verified")));
            // Opened and then closed again, so the saved state has to be the last one and not a
            // trace of every change. Community is never touched and is saved as closed.
            browser.tree()->collapse(group(browser, QStringLiteral("Featured Examples")));
            // Closing through reject() saves the states and records the single "cancelled" event,
            // which carries the component the browser was opened for.
            browser.reject();
            QCOMPARE(browserEvents(QStringLiteral("cancelled")).size(), 1);
            QCOMPARE(browserEvents(QStringLiteral("cancelled"))[0].attributes.value(QStringLiteral("action_context_component")).toInt(),
                     int(Component::FileExamples));
        }
        // The first part tells the groups apart in tree order and the last part is the expanded
        // flag: "1,0,1" is Verified, open. Closed groups are stored too, so a later opening can
        // close them again.
        QCOMPARE(storedExpansion(), (QStringList{"0,0,0", "1,0,1", "2,0,0"}));
        {
            TLTemplateBrowser browser(Component::FileExamples);
            QVERIFY(!browser.tree()->isExpanded(group(browser, QStringLiteral("Featured Examples"))));
            QVERIFY(browser.tree()->isExpanded(group(browser, QStringLiteral("Verified"))));
            QVERIFY(!browser.tree()->isExpanded(group(browser, QStringLiteral("Community"))));
        }
        {
            // This settings object goes out of scope before the next browser opens, and QSettings
            // writes pending changes when it is destroyed.
            std::unique_ptr<QSettings> settings(ui::core::SettingsManager::getTrellanSettings(nullptr));
            settings->beginGroup(TLTemplateBrowser::kSettingsGroup);
            settings->setValue(QStringLiteral("TemplateBrowserExpandedItems"),
                               QStringList{"1,0", "1,0,0,1", "x,0,1", "2,0,1", "9,0,1", ""});
        }
        TLTemplateBrowser browser(Component::FileExamples);
        QVERIFY(browser.tree()->isExpanded(group(browser, QStringLiteral("Featured Examples"))));
        QVERIFY(!browser.tree()->isExpanded(group(browser, QStringLiteral("Verified"))));
        QVERIFY(browser.tree()->isExpanded(group(browser, QStringLiteral("Community"))));
    }

    // Catalogue texts keep web links only; switching the tab reports the example viewed.
    void paneLinksAndTabs()
    {
        Example linked{"Linked", 5, "About links"};
        // One text mixes a link to keep with two to drop, so the filter has to work link by link
        // and not discard the whole text. The mail link in the usage text is kept as well.
        linked.metadata = {{"DESCRIPTION", "[web](https://ok.example/a) [install](zyv:install/x) [run](javascript:alert(1))"},
                           {"USAGE", "[mail](mailto:a@b.example)"}};
        templatebrowserfixture::writeExamples({linked});
        TLTemplateBrowser browser(Component::FileExamples);
        QCOMPARE(browser.selection().name, QStringLiteral("Linked"));
        const QString description = browser.propertiesTabs()->descriptionRichEdit()->toHtml();
        QVERIFY2(description.contains(QStringLiteral("https://ok.example/a")), qPrintable(description));
        QVERIFY2(!description.contains(QStringLiteral("zyv:")), qPrintable(description));
        QVERIFY2(!description.contains(QStringLiteral("javascript:")), qPrintable(description));
        QVERIFY(browser.propertiesTabs()->usageRichEdit()->toHtml().contains(QStringLiteral("mailto:a@b.example")));

        // Opening the browser already shows an example, so earlier events are cleared and the
        // single "item_viewed" can only come from the tab change.
        TelemetrySink::instance().clearRecordedEvents();
        browser.propertiesTabs()->setCurrentIndex(1);
        const QList<TelemetryRecord> viewed = browserEvents(QStringLiteral("item_viewed"));
        QCOMPARE(viewed.size(), 1);
        // The event names the tab by a fixed word, not by its index: tab 1 is reported as "help".
        QCOMPARE(viewed[0].attributes.value(QStringLiteral("tab")).toString(), QStringLiteral("help"));
        QCOMPARE(viewed[0].attributes.value(QStringLiteral("item.name")).toString(), QStringLiteral("Linked"));
        QCOMPARE(viewed[0].attributes.value(QStringLiteral("item.group")).toString(), QStringLiteral("Featured Examples"));
        QCOMPARE(viewed[0].attributes.value(QStringLiteral("item.publisher")).toString(), QStringLiteral("p5"));
    }

    void rememberedSize()
    {
        // Stored before construction, so the browser can take it as its size hint when it opens.
        ui::core::SettingsManager::instance()->setValue(QStringLiteral("Dialog Sizes/TemplateBrowser"), QSize(640, 480));
        TLTemplateBrowser browser(Component::FileExamples);
        // The "shown" event belongs to the showing, so building the browser alone would not be
        // enough for the count below.
        browser.show();
        QCOMPARE(browser.sizeHint(), QSize(640, 480));
        QCOMPARE(browserEvents(QStringLiteral("shown")).size(), 1);
    }
};

ZYV_TEST_MAIN(TestTemplateBrowser)
#include "tst_templatebrowser.moc"
