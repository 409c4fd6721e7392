/*
 * Tests the status bar at two levels: the bar, its translation status widget and its busy band
 * built on their own, and then the same parts inside a whole window made by a fixture. The lone
 * widgets are driven by direct calls and read back through their labels and state getters. The
 * window tests send lines through logViewMessage and follow them from the log's counts to the
 * status labels, then from a label's link back to the log's filter. Each test builds its own
 * objects, so none relies on another having run.
 */
#include "zyvtest.h"

#include "toolkit/zyvhome.h"
#include "uicore/version.h"

#include <QDir>

#include "editorfixture.h"
#include "mainwindowfixture.h"

#include "docking/cdockwidget.h"
#include "mainwindow/tllogview.h"
#include "mainwindow/tlstatusbar.h"
#include "mainwindow/tltranslationstatuswidget.h"
#include "mainwindow/translationprogressbar.h"
#include "uicore/loglevel.h"
#include "widgets/qzyvhelpaction.h"

#include <QLabel>
#include <QTextBlock>

namespace {

// The lines of the log that show, in order.
QStringList shownLogLines(const TLLogView& log)
{
    // Works on text blocks, not messages, so a message holding a newline gives two entries:
    // "Cannot write\nparks.csv" comes back as "ERROR: Cannot write" and "parks.csv".
    QStringList lines;
    for (QTextBlock block = log.document()->begin(); block.isValid(); block = block.next()) {
        // Filtered lines stay in the document as invisible blocks, so reading the document's plain
        // text instead would return them too.
        if (block.isVisible())
            lines.append(block.text());
    }
    return lines;
}

} // namespace

// Qt Test runs the private slots in the order they are declared; a slot ending in _data fills the
// table for the slot of the same name. Since the Q_OBJECT class is defined in a .cpp file, its moc
// output has to be included at the end.
class TestStatusBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void messagesStayOnOneLine();
    void temporaryMessageReplacesTheRightText();
    void countsShowAsLinks();
    void runStateMessages_data();
    void runStateMessages();
    void busyBandSweepsAndWraps();
    void busyBandTicksOnlyWhileShown();
    void helpChangesAreLoggedOnce();
    void logCountsReachTheWindowAndLinksFilterTheLog();
    void newWindowNamesTheProductOnTheRight();
};

void TestStatusBar::messagesStayOnOneLine()
{
    TLStatusBar bar;
    bar.setLeftMessage(QStringLiteral("Reading roads.csv\nthen parks.geojson"));
    QCOMPARE(bar.leftLabel()->text(), QStringLiteral("Reading roads.csv then parks.geojson"));
    QCOMPARE(bar.leftMessage(), bar.leftLabel()->text());
    // A carriage return with its line feed counts as one break: "a\r\nb" becomes "a b" with one
    // space, not two.
    bar.setDefaultRightMessage(QStringLiteral("a\r\nb"));
    QCOMPARE(bar.rightLabel()->text(), QStringLiteral("a b"));
    // The object names matter outside the bar: other tests find the right label with findChild and
    // "rightMessageLabel".
    QCOMPARE(bar.leftLabel()->objectName(), QStringLiteral("leftMessageLabel"));
    QCOMPARE(bar.rightLabel()->objectName(), QStringLiteral("rightMessageLabel"));
}

void TestStatusBar::temporaryMessageReplacesTheRightText()
{
    TLStatusBar bar;
    bar.setDefaultRightMessage(QStringLiteral("ZYV Trellan 2026.1"));
    // The temporary text and the default share one label, so the bar has to keep the default
    // elsewhere for clearMessage to bring it back.
    bar.showMessage(QStringLiteral("Drag to connect"));
    QCOMPARE(bar.rightLabel()->text(), QStringLiteral("Drag to connect"));
    bar.clearMessage();
    QCOMPARE(bar.rightLabel()->text(), QStringLiteral("ZYV Trellan 2026.1"));
}

