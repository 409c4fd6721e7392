/*
 * Drives the editor's port list in-process with synthetic mouse and hover events, then reads back
 * selection, colours, titles and pixels. Each test function, and each data row, gets its own
 * editor holding the input IN and the outputs A, B and C; the tests share it through editor_.
 * Click cases are a table: a row sets up a selection, performs one click, and states the expected
 * selection as text after the press and again after the release. The drawing helpers are tested on
 * local pixmaps and rectangles instead.
 */
#include "editorfixture.h"
#include "zyvtest.h"

#include "definitioneditor/qzyvselectionframe.h"
#include "definitioneditor/zqxbannerbase.h"
#include "definitioneditor/zqxinputportconfigurationwidget.h"
#include "definitioneditor/zqxportconfigurationport.h"
#include "definitioneditor/zqxportmgrwidget.h"

#include <resources/qzyvthemesettings.h>

#include <QLabel>
#include <QStackedLayout>

#include <QStackedWidget>

using editortest::Editor;
using editortest::inputId;
using editortest::outputId;

namespace {

// The selection as "primary; secondary ..." by port name ("header" for the header frame).
QString selection(const ZqxPortMgrWidget* ports)
{
    // Both parts start empty, so a list with nothing selected still gives a definite string.
    // Secondary names come in the order of frames(), not in the order they were clicked.
    QString primary;
    QStringList secondary;
    for (const QZYVSelectionFrame* frame : ports->frames()) {
        const QString name = frame->portBanner() ? frame->portName() : QStringLiteral("header");
        // Primary is tested first, so a primary frame that also reports itself selected isn't
        // listed twice.
        if (frame->isPrimary())
            primary = name;
        else if (frame->isSelected())
            secondary.append(name);
    }
    // Trimming drops the space left when there are no secondaries: a lone primary A reads "A;",
    // nothing selected reads ";", and A with B and C reads "A; B C".
    return (primary + QStringLiteral("; ") + secondary.join(' ')).trimmed();
}

// A banner over an image the theme does not have.
class PlainBanner : public ZqxBannerBase
{
public:
    PlainBanner() { setLayout(getBanner(QStringLiteral("no_such_banner_image"))); }
};

} // namespace

// The rows of the port list: what clicks with and without Ctrl and Shift select (on press or on
// release), hover colours, and the banners' titles, icons and outlines.
class TestSelectionFrame : public QObject
{
    Q_OBJECT

    Editor* editor_ = nullptr;
    // Finds output ports by name, so the input IN can't be reached this way. It reads editor_,
    // which is set between init() and cleanup().
    QZYVSelectionFrame* frame(const QString& name) const
    {
        return editor_->window().portManager()->getFrame(outputId(name));
    }

private slots:
    void initTestCase() { editortest::installBannerImages(); }

    // Qt Test calls this before every data row as well as every plain test function, so no
    // selection or added port carries over from one case to the next.
    void init()
    {
        editor_ = new Editor;
        editortest::openPorts(*editor_, QStringLiteral("IN"), QStringLiteral("A B C"));
    }
    void cleanup()
    {
        delete editor_;
        editor_ = nullptr;
    }

