// The suite's label: made with its name and text, and a click reported only for a left press and
// release on the label.
#include "zyvtest.h"

#include "widgets/qzyvlabel.h"

#include <QSignalSpy>

class TestLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void made()
    {
        // Both labels below are created with new and become children of this widget, so its
        // destructor deletes them when the slot ends; nothing else has to.
        QWidget parent;
        auto* named = new QZYVLabel(QStringLiteral("Prompt"), &parent);
        QCOMPARE(named->objectName(), QStringLiteral("Prompt"));
        QVERIFY(named->text().isEmpty());
        QCOMPARE(named->parentWidget(), &parent);
        // One string is the object name alone and leaves the text empty, as checked above; with
        // two, the name comes first and the text second.
        auto* withText = new QZYVLabel(QStringLiteral("name"), QStringLiteral("Name"), &parent);
        QCOMPARE(withText->objectName(), QStringLiteral("name"));
        QCOMPARE(withText->text(), QStringLiteral("Name"));
    }

    void clicked_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("releasedOutside");
        QTest::addColumn<int>("clicks");

        QTest::newRow("left press and release") << int(Qt::LeftButton) << false << 1;
        QTest::newRow("released outside") << int(Qt::LeftButton) << true << 0;
        QTest::newRow("right button") << int(Qt::RightButton) << false << 0;
    }

    void clicked()
    {
        QFETCH(int, button);
        QFETCH(bool, releasedOutside);
        QZYVLabel label(QStringLiteral("linkArrow"), QStringLiteral("text"), nullptr);
        label.resize(100, 20);
        QSignalSpy clicks(&label, &QZYVLabel::clicked);
        const auto mouse = Qt::MouseButton(button);
        QTest::mousePress(&label, mouse, {}, QPoint(10, 10));
        // The label is 100 by 20, so (300, 10) lies right of it at a valid height. The inside
        // release is two pixels from the press and must still count as a click.
        QTest::mouseRelease(&label, mouse, {}, releasedOutside ? QPoint(300, 10) : QPoint(12, 10));
        QTEST(int(clicks.count()), "clicks");
    }
};

ZYV_TEST_MAIN(TestLabel)
#include "tst_label.moc"