void TestStatusBar::countsShowAsLinks()
{
    TLTranslationStatusWidget widget;
    QVERIFY(widget.isHidden());
    // Any count above zero shows the widget, while a count of zero leaves its own label empty: 0
    // and 3 give no error text and a link reading "3 Warnings".
    widget.updateCounts(0, 3);
    QVERIFY(!widget.isHidden());
    QVERIFY(widget.errorLabel()->text().isEmpty());
    QVERIFY(widget.warningLabel()->text().contains(QStringLiteral("<a href='warnings'>3 Warnings</a>")));
    // A negative count is treated like zero, so -2 empties the warning label that held 3 before.
    // The wording does not change for a single item: one error reads "1 Errors".
    widget.updateCounts(1, -2);
    QVERIFY(widget.errorLabel()->text().contains(QStringLiteral("<a href='errors'>1 Errors</a>")));
    QVERIFY(widget.warningLabel()->text().isEmpty());

    QSignalSpy errors(&widget, &TLTranslationStatusWidget::errorLinkClicked);
    QSignalSpy warnings(&widget, &TLTranslationStatusWidget::warningLinkClicked);
    // Emitting the label's own signal takes the place of a mouse click; the argument is the href
    // inside the link. Only the matching signal of the widget may follow.
    Q_EMIT widget.errorLabel()->linkActivated(QStringLiteral("errors"));
    QCOMPARE(errors.size(), 1);
    QCOMPARE(warnings.size(), 0);
    widget.reset();
    QVERIFY(widget.isHidden());
    QVERIFY(widget.errorLabel()->text().isEmpty());
}

void TestStatusBar::runStateMessages_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("during");
    QTest::addColumn<QString>("after");

    // The type picks the text shown during the run and the status picks the text after it,
    // independently: type 2 with status 0 gives "Generate In-Progress", then "Translation
    // Successful". Statuses 1 and 2 share one final text.
    QTest::newRow("run succeeds") << 1 << 0 << "Translation In-Progress" << "Translation Successful";
    QTest::newRow("run fails") << 1 << 1 << "Translation In-Progress" << "Translation Failed";
    QTest::newRow("engine crashes") << 1 << 2 << "Translation In-Progress" << "Translation Failed";
    QTest::newRow("stopped by the user") << 1 << 3 << "Translation In-Progress" << "Translation Stopped Manually";
    QTest::newRow("generation") << 2 << 0 << "Generate In-Progress" << "Translation Successful";
    QTest::newRow("dataset read") << 3 << 0 << "Add Reader In-Progress" << "Translation Successful";
}

void TestStatusBar::runStateMessages()
{
    QFETCH(int, type);
    QFETCH(int, status);
    QFETCH(QString, during);
    QFETCH(QString, after);
    TLStatusBar bar;
    TLTranslationStatusWidget* widget = bar.statusWidget();
    bar.setTranslating(true, type);
    QVERIFY(widget->isTranslating());
    QCOMPARE(bar.leftLabel()->text(), during);
    QVERIFY(!widget->isHidden());
    QVERIFY(!widget->progressBar()->isHidden());
    // The result goes to the inner widget, yet the bar's left label is what changes below, so the
    // widget has to pass it on to the bar. It also ends the run by itself: no
    // setTranslating(false) is needed to hide the progress bar.
    widget->setTranslationResult(static_cast<ui::ExitStatus>(status));
    QVERIFY(!widget->isTranslating());
    QVERIFY(widget->progressBar()->isHidden());
    QCOMPARE(bar.leftLabel()->text(), after);
    // A reset empties the label but keeps the stored message.
    widget->reset();
    QVERIFY(bar.leftLabel()->text().isEmpty());
    QCOMPARE(bar.leftMessage(), after);
}

