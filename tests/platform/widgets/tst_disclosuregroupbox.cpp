/*
 * Drives QZYVDisclosureGroupBox from outside: folding by its arrow button and by setExpanded,
 * turning collapsibility off, and use as an ordinary checkable group box. Each test builds its own
 * box with a layout and label children, then reads the labels' hidden or enabled state. The two
 * folding tests also count expandedChanged signals, so a change made twice or wrongly announced
 * shows up.
 */
#include "zyvtest.h"

#include "widgets/qzyvdisclosuregroupbox.h"

#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>

class TestDisclosureGroupBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void foldingHidesOnlyWhatWasShown_data()
    {
        // isHidden() tells a widget hidden in its own right from one that merely sits in an
        // invisible parent. The same checks therefore hold on both rows, where isVisible() would
        // be false for the labels of a box never shown.
        QTest::addColumn<bool>("shown");
        QTest::newRow("box on screen") << true;
        QTest::newRow("box not shown yet") << false;
    }

    void foldingHidesOnlyWhatWasShown()
    {
        QFETCH(bool, shown);
        QZYVDisclosureGroupBox box(QStringLiteral("Input"));
        auto* layout = new QVBoxLayout(&box);
        auto* first = new QLabel(QStringLiteral("first"), &box);
        auto* hidden = new QLabel(QStringLiteral("hidden by its owner"), &box);
        layout->addWidget(first);
        layout->addWidget(hidden);
        // Hidden before folding, so that the unfolding below can prove it restores first and late
        // but leaves this one alone.
        hidden->hide();
        if (shown)
            box.show();

        QSignalSpy expanded(&box, &QZYVDisclosureGroupBox::expandedChanged);
        QVERIFY(box.isExpanded());
        QVERIFY(box.isCollapsible());

        // Clicking the arrow folds the contents away.
        box.disclosureButton()->click();
        QVERIFY(!box.isExpanded());
        QCOMPARE(expanded.count(), 1);
        QCOMPARE(expanded.at(0).at(0).toBool(), false);
        QVERIFY(first->isHidden());
        QCOMPARE(box.disclosureButton()->arrowType(), Qt::RightArrow);

        // A widget added while folded stays folded.
        auto* late = new QLabel(QStringLiteral("late"), &box);
        layout->addWidget(late);
        // In a visible box the layout shows a new child through a queued call. Without delivering
        // it here, late could pass as hidden merely because its show was still pending.
        QCoreApplication::sendPostedEvents();
        QVERIFY(late->isHidden());

        box.setExpanded(true);
        QCOMPARE(expanded.count(), 2);
        QVERIFY(!first->isHidden());
        QVERIFY(!late->isHidden());
        QVERIFY(hidden->isHidden());
        QVERIFY(!box.disclosureButton()->isHidden());
        QCOMPARE(box.disclosureButton()->arrowType(), Qt::DownArrow);
    }

    void notCollapsibleAlwaysShowsItsContents()
    {
        QZYVDisclosureGroupBox box(QStringLiteral("Output"));
        auto* layout = new QVBoxLayout(&box);
        auto* label = new QLabel(QStringLiteral("content"), &box);
        layout->addWidget(label);
        box.show();

        // Folded before the spy exists, so the count covers just what follows: one signal for the
        // forced unfolding.
        box.setExpanded(false);
        QVERIFY(label->isHidden());

        // Becoming not collapsible unfolds and hides the arrow.
        QSignalSpy expanded(&box, &QZYVDisclosureGroupBox::expandedChanged);
        box.setCollapsible(false);
        QVERIFY(box.isExpanded());
        QVERIFY(!label->isHidden());
        QCOMPARE(expanded.count(), 1);
        QVERIFY(box.disclosureButton()->isHidden());

        // If setExpanded(false) were obeyed, the toggle would undo it and isExpanded() would still
        // be true. The count staying at 1 rules that out.
        box.setExpanded(false);
        box.toggleExpanded();
        QVERIFY(box.isExpanded());
        QVERIFY(!label->isHidden());
        QCOMPARE(expanded.count(), 1);
    }

    void checkableStaysAGroupBox()
    {
        QZYVDisclosureGroupBox box(QStringLiteral("Replaced By"));
        auto* layout = new QVBoxLayout(&box);
        auto* label = new QLabel(QStringLiteral("content"), &box);
        layout->addWidget(label);
        box.setCheckable(true);
        box.setChecked(false);
        QVERIFY(!label->isEnabled());
        box.setChecked(true);
        QVERIFY(label->isEnabled());
        QCOMPARE(box.title(), QStringLiteral("Replaced By"));
    }
};

ZYV_TEST_MAIN(TestDisclosureGroupBox)
#include "tst_disclosuregroupbox.moc"
