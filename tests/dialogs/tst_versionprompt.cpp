#include "zyvtest.h"

#include "dialogs/tlversionprompt.h"
#include "widgets/qzyvcombobox.h"

#include <QLabel>
#include <QRadioButton>

// The version chooser: the new version it offers, which choice it opens on, and what getVersion() gives.
class TestVersionPrompt : public QObject
{
    Q_OBJECT

    static QRadioButton* newButton(TLVersionPrompt& p)
    {
        return p.findChild<QRadioButton*>(QStringLiteral("newVersionButton"));
    }
    static QRadioButton* editButton(TLVersionPrompt& p)
    {
        return p.findChild<QRadioButton*>(QStringLiteral("editVersionButton"));
    }
    static QZYVComboBox* list(TLVersionPrompt& p) { return p.findChild<QZYVComboBox*>(QStringLiteral("versioncmb")); }

private slots:
    void opening_data()
    {
        QTest::addColumn<QList<int>>("versions");
        QTest::addColumn<bool>("newVersionFlag");
        QTest::addColumn<int>("requested");
        QTest::addColumn<bool>("newChecked");
        QTest::addColumn<bool>("newEnabled");
        QTest::addColumn<bool>("listEnabled");
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("message");

        QTest::newRow("new version offered") << QList<int>{1, 3, 2} << true << -1 << true << true << false
                                             << "1" << 4 << "contains multiple versions of transformer 'Roads'.";
        QTest::newRow("requested 2, no new version")
            << QList<int>{1, 2, 3} << false << 2 << false << false << true << "2" << 2
            << "that are newer than the version you requested to edit.";
        QTest::newRow("no request, no new version") << QList<int>{5, 6} << false << -1 << false << false << true
                                                    << "5" << 5 << "created in newer versions of trellan.";
        QTest::newRow("requested version not listed")
            << QList<int>{1, 2} << true << 7 << false << true << true << "1" << 1 << "newer than the version";
        QTest::newRow("no versions, edit") << QList<int>{} << false << -1 << false << false << true << "" << 0
                                           << "created in newer versions";
        QTest::newRow("no versions, new") << QList<int>{} << true << -1 << true << true << false << "" << 1
                                          << "multiple versions";
    }

    void opening()
    {
        QFETCH(QList<int>, versions);
        QFETCH(bool, newVersionFlag);
        QFETCH(int, requested);
        QFETCH(bool, newChecked);
        QFETCH(bool, newEnabled);
        QFETCH(bool, listEnabled);
        QFETCH(QString, current);
        QFETCH(int, version);
        QFETCH(QString, message);

        TLVersionPrompt prompt(QStringLiteral("Roads"), versions, newVersionFlag, requested);
        QCOMPARE(prompt.windowTitle(), QStringLiteral("Select Transformer Version"));
        QCOMPARE(newButton(prompt)->isChecked(), newChecked);
        QCOMPARE(editButton(prompt)->isChecked(), !newChecked);
        QCOMPARE(newButton(prompt)->isEnabled(), newEnabled);
        QCOMPARE(list(prompt)->isEnabled(), listEnabled);
        QCOMPARE(list(prompt)->count(), versions.size());
        QCOMPARE(list(prompt)->currentText(), current);
        QCOMPARE(prompt.getVersion(), version);
        QVERIFY(!prompt.isResizable());
        const QLabel* label = prompt.findChild<QLabel*>(QStringLiteral("message"));
        QVERIFY(label);
        QVERIFY2(label->text().contains(message), qPrintable(label->text()));
    }

    // Switching between the two choices enables and disables the list; getVersion follows the choice.
    void switching()
    {
        TLVersionPrompt prompt(QStringLiteral("Roads"), {1, 3, 2}, true, -1);
        QVERIFY(!list(prompt)->isEnabled());
        editButton(prompt)->setChecked(true);
        QVERIFY(list(prompt)->isEnabled());
        QVERIFY(!newButton(prompt)->isChecked());
        list(prompt)->setCurrentIndex(1);
        QCOMPARE(prompt.getVersion(), 3);
        newButton(prompt)->setChecked(true);
        QVERIFY(!list(prompt)->isEnabled());
        QCOMPARE(prompt.getVersion(), 4);
    }

    // The name comes from a file: it is shown as text, never as markup.
    void nameShownAsText()
    {
        TLVersionPrompt prompt(QStringLiteral("<b>Roads</b>"), {1, 2}, true, -1);
        const QLabel* label = prompt.findChild<QLabel*>(QStringLiteral("message"));
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(label->text().contains(QStringLiteral("'<b>Roads</b>'")));
    }
};

ZYV_TEST_MAIN(TestVersionPrompt)
#include "tst_versionprompt.moc"