void TestStatusBar::busyBandSweepsAndWraps()
{
    TranslationProgressBar bar;
    QCOMPARE(bar.position(), 0.0F);
    // A range of 0 to 0 is how QProgressBar marks work of unknown length, so the band's place is
    // kept in position() and not in the bar's value.
    QCOMPARE(bar.minimum(), 0);
    QCOMPARE(bar.maximum(), 0);
    QCOMPARE(bar.sizeHint(), QSize(85, bar.fontMetrics().height() + 4));
    bar.advance();
    QCOMPARE(bar.position(), 0.015F);
    bar.advance();
    // QCOMPARE allows floats a small relative difference, so the sum of two steps need not match
    // the literal bit for bit.
    QCOMPARE(bar.position(), 0.03F);
    // Starts at 2 for the two steps already taken. The limit of 200 ends the loop if the position
    // never returns to exactly 0, which the wrap must set outright: carrying over the part above 1
    // would miss it.
    int ticks = 2;
    while (bar.position() != 0.0F && ticks < 200) {
        bar.advance();
        ++ticks;
    }
    // Back to the start at the first step that reaches 1.
    QCOMPARE(ticks, 67);
}

void TestStatusBar::busyBandTicksOnlyWhileShown()
{
    TLTranslationStatusWidget widget;
    // The widget has to be really shown, because isVisible() and the ticking both depend on the
    // widgets around the bar and not only on the bar's own flag.
    widget.show();
    TranslationProgressBar* bar = widget.progressBar();
    QVERIFY(!bar->isTicking());
    widget.setTranslating(true, 0);
    QVERIFY(bar->isVisible());
    QVERIFY(bar->isTicking());
    widget.setTranslating(false, 0);
    QVERIFY(!bar->isTicking());
    // Hidden with the widget around it (a reset at the next run's start) stops it too.
    widget.setTranslating(true, 0);
    QVERIFY(bar->isTicking());
    widget.hide();
    QVERIFY(!bar->isTicking());
    // Hiding pauses the ticking but does not end the run, so showing the widget again resumes it
    // without a new setTranslating call; reset() below does end it.
    widget.show();
    QVERIFY(bar->isTicking());
    widget.reset();
    QVERIFY(!bar->isTicking());
}

void TestStatusBar::helpChangesAreLoggedOnce()
{
    EditorFixture e;
    QVERIFY(e.ok);
    TLMainWindow& window = *e.window();
    const QString missing = QZYVHelpStatusMessage(false);
    const QString back = QZYVHelpStatusMessage(true);
    // Reduces the log to the help lines, tagged "missing" or "back", so other lines the window
    // writes cannot disturb the comparison.
    const auto helpLines = [&window, &missing, &back] {
        QStringList lines;
        for (const QString& line : shownLogLines(*window.getLogDialog()))
            if (line.contains(missing) || line.contains(back))
                lines << (line.contains(missing) ? QStringLiteral("missing") : QStringLiteral("back"));
        return lines;
    };
    // Whatever the start reported, an "available" now leaves it at "available" with at most one line.
    window.logHelpStatusMessage(true);
    const QStringList before = helpLines();
    window.logHelpStatusMessage(true);
    QCOMPARE(helpLines(), before);

    window.logHelpStatusMessage(false);
    window.logHelpStatusMessage(false);
    window.logHelpStatusMessage(true);
    window.logHelpStatusMessage(true);
    // Four calls add two lines, since a call that repeats the last state adds nothing. The
    // comparison is relative to the lines logged earlier.
    QCOMPARE(helpLines(), before + QStringList({"missing", "back"}));

    // A window that first hears "available" says nothing.
    TLMainWindow fresh(window.session());
    const QStringList quiet = helpLines();
    fresh.logHelpStatusMessage(true);
    QCOMPARE(helpLines(), quiet);
}

