/*
 * Plays scripts of JSON steps through QZYVTestInputPlayer against real windows, then checks both
 * what happened to the widgets and what the player wrote to input.jsonl. That file lies in the
 * directory named by ZYV_TEST_RECORD, which initTestCase() sets before the first player is made.
 * Several tests share one small window and go through play(), which clears the file, runs the
 * script and reads the lines back. Because the window lives on between tests, its counters and
 * widget states carry over unless a test resets them. The menu and stale tests build windows of
 * their own.
 */
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include "uicore/settingsmanager.h"
#include "widgets/qzyvtestinputplayer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Antialiased lines and curves that come into the widget across its left edge, as a canvas's links do;
// `shift` moves what it paints without telling the widget system (what an update would have said).
class EdgeDrawing : public QWidget
{
public:
    using QWidget::QWidget;
    int shift = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), Qt::white);
        for (int i = 0; i < 6; ++i) {
            // Fractional positions give blended edge pixels, which show even small differences in
            // painting. With shift 5 the third curve (i = 2) starts at 20.3 + 63.4 + 5 = 88.7.
            const double y = 20.3 + 31.7 * i + shift;
            // The start runs from -437.25 to -371.75, so each curve begins well outside the left
            // edge and is cut by it.
            QPainterPath curve(QPointF(-437.25 + 13.1 * i, y));
            curve.cubicTo(QPointF(-120.4, y + 3.3), QPointF(40.7, y + 60.9), QPointF(180.35, y + 17.55));
            painter.setPen(QPen(QColor(124, 130, 138), 2 + i % 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            painter.drawPath(curve);
            painter.drawLine(QPointF(-905.6, y + 9.45), QPointF(140.15, y - 4.2));
        }
    }
};

} // namespace

// The test-mode input script player on small windows of its own: typing, keys and window shortcuts,
// clicks on buttons and links, menu commands, what it records, and steps it cannot play.
class TestTestInputPlayer : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir records_;
    // Owns the widgets below as its children; the plain pointers are valid as long as it lives.
    std::unique_ptr<QWidget> window_;
    QLineEdit* field_ = nullptr;
    QPushButton* button_ = nullptr;
    QToolButton* chip_ = nullptr;
    QTextBrowser* browser_ = nullptr;
    int clicks_ = 0;
    QStringList links_;

    // Runs the steps to their end and returns the lines they wrote. After a time-out the list is
    // empty, which the callers' size checks turn into a failure.
    QList<QJsonObject> play(const QJsonArray& steps)
    {
        // Lines left by an earlier script would otherwise be counted as this one's.
        QFile::remove(records_.filePath(QStringLiteral("input.jsonl")));
        QZYVTestInputPlayer player(steps, nullptr);
        QSignalSpy finished(&player, &QZYVTestInputPlayer::finished);
        player.start();
        // wait() counts signals that arrive while it runs, so the player has to finish from the
        // event loop and not inside start().
        if (!finished.wait(5000))
            return {};
        return zyvtest::readJsonLines(records_.filePath(QStringLiteral("input.jsonl")));
    }

