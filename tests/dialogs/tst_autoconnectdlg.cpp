/*
 * Fills a document in memory, builds the AutoConnect dialog on it and works its controls without
 * running it modally. The document is filled before the dialog is built, and the controls are
 * reached by object name, so renaming one in the dialog breaks these tests. OK is pressed by
 * calling onOK(); its outcome shows in the dialog's result and in the errors recorded by
 * QZYVInteraction, which init() empties before each test.
 */
#include "zyvtest.h"

#include "dialogs/qzyvautoconnectdlg.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"

#include <QComboBox>
#include <QRadioButton>

namespace {

// The combo pointer is tested in the loop condition, so an unknown name gives an empty list and
// not a crash.
QStringList entries(const QZYVAutoConnectDlg& dialog, const char* name)
{
    QStringList texts;
    const auto* combo = dialog.findChild<QComboBox*>(QString::fromLatin1(name));
    for (int i = 0; combo && i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

// The name must exist, as the pointer is used unchecked. The text must match an entry exactly:
// findText() gives -1 otherwise, and that index clears the selection.
void choose(QZYVAutoConnectDlg& dialog, const char* name, const QString& text)
{
    auto* combo = dialog.findChild<QComboBox*>(QString::fromLatin1(name));
    combo->setCurrentIndex(combo->findText(text));
}

// Errors come back in the order they were shown and add up over a test, so a second onOK() is
// checked against both messages.
QStringList errorsShown()
{
    QStringList texts;
    for (const QZYVInteractionRecord& record : QZYVInteraction::records())
        if (record.kind == QLatin1String("error"))
            texts.append(record.text);
    return texts;
}

} // namespace

// The AutoConnect dialog: the writer and the feature type to clone, offered in natural order, the two
// checks of OK in their order, and the No choice that leaves no feature type to clone.
class TestAutoConnectDlg : public QObject
{
    Q_OBJECT

private slots:
    void init() { QZYVInteraction::clear(); }

    void emptyWorkspaceAsksForAFeatureTypeFirst()
    {
        TLSuperDoc doc;
        QZYVAutoConnectDlg dialog(doc.mainDocument(), nullptr);
        QVERIFY(entries(dialog, "datasetList").isEmpty());
        dialog.onOK();
        QCOMPARE(errorsShown(), QStringList{"No Feature Type Selected"});
        // Rejected is also the result a QDialog starts with, so this shows that OK did not accept
        // the dialog.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // With No, the missing writer is what OK reports.
        dialog.findChild<QRadioButton*>(QStringLiteral("cloneNo"))->setChecked(true);
        dialog.onOK();
        QCOMPARE(errorsShown(), (QStringList{"No Feature Type Selected", "No Writer Selected"}));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void choicesInNaturalOrder()
    {
        TLSuperDoc doc;
        TLMainDoc* main = doc.mainDocument();
        // Number 10 is added before 2, and as plain text "CSV_10" also sorts before "CSV_2". The
        // expected order can thus come neither from insertion nor from simple string comparison.
        main->addWriter(QStringLiteral("CSV"), QStringLiteral("/out/Roads10"), QStringLiteral("CSV_10"));
        main->addWriter(QStringLiteral("CSV"), QStringLiteral("/out/Roads2"), QStringLiteral("CSV_2"));
        main->addFeatureType(QStringLiteral("CSV_10"), QStringLiteral("Road10"));
        main->addFeatureType(QStringLiteral("CSV_10"), QStringLiteral("Road2"), QPointF(0, 100));
        QZYVAutoConnectDlg dialog(main, nullptr);
        const QStringList writers = entries(dialog, "datasetList");
        QCOMPARE(writers.size(), 3);
        QCOMPARE(writers.first(), QString()); // a choice to make
        // Only the keyword is looked for, as the entry may hold more text; the whole entry is then
        // passed to choose().
        QVERIFY2(writers[1].contains(QLatin1String("CSV_2")) && writers[2].contains(QLatin1String("CSV_10")),
                 qPrintable(writers.join(QLatin1String(" | "))));
        QCOMPARE(entries(dialog, "cloneList"), (QStringList{"", "Road2", "Road10"}));

        // Yes, a feature type and a writer: accepted with both.
        choose(dialog, "cloneList", QStringLiteral("Road10"));
        choose(dialog, "datasetList", writers[1]);
        dialog.onOK();
        QVERIFY(errorsShown().isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The dialog hands back the writer's keyword, not the text of the chosen entry.
        QCOMPARE(dialog.writerKeyword(), QStringLiteral("CSV_2"));
        QVERIFY(dialog.cloneFeatureType());
        QCOMPARE(dialog.cloneFeatureType()->name(), QStringLiteral("Road10"));
    }

    void noLeavesCloneNull()
    {
        TLSuperDoc doc;
        TLMainDoc* main = doc.mainDocument();
        main->addWriter(QStringLiteral("CSV"), QStringLiteral("/out/only"), QStringLiteral("CSV_1"));
        main->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("roads"));
        QZYVAutoConnectDlg dialog(main, nullptr);
        // One writer and one feature type: no empty entry, both preselected.
        QCOMPARE(entries(dialog, "datasetList").size(), 1);
        QCOMPARE(entries(dialog, "cloneList"), QStringList{"roads"});
        auto* clones = dialog.findChild<QComboBox*>(QStringLiteral("cloneList"));
        QVERIFY(clones->isEnabled());
        dialog.findChild<QRadioButton*>(QStringLiteral("cloneNo"))->setChecked(true);
        QVERIFY(!clones->isEnabled());
        dialog.onOK();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.writerKeyword(), QStringLiteral("CSV_1"));
        // The radio button decides: the feature type is null although "roads" was preselected in
        // the list.
        QCOMPARE(dialog.cloneFeatureType(), nullptr);
    }

    void heightFixedOnFirstShowOnly()
    {
        TLSuperDoc doc;
        QZYVAutoConnectDlg dialog(doc.mainDocument(), nullptr);
        // This is Qt's default maximum, so the constructor has set no limit on the height yet.
        QCOMPARE(dialog.maximumHeight(), QWIDGETSIZE_MAX);
        dialog.show();
        // The height is read only once the window is exposed, when showing it has taken effect.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const int fixed = dialog.maximumHeight();
        QCOMPARE(fixed, dialog.height());
        dialog.hide();
        // A limit 50 higher acts as a marker: if the second show fixed the height again, it would
        // be overwritten.
        dialog.setMaximumHeight(fixed + 50);
        dialog.show();
        QCOMPARE(dialog.maximumHeight(), fixed + 50);
    }
};

ZYV_TEST_MAIN(TestAutoConnectDlg)
#include "tst_autoconnectdlg.moc"