void TestStatusBar::logCountsReachTheWindowAndLinksFilterTheLog()
{
    MainWindowFixture f;
    QVERIFY(f.ok());
    TLMainWindow& window = *f.window;
    TLStatusBar* bar = window.statusBarWidget();
    QVERIFY(bar);
    QCOMPARE(static_cast<QStatusBar*>(bar), window.statusBar());
    TLLogView* log = window.getLogDialog();
    // Drops whatever the window logged while starting, so the counts below come from these four
    // messages alone.
    log->clear();
    window.logViewMessage(QStringLiteral("Reading roads.csv"), ui::core::LogLevel::kInformation);
    window.logViewMessage(QStringLiteral("Bad geometry"), ui::core::LogLevel::kError);
    window.logViewMessage(QStringLiteral("Unknown attribute"), ui::core::LogLevel::kWarning);
    window.logViewMessage(QStringLiteral("Cannot write\nparks.csv"), ui::core::LogLevel::kError);
    // Errors are counted by message: the one that spans two lines adds one, giving 2 and not 3.
    QCOMPARE(log->errorCount(), 2);
    QCOMPARE(log->warningCount(), 1);
    TLTranslationStatusWidget* widget = bar->statusWidget();
    // The angle brackets tie the match to the whole link text; without them "12 Errors" would pass
    // as well.
    QVERIFY(widget->errorLabel()->text().contains(QStringLiteral(">2 Errors<")));
    QVERIFY(widget->warningLabel()->text().contains(QStringLiteral(">1 Warnings<")));

    ads::CDockWidget* logDock = window.getDockWidget(QStringLiteral("translation log"));
    QVERIFY(logDock->isClosed());
    Q_EMIT widget->errorLabel()->linkActivated(QStringLiteral("errors"));
    QVERIFY(!logDock->isClosed());
    // The second line of a message has no prefix but keeps its message's level, so "parks.csv"
    // passes the error filter together with the line before it.
    QCOMPARE(shownLogLines(*log),
             (QStringList{"ERROR: Bad geometry", "ERROR: Cannot write", "parks.csv"}));
    // The second link replaces the first filter and does not add to it: the error lines disappear.
    Q_EMIT widget->warningLabel()->linkActivated(QStringLiteral("warnings"));
    QCOMPARE(shownLogLines(*log), QStringList{"WARNING: Unknown attribute"});
    // A line that arrives while filtered follows the filter.
    window.logViewMessage(QStringLiteral("Done"), ui::core::LogLevel::kInformation);
    QCOMPARE(shownLogLines(*log), QStringList{"WARNING: Unknown attribute"});

    // Emptied for a new run: the counts go, every line shows again; the status bar clears its widget.
    log->clear();
    QCOMPARE(log->errorCount(), 0);
    QVERIFY(widget->errorLabel()->text().isEmpty());
    window.logViewMessage(QStringLiteral("Started"), ui::core::LogLevel::kInformation);
    QCOMPARE(shownLogLines(*log), QStringList{"Started"});
    // Puts text on the right first, so that finding it empty afterwards shows clearStatusBar
    // removed the default message too.
    bar->setDefaultRightMessage(QStringLiteral("old result"));
    window.clearStatusBar();
    QVERIFY(widget->isHidden());
    QVERIFY(bar->rightLabel()->text().isEmpty());
}

void TestStatusBar::newWindowNamesTheProductOnTheRight()
{
    MainWindowFixture f;
    QVERIFY(f.ok());
    const QString right = f.window->statusBarWidget()->rightLabel()->text();
    // Name and release, the build (once), the installation folder.
    QVERIFY2(right.contains(QStringLiteral(" %1 - ").arg(QLatin1String(ui::core::kReleaseName))), qPrintable(right));
    QVERIFY2(right.contains(QStringLiteral(" - Build %1 - ").arg(ui::core::kBuildNumber)), qPrintable(right));
    // The count covers the whole text, so the build number must not occur again within the release
    // name or the folder.
    QCOMPARE(right.count(QString::number(ui::core::kBuildNumber)), 1);
    QVERIFY2(right.endsWith(QStringLiteral(" - ") + QDir::toNativeSeparators(vxk::zyvHome())), qPrintable(right));
}

ZYV_TEST_MAIN(TestStatusBar)
#include "tst_statusbar.moc"
