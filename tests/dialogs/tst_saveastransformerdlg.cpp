/*
 * Tests TLSaveAsTransformerDlg, whose answers together name one file, <folder>/<name>.zqx, along
 * with an insert mode and a password hash. Tests of OK first set a location that exists, since the
 * button depends on folder, name and password at once and a row should vary only one of them.
 * Browsing and OK are clicked for real, with the answers to the dialogs they open queued
 * beforehand in QZYVInteraction. The folder shown and the entry last chosen by the user are
 * tracked apart, which is what locations() is mostly about.
 */
#include "zyvtest.h"

#include "dialogs/tlsaveastransformerdlg.h"
#include "widgets/qzyvcombobox.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvlineedit.h"
#include "wsmodel/workspacepassword.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

// "Export as Custom Transformer": the folders offered, insert modes, locations, names that cannot become
// a file name, the password answered only as a hash (never the hash of nothing), and replacing a file.
class TestSaveAsTransformerDlg : public QObject
{
    Q_OBJECT

    static const QList<QString>& modes()
    {
        // Each mode stands in the list twice, so these eight entries must end up as four in the
        // box. The static list is built on the first call, and a reference to it stays valid
        // afterwards.
        static const QList<QString> list{"Embedded by Default", "Embedded by Default", "Linked by Default",
                                         "Linked by Default",   "Embedded Always",     "Embedded Always",
                                         "Linked Always",       "Linked Always"};
        return list;
    }

private slots:
    void init() { QZYVInteraction::clear(); }

    void saveLocations()
    {
        const QStringList folders{"/opt/zyv/Transformers", "/home/u/Documents/ZYV/Transformers",
                                  "/home/u/.local/share/ZYV/zyvtrellan/Transformers", "/srv/shared/Transformers",
                                  "/OPT/zyv/Transformers"};
        // Folders under either of the two directories passed last are dropped: the first lies in
        // "/opt/zyv", the third in the user's ".local/share" one. "/OPT/zyv/Transformers" stays
        // because letter case counts, and the order of the rest is kept.
        QCOMPARE(TLSaveAsTransformerDlg::saveLocations(folders, "/opt/zyv", "/home/u/.local/share/ZYV/zyvtrellan"),
                 (QStringList{"/home/u/Documents/ZYV/Transformers", "/srv/shared/Transformers", "/OPT/zyv/Transformers"}));
        TLSaveAsTransformerDlg dialog(nullptr);
        QCOMPARE(dialog.lastLocationIndex(), 0);
    }