private slots:
    void initTestCase()
    {
        qputenv("ZYV_TEST_RECORD", records_.path().toUtf8());
        window_ = std::make_unique<QWidget>();
        window_->setObjectName(QStringLiteral("Window"));
        auto* layout = new QVBoxLayout(window_.get());
        field_ = new QLineEdit(window_.get());
        field_->setObjectName(QStringLiteral("Field"));
        // Has no object name: scripts find it by its label, written "Apply" without the ampersand.
        button_ = new QPushButton(QStringLiteral("&Apply"), window_.get());
        // A checkable chip, as the quick-add filters are.
        chip_ = new QToolButton(window_.get());
        chip_->setText(QStringLiteral("Source"));
        chip_->setCheckable(true);
        chip_->setObjectName(QStringLiteral("FilterSource"));
        browser_ = new QTextBrowser(window_.get());
        browser_->setObjectName(QStringLiteral("Pane"));
        // Otherwise the browser would follow the link itself and replace the page; anchorClicked
        // is emitted either way.
        browser_->setOpenLinks(false);
        browser_->setHtml(QStringLiteral("<p>Nothing found.</p><p><a href=\"CLEAR\">Clear All Filters</a></p>"));
        auto* hidden = new QLabel(QStringLiteral("hidden text"), window_.get());
        // An explicit hide() holds when the parent is shown, so the label exists in the window but
        // stays out of sight.
        hidden->hide();
        layout->addWidget(new QLabel(QStringLiteral("Caption"), window_.get()));
        // The casts give the braced list one element type, which the loop needs.
        for (QWidget* widget : {static_cast<QWidget*>(field_), static_cast<QWidget*>(button_),
                                static_cast<QWidget*>(chip_), static_cast<QWidget*>(browser_)})
            layout->addWidget(widget);
        connect(button_, &QPushButton::clicked, this, [this] { ++clicks_; });
        connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { links_ << url.toString(); });
        window_->resize(300, 400);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    void typesKeysAndRecords()
    {
        field_->clear();
        const QList<QJsonObject> lines = play({QJsonObject{{"focus", "Field"}}, QJsonObject{{"type", "Ab c"}},
                                               QJsonObject{{"key", "Backspace"}}, QJsonObject{{"record", "Window"}}});
        QCOMPARE(field_->text(), QStringLiteral("Ab "));
        QCOMPARE(lines.size(), 1);
        const QJsonObject record = lines.first();
        // Steps count from 1 and include those that write nothing, so the record is step 4
        // although it is the first line.
        QCOMPARE(record.value("step").toInt(), 4);
        QVERIFY(record.value("visible").toBool());
        QCOMPARE(record.value("fields").toObject().value("Field").toString(), QStringLiteral("Ab "));
        const QJsonArray texts = record.value("texts").toArray();
        QVERIFY(texts.contains(QStringLiteral("Caption")));
        QVERIFY(texts.contains(QStringLiteral("Apply")));
        QVERIFY(!texts.contains(QStringLiteral("hidden text")));
        // The chip is still unticked here: Qt Test runs slots in the order declared, and the one
        // that clicks the chip and leaves it ticked comes later.
        QCOMPARE(record.value("checked").toArray(), QJsonArray());
    }

    void clicksButtonsAndLinks()
    {
        clicks_ = 0;
        links_.clear();
        // A click flips a checkable button, so the chip must start unticked for one click to leave
        // it ticked.
        chip_->setChecked(false);
        const QList<QJsonObject> lines =
            play({QJsonObject{{"click", "Apply"}}, QJsonObject{{"click", "FilterSource"}, {"in", "Window"}},
                  QJsonObject{{"click", "Clear All Filters"}, {"in", "Pane"}}, QJsonObject{{"record", "Window"}}});
        QCOMPARE(clicks_, 1);
        QVERIFY(chip_->isChecked());
        // The click finds the link by its visible text, while the signal carries its href.
        QCOMPARE(links_, QStringList{QStringLiteral("CLEAR")});
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().value("checked").toArray(), QJsonArray{QStringLiteral("FilterSource")});
    }

    void stepsThatCannotBePlayed_data()
    {
        QTest::addColumn<QJsonObject>("step");
        QTest::newRow("unknown step") << QJsonObject{{"jump", 1}};
        QTest::newRow("no such widget to focus") << QJsonObject{{"focus", "Nowhere"}};
        QTest::newRow("nothing to click") << QJsonObject{{"click", "Missing"}, {"in", "Window"}};
        QTest::newRow("hidden text is not clicked") << QJsonObject{{"click", "hidden text"}};
        // QKeySequence reads the comma as a separator, so this is two key presses in a row.
        QTest::newRow("not one key") << QJsonObject{{"key", "Ctrl+A, B"}};
    }

    void stepsThatCannotBePlayed()
    {
        QFETCH(QJsonObject, step);
        clicks_ = 0;
        // The script goes on after a step that fails.
        const QList<QJsonObject> lines = play({step, QJsonObject{{"record", "Nowhere"}}});
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].value("step").toInt(), 1);
        QVERIFY(!lines[0].value("error").toString().isEmpty());
        // The default of true makes a missing "visible" key fail the comparison instead of passing
        // as false.
        QCOMPARE(lines[1].value("visible").toBool(true), false);
        QCOMPARE(clicks_, 0);
    }

    // Menu commands are chosen from the menu bar the way a user opens it (a menu fills itself on
    // showing); window shortcuts are looked up as for a real key, while a plain key only reaches the
    // focus widget.
    void menuCommandsAndWindowShortcuts()
    {
        QMainWindow main;
        main.setObjectName(QStringLiteral("Main"));
        main.setWindowTitle(QStringLiteral("Doc[*]"));
        auto* central = new QWidget(&main);
        auto* column = new QVBoxLayout(central);
        auto* target = new QPushButton(QStringLiteral("Target"), central);
        target->setObjectName(QStringLiteral("Target"));
        // A field claims Ctrl+A for itself: the window's shortcut is not reached from there.
        auto* field = new QLineEdit(QStringLiteral("text"), central);
        field->setObjectName(QStringLiteral("Text"));
        column->addWidget(target);
        column->addWidget(field);
        main.setCentralWidget(central);
        QMenu* edit = main.menuBar()->addMenu(QStringLiteral("&Edit"));
        QAction* selectAll = edit->addAction(QStringLiteral("Select &All"));
        selectAll->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
        // Enabled only once the menu shows, as menus that bring their entries up to date do.
        QAction* paste = edit->addAction(QStringLiteral("&Paste"));
        paste->setEnabled(false);
        connect(edit, &QMenu::aboutToShow, paste, [paste] { paste->setEnabled(true); });
        QAction* never = edit->addAction(QStringLiteral("Never"));
        never->setEnabled(false);
        QMenu* zoom = main.menuBar()->addMenu(QStringLiteral("&View"))->addMenu(QStringLiteral("&Zoom"));
        // The script names this entry "Zoom In": the ampersand, the dots and the shortcut text
        // after the tab do not count.
        QAction* zoomIn = zoom->addAction(QStringLiteral("Zoom &In...\tCtrl++"));
        QStringList triggered;
        for (QAction* action : {selectAll, paste, never, zoomIn})
            connect(action, &QAction::triggered, this, [&triggered, action] { triggered << action->text(); });
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        main.activateWindow();
        main.setWindowModified(true);
        // The step numbers checked below follow this order. Step 2 goes to the text field and step
        // 4 reaches Select All; 5 and 6 choose commands; 7 to 9 fail; 10 and 11 record. A menu
        // path may be one string split at " > " or an array of names.
        QZYVTestInputPlayer player({QJsonObject{{"focus", "Text"}}, QJsonObject{{"shortcut", "Ctrl+A"}},
                                    QJsonObject{{"focus", "Target"}}, QJsonObject{{"shortcut", "Ctrl+A"}},
                                    QJsonObject{{"menu", "Edit > Paste"}},
                                    QJsonObject{{"menu", QJsonArray{"View", "Zoom", "Zoom In"}}},
                                    QJsonObject{{"menu", "Edit > Never"}}, QJsonObject{{"menu", "Edit > Missing"}},
                                    QJsonObject{{"menu", "View > Zoom"}}, QJsonObject{{"record", "window"}},
                                    QJsonObject{{"record", "counted"}}},
                                   nullptr);
        // Runs when step 11 is played, after the commands, so it sees the final count. It has to
        // be added before the start, which is why this test does not use play().
        player.addRecord(QStringLiteral("counted"), [&triggered] { return QJsonObject{{"count", int(triggered.size())}}; });
        QFile::remove(records_.filePath(QStringLiteral("input.jsonl")));
        QSignalSpy finished(&player, &QZYVTestInputPlayer::finished);
        player.start();
        QVERIFY(finished.wait(5000));
        // Select All appears once although Ctrl+A was played twice: the first press stayed in the
        // field.
        QCOMPARE(triggered, (QStringList{selectAll->text(), paste->text(), zoomIn->text()}));
        QVERIFY(!edit->isVisible());
        QVERIFY(!zoom->isVisible());
        const QList<QJsonObject> lines = zyvtest::readJsonLines(records_.filePath(QStringLiteral("input.jsonl")));
        // Three failed steps and two records; steps that succeed write no line.
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[0].value("step").toInt(), 7); // a disabled entry is not chosen
        QVERIFY(lines[0].value("error").toString().contains(QStringLiteral("disabled")));
        QCOMPARE(lines[1].value("step").toInt(), 8);
        QCOMPARE(lines[2].value("step").toInt(), 9); // a submenu is no command
        // The title is recorded raw, with the [*] placeholder, and the modified state is given
        // apart from it.
        QCOMPARE(lines[3].value("title").toString(), QStringLiteral("Doc[*]"));
        QCOMPARE(lines[3].value("modified").toBool(), true);
        // The player adds "record" and "step" to the object the callback returned.
        QCOMPARE(lines[4], (QJsonObject{{"count", 3}, {"record", "counted"}, {"step", 11}}));
    }

    // The stale record compares the screen with the widget painted afresh: a widget drawn edge to edge
    // inside its window shows nothing left behind, and a change painted without an update shows.
    void staleRecordShowsWhatAnUpdateLeftBehind_data()
    {
        QTest::addColumn<int>("shift");
        QTest::addColumn<bool>("behind");
        QTest::newRow("painted as shown") << 0 << false;
        QTest::newRow("changed without an update") << 5 << true;
    }

    void staleRecordShowsWhatAnUpdateLeftBehind()
    {
        QFETCH(int, shift);
        QFETCH(bool, behind);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        // Away from the window's corner, as a canvas sits beside docks and below toolbars.
        layout->setContentsMargins(281, 91, 13, 17);
        auto* drawing = new EdgeDrawing(&window);
        drawing->setObjectName(QStringLiteral("Drawing"));
        layout->addWidget(drawing);
        // Leaves the drawing 600 - 281 - 13 = 306 wide and 330 - 91 - 17 = 222 high.
        window.resize(600, 330);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Paints at once with shift 0, so the screen is up to date before the shift changes.
        drawing->repaint();
        // No update follows, on purpose: with 5 the screen still shows the first curve starting at
        // y 20.3, while a fresh painting puts it at 25.3.
        drawing->shift = shift;
        const QList<QJsonObject> lines = play({QJsonObject{{"record", "Drawing"}, {"stale", true}}});
        QCOMPARE(lines.size(), 1);
        const QJsonObject stale = lines.first().value("stale").toObject();
        const QJsonArray box = stale.value("box").toArray();
        if (behind) {
            // The curves reach about 180 pixels in from the left edge and their starts spread over
            // 158.5 pixels in height, so a shift touches far more than the 100 asked for here.
            QVERIFY2(stale.value("pixels").toInt() > 100, qPrintable(QJsonDocument(stale).toJson()));
            QVERIFY(box.at(2).toInt() > 100 && box.at(3).toInt() > 100);
        } else {
            // The default of -1 keeps a missing "pixels" value from passing as 0.
            QVERIFY2(stale.value("pixels").toInt(-1) == 0, qPrintable(QJsonDocument(stale).toJson()));
            QCOMPARE(box, (QJsonArray{0, 0, 0, 0}));
        }
    }

    void scriptFromTheEnvironmentInTestModeOnly()
    {
        QTemporaryDir dir;
        const QString script = dir.filePath(QStringLiteral("input.json"));
        QVERIFY(zyvtest::writeAll(script, "[{\"quit\": 3}]"));
        qputenv("ZYV_TEST_INPUT", script.toUtf8());
        // Without a parent the caller owns the player. It is never started, so no step is played
        // and the quit step has no effect.
        std::unique_ptr<QZYVTestInputPlayer> player(QZYVTestInputPlayer::fromEnvironment(nullptr));
        QVERIFY(player);
        QCOMPARE(player->stepsPlayed(), 0);
        // Outside test mode the variable is ignored.
        ui::core::SettingsManager::instance()->setTestMode(false);
        QVERIFY(!std::unique_ptr<QZYVTestInputPlayer>(QZYVTestInputPlayer::fromEnvironment(nullptr)));
        // Must be on again before the next check, or the null result would come from the mode and
        // not from the bad script.
        ui::core::SettingsManager::instance()->setTestMode(true);
        // A script that is no array is refused.
        QVERIFY(zyvtest::writeAll(script, "{\"quit\": 3}"));
        QVERIFY(!std::unique_ptr<QZYVTestInputPlayer>(QZYVTestInputPlayer::fromEnvironment(nullptr)));
        // The variable belongs to the whole process. With it gone, no player is made even in test
        // mode.
        qunsetenv("ZYV_TEST_INPUT");
        QVERIFY(!std::unique_ptr<QZYVTestInputPlayer>(QZYVTestInputPlayer::fromEnvironment(nullptr)));
    }
};

ZYV_TEST_MAIN(TestTestInputPlayer)
#include "tst_testinputplayer.moc"