    // Names may carry a "ctrl:" or "shift:" prefix. Where the two expected strings differ, the
    // click takes effect on release; where they match, the press has already settled it.
    void clicks_data()
    {
        QTest::addColumn<QStringList>("before"); // clicks that set the selection up: "NAME" or "ctrl:NAME"
        QTest::addColumn<QString>("click");
        QTest::addColumn<QString>("afterPress");
        QTest::addColumn<QString>("afterRelease");
        QTest::newRow("plain click") << QStringList{} << "A" << "A;" << "A;";
        QTest::newRow("ctrl adds") << QStringList{"A"} << "ctrl:B" << "A; B" << "A; B";
        // The one Ctrl case where a row is dropped on the press: no other row is selected, and the
        // result is the bare ";".
        QTest::newRow("ctrl on the only selected deselects at once") << QStringList{"A"} << "ctrl:A" << ";" << ";";
        // The press leaves "A; B" alone; on release A drops out and the remaining secondary B
        // moves up to primary.
        QTest::newRow("ctrl on the primary of two, on release") << QStringList{"A", "ctrl:B"} << "ctrl:A" << "A; B"
                                                                << "B;";
        QTest::newRow("ctrl on a secondary, on release") << QStringList{"A", "ctrl:B", "ctrl:C"} << "ctrl:B" << "A; B C"
                                                         << "A; C";
        // Pressing a row that is already selected must not collapse the selection yet; the release
        // reduces it to B, which also becomes primary.
        QTest::newRow("plain on one of several keeps the press") << QStringList{"A", "ctrl:B"} << "B" << "A; B" << "B;";
        QTest::newRow("plain on the primary of several") << QStringList{"A", "ctrl:B"} << "A" << "A; B" << "A;";
        QTest::newRow("shift with a primary changes nothing") << QStringList{"A"} << "shift:B" << "A;" << "A;";
        QTest::newRow("shift without a primary is a plain click") << QStringList{} << "shift:B" << "B;" << "B;";
        QTest::newRow("ctrl without a primary makes it primary") << QStringList{} << "ctrl:C" << "C;" << "C;";
    }
    void clicks()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, click);
        QFETCH(QString, afterPress);
        QFETCH(QString, afterRelease);
        ZqxPortMgrWidget* ports = editor_->window().portManager();
        // Clears whatever opening the ports left selected, so that the clicks in "before" alone
        // decide the starting state.
        ports->deselectAll();
        auto modifiersOf = [](const QString& step) {
            if (step.startsWith(QLatin1String("ctrl:")))
                return Qt::KeyboardModifiers(Qt::ControlModifier);
            if (step.startsWith(QLatin1String("shift:")))
                return Qt::KeyboardModifiers(Qt::ShiftModifier);
            return Qt::KeyboardModifiers();
        };
        // Takes the part after the last colon: "ctrl:B" gives B, and a plain "A", having no colon,
        // is returned whole.
        auto target = [this](const QString& step) { return frame(step.section(':', -1)); };
        // The setup clicks are full clicks, press and release, so selections that settle on
        // release are complete before the click under test.
        for (const QString& step : before)
            QTest::mouseClick(target(step), Qt::LeftButton, modifiersOf(step));
        // Press and release are sent separately, with the same modifiers, so the selection can be
        // read in between.
        QTest::mousePress(target(click), Qt::LeftButton, modifiersOf(click));
        QCOMPARE(selection(ports), afterPress);
        QTest::mouseRelease(target(click), Qt::LeftButton, modifiersOf(click));
        QCOMPARE(selection(ports), afterRelease);
        // With no primary frame the port editors are hidden.
        QCOMPARE(ports->portEditorStack()->isVisible(), ports->selectedFrame() != nullptr);
    }

    void propertiesAndHover()
    {
        QZYVSelectionFrame* b = frame(QStringLiteral("B"));
        QCOMPARE(b->property("portName").toString(), QStringLiteral("B"));
        QCOMPARE(b->property("displayedText").toString(), QStringLiteral("B"));
        QCOMPARE(b->property("index").toInt(), 3);
        QCOMPARE(b->property("isInput").toBool(), false);
        QCOMPARE(editor_->window().portManager()->frames().front()->property("index").toInt(), -1);
        QCOMPARE(b->foregroundRole(), QPalette::WindowText);
        // Hover events are sent straight to the frame, which keeps the result independent of where
        // the real pointer is.
        QEvent enter(QEvent::HoverEnter);
        QCoreApplication::sendEvent(b, &enter);
        QCOMPARE(b->foregroundRole(), QPalette::HighlightedText);
        QEvent leave(QEvent::HoverLeave);
        QCoreApplication::sendEvent(b, &leave);
        QCOMPARE(b->foregroundRole(), QPalette::WindowText);
        // Hovering a selected row gives a different role from hovering an unselected one:
        // Highlight here, HighlightedText above.
        b->select(true);
        QCoreApplication::sendEvent(b, &enter);
        QCOMPARE(b->foregroundRole(), QPalette::Highlight);
        QVERIFY(b->property("selected").toBool());
        QVERIFY(!b->property("secondarySelection").toBool());
    }

    // The header is the top banner and the last port the bottom one; after a port is added at the end
    // the former last port is a middle banner. An optional input shows the hollow icon; an input port
    // without a name is titled "Input".
    void banners()
    {
        ZqxPortMgrWidget* ports = editor_->window().portManager();
        QCOMPARE(ports->headerBanner()->shape(), ZqxBannerBase::Shape::Top);
        QCOMPARE(ports->headerBanner()->getText(), QStringLiteral("P"));
        QVERIFY(ports->headerBanner()->hasStrip());
        QCOMPARE(frame(QStringLiteral("C"))->portBanner()->shape(), ZqxBannerBase::Shape::Bottom);
        // The second argument names the port the new one follows, so D lands behind C and takes
        // over the bottom shape.
        ports->addPort(std::make_unique<ui::xform::def::OutputPort>(QStringLiteral("D")), outputId(QStringLiteral("C")), false);
        QCOMPARE(frame(QStringLiteral("C"))->portBanner()->shape(), ZqxBannerBase::Shape::Middle);
        QCOMPARE(frame(QStringLiteral("D"))->portBanner()->shape(), ZqxBannerBase::Shape::Bottom);
        QCOMPARE(frame(QStringLiteral("D"))->portBanner()->iconName(), QStringLiteral("port_output_connected"));

        ui::xform::def::InputPort optional;
        optional.optional_ = true;
        ports->addPort(std::make_unique<ui::xform::def::InputPort>(optional), inputId(QStringLiteral("IN")), true);
        // The new port has no name to look it up by; this relies on addPort leaving the added port
        // selected.
        ZqxPortConfigurationPort* banner = ports->selectedFrame()->portBanner();
        QCOMPARE(banner->getText(), QStringLiteral("Input"));
        QCOMPARE(banner->iconName(), QStringLiteral("input_port_hollow"));
        // The icon name alone would not show that an image was really loaded.
        QVERIFY(!banner->iconLabel()->pixmap().isNull());
        QCOMPARE(banner->iconLabel()->alignment(), Qt::AlignVCenter | Qt::AlignLeft);
    }

    // A narrow banner elides its title, keeping 40 pixels free.
    void elision()
    {
        // At 200 pixels wide the title may use 200 - 40 = 160. The full text is kept apart from
        // the shown text, so widening to 4000 brings back all 60 letters.
        ZqxBannerBase* header = editor_->window().portManager()->headerBanner();
        header->setText(QString(60, QLatin1Char('W')));
        header->resize(200, header->height());
        header->elideText();
        QVERIFY(header->shownText().size() < 60);
        QVERIFY(QFontMetricsF(header->font()).horizontalAdvance(header->shownText()) <= 160);
        header->resize(4000, header->height());
        header->elideText();
        QCOMPARE(header->shownText(), header->getText());
    }

    // The corners cut: a rounded corner leaves the pixel in the very corner transparent; a radius of 0
    // leaves it painted. The edge outline is drawn in the theme's colour.
    void outlines()
    {
        QPixmap square(20, 20);
        square.fill(Qt::white);
        // QPixmap copies are implicitly shared and detach when painted on, so square stays white
        // for the edge check further down.
        QPixmap rounded = square;
        ZqxBannerBase::outlineAndRoundPixmapCorner(rounded, ui::ext::TopLeft);
        QCOMPARE(rounded.toImage().pixelColor(0, 0).alpha(), 0);
        QCOMPARE(rounded.toImage().pixelColor(19, 19), QColor(Qt::white));
        QPixmap edged = square;
        ZqxBannerBase::outlinePixmapEdge(edged, Qt::BottomEdge);
        const QColor border = QZYVThemeSettings::instance()->themeValue(QStringLiteral("Transformer/BorderColour")).toQColor();
        // The bottom row of a 20 pixel high pixmap is y = 19; rgb() leaves alpha out of the
        // comparison. The pixel at y = 5 shows that the line doesn't spread inwards.
        QCOMPARE(edged.toImage().pixelColor(10, 19).rgb(), border.rgb());
        QCOMPARE(edged.toImage().pixelColor(10, 5), QColor(Qt::white));

        QRectF rect(0, 0, 100, 20);
        QRectF left;
        QRectF right;
        // rect is both input and output: it comes back as the middle part. The ends cover 0 to 20
        // and 80 to 100, while the middle runs from 18 to 18 + 64 = 82, overlapping each end by 2
        // pixels.
        ZqxBannerBase::splitBannerRect(rect, left, right);
        QCOMPARE(left, QRectF(0, 0, 20, 20));
        QCOMPARE(right, QRectF(80, 0, 20, 20));
        QCOMPARE(rect, QRectF(18, 0, 64, 20));
    }

    // Without the theme's banner image a row is a plain title, still outlined without failing.
    void missingThemeImages()
    {
        PlainBanner plain;
        QVERIFY(!plain.hasStrip());
        // Drawn as top and then as bottom; the shape reported is that of the last call.
        plain.drawTopBanner();
        plain.drawBottomBanner();
        QCOMPARE(plain.shape(), ZqxBannerBase::Shape::Bottom);
        plain.setText(QStringLiteral("Untitled"));
        // 400 pixels leave ample room for the short title, so it must come through elideText()
        // unchanged.
        plain.resize(400, plain.height());
        plain.elideText();
        QCOMPARE(plain.shownText(), QStringLiteral("Untitled"));
        QVERIFY(plain.height() > 0);
    }
};

ZYV_TEST_MAIN(TestSelectionFrame)
#include "tst_selectionframe.moc"