    void insertModes_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("listed") << "Linked Always" << "Linked Always";
        // The match is exact; a mode that differs only in case counts as unknown and gives the
        // first entry.
        QTest::newRow("other letter case") << "linked always" << "Embedded by Default";
        QTest::newRow("unknown") << "Sometimes" << "Embedded by Default";
    }
    void insertModes()
    {
        QFETCH(QString, current);
        QFETCH(QString, chosen);
        TLSaveAsTransformerDlg dialog(nullptr);
        dialog.setTransformerInsertMode(modes(), current);
        QCOMPARE(dialog.insertModeBox()->count(), 4);
        QCOMPARE(dialog.transformerInsertMode(), chosen);
    }

    // A listed folder becomes the current entry, another is shown as typed; neither is the user's choice.
    // A browse cancelled at the warning goes back to the entry chosen last.
    void locations()
    {
        QTemporaryDir a, b, other;
        TLSaveAsTransformerDlg dialog(nullptr);
        // The dialog's own folders are replaced with two known ones, so that indexes 0 and 1 mean
        // the same on any machine.
        dialog.locationBox()->clear();
        dialog.locationBox()->addItems({a.path(), b.path()});
        dialog.locationBox()->setCurrentIndex(1);
        QCOMPARE(dialog.lastLocationIndex(), 1);
        dialog.setLocation(a.path());
        QCOMPARE(dialog.locationBox()->currentIndex(), 0);
        // The current entry moved to 0, yet the last choice is still 1, because setLocation() is
        // not the user choosing.
        QCOMPARE(dialog.lastLocationIndex(), 1);
        dialog.setLocation(other.path());
        QCOMPARE(dialog.location(), other.path());
        // An empty location is ignored and does not blank the field.
        dialog.setLocation(QString());
        QCOMPARE(dialog.location(), other.path());

        // Goes by way of 1 because QComboBox signals only real changes: choosing 0 while it is
        // already current would leave lastLocationIndex() at 1.
        dialog.locationBox()->setCurrentIndex(1);
        dialog.locationBox()->setCurrentIndex(0);
        QCOMPARE(dialog.lastLocationIndex(), 0);
        // Makes entry 1 current while the last choice is 0, so a cancelled browse has somewhere to
        // go back to.
        dialog.setLocation(b.path());
        // Created after the setup, so it counts only what browsing does: the return to entry 0
        // must happen without announcing a change of index.
        QSignalSpy indexChanges(dialog.locationBox(), &QComboBox::currentIndexChanged);
        QZYVInteraction::pushAnswer(QStringLiteral("non-default location"), QStringLiteral("No"));
        dialog.browseButton()->click();
        QCOMPARE(dialog.locationBox()->currentIndex(), 0);
        QCOMPARE(indexChanges.size(), 0);
        QCOMPARE(QZYVInteraction::last().informative,
                 QStringLiteral("Trellan cannot use custom transformers that are stored outside the default location."));

        // Going on: the folder chosen becomes the text; a cancelled chooser leaves it.
        QZYVInteraction::pushAnswer(QStringLiteral("non-default location"), QStringLiteral("Yes"));
        QZYVInteraction::pushAnswer(QStringLiteral("Select custom save location"), other.path());
        dialog.browseButton()->click();
        QCOMPARE(dialog.location(), other.path());
        QZYVInteraction::pushAnswer(QStringLiteral("non-default location"), QStringLiteral("Yes"));
        QZYVInteraction::pushAnswer(QStringLiteral("Select custom save location"), QString());
        dialog.browseButton()->click();
        QCOMPARE(dialog.location(), other.path());
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    }

    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "RoadCleaner" << true;
        QTest::newRow("blanks inside") << "Road Cleaner" << true;
        QTest::newRow("empty") << "" << false;
        // The name becomes part of a path: in the folder "/a/b/c" this one would lead to
        // "/a/bin/x.zqx", outside the chosen location.
        QTest::newRow("slash") << "../../bin/x" << false;
        // Refused on every platform, even where a backslash is an ordinary character in a file
        // name.
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("tab") << "a\tb" << false;
        QTest::newRow("line break") << "a\nb" << false;
    }
    void names()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QTemporaryDir folder;
        TLSaveAsTransformerDlg dialog(nullptr);
        // With a folder that exists, the name alone decides whether OK is enabled.
        dialog.setLocation(folder.path());
        dialog.setTransformerName(name);
        QCOMPARE(dialog.okButton()->isEnabled(), valid);
        dialog.setTransformerName(QStringLiteral("ok"));
        QVERIFY(dialog.okButton()->isEnabled());
        // A folder that is not there is no location either.
        dialog.setLocation(folder.filePath(QStringLiteral("missing")));
        QVERIFY(!dialog.okButton()->isEnabled());
    }

    // The password leaves the dialog as an Argon2id hash of what was typed; nothing typed gives nothing,
    // never the hash of an empty text; a password that cannot be hashed keeps the dialog open.
    void password_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("okEnabled");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("none") << "" << true << true;
        QTest::newRow("good") << "Road-Cleaner-42" << true << true;
        // Weakness is caught while typing, so OK is never enabled and hashing is not reached.
        QTest::newRow("too weak") << "abc" << false << false;
        // 5004 characters pass the strength check, so OK is enabled and the failure comes only
        // when the click tries to hash them.
        QTest::newRow("too long to hash") << QStringLiteral("Aa1!") + QString(5000, QLatin1Char('x')) << true << false;
    }
    void password()
    {
        QFETCH(QString, typed);
        QFETCH(bool, okEnabled);
        QFETCH(bool, accepted);
        QTemporaryDir folder;
        TLSaveAsTransformerDlg dialog(nullptr);
        dialog.setLocation(folder.path());
        dialog.setTransformerName(QStringLiteral("Cleaner"));
        dialog.passwordField()->setText(typed);
        QCOMPARE(dialog.okButton()->isEnabled(), okEnabled);
        if (!okEnabled)
            return;
        // Queued for each row that gets this far, although only the one that is too long should
        // raise the error; init() clears QZYVInteraction before the next row.
        QZYVInteraction::pushAnswer(QStringLiteral("could not be protected"), QStringLiteral("Ok"));
        dialog.okButton()->click();
        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        if (!accepted) {
            QCOMPARE(QZYVInteraction::last().kind, QStringLiteral("error"));
            QVERIFY(dialog.password().isEmpty());
            // The error must not show the password. Its first eight characters, "Aa1!xxxx", are
            // searched for, so a shortened copy would be noticed as well.
            QVERIFY(!QZYVInteraction::last().text.contains(typed.left(8)));
            return;
        }
        if (typed.isEmpty()) {
            QVERIFY(dialog.password().isEmpty());
        } else {
            QVERIFY(WorkspacePassword::isHash(dialog.password()));
            // Argon2id hashes carry a random salt, so the result differs from run to run and is
            // verified against the typed text, not compared with a fixed string.
            QVERIFY(WorkspacePassword::verify(typed, dialog.password()));
            QVERIFY(!dialog.password().contains(typed));
        }
    }

    // An existing <folder>/<name>.zqx is asked about with its full path; No keeps the dialog open.
    void replacingAFile()
    {
        QTemporaryDir folder;
        const QString existing = folder.path() + QStringLiteral("/Cleaner.zqx");
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // An empty file is enough, because the question depends on its existence and not on its
        // content.
        file.close();
        TLSaveAsTransformerDlg dialog(nullptr);
        dialog.setLocation(folder.path());
        dialog.setTransformerName(QStringLiteral("Cleaner"));
        QZYVInteraction::pushAnswer(QStringLiteral("Confirm File Overwrite"), QStringLiteral("No"));
        dialog.okButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(QZYVInteraction::last().text, QStringLiteral("'%1' already exists.<br><b>Do you want to replace it?</b>")
                                                   .arg(QDir::toNativeSeparators(existing)));
        QZYVInteraction::pushAnswer(QStringLiteral("Confirm File Overwrite"), QStringLiteral("Yes"));
        dialog.okButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The name and folder are reported apart, without the ".zqx" that was added to look for
        // the file.
        QCOMPARE(dialog.transformerName(), QStringLiteral("Cleaner"));
        QCOMPARE(dialog.location(), folder.path());
    }
};

ZYV_TEST_MAIN(TestSaveAsTransformerDlg)
#include "tst_saveastransformerdlg.moc"
