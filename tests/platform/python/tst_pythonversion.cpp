/*
 * Checks how PythonVersion reads compatibility texts, with a table of inputs and expected numbers,
 * and then how versions answer questions about support, compatibility and display name. Text that
 * cannot be read is expected to give 0, 0, 0, the same numbers for every malformed row.
 */
#include "zyvtest.h"

#include "python/pythonversion.h"

// Compatibility texts read as Python versions, and what the versions answer.
class TestPythonVersion : public QObject
{
    Q_OBJECT

private slots:
    void fromString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("release");
        // Empty text is not an error: it stands for 2.7, unlike unreadable text such as "abc",
        // which gives zeros.
        QTest::newRow("empty") << "" << 2 << 7 << 0;
        // The first digit is the major version and the rest the minor, so "311" is 3 and 11, not
        // 31 and 1.
        QTest::newRow("311") << "311" << 3 << 11 << 0;
        QTest::newRow("27") << "27" << 2 << 7 << 0;
        QTest::newRow("setting value") << "python39" << 3 << 9 << 0;
        QTest::newRow("with a dot") << "3.9" << 0 << 0 << 0;
        QTest::newRow("major only") << "3" << 0 << 0 << 0;
        // A blank before the minor digits is accepted, while the form feed after them in the next
        // row is not.
        QTest::newRow("blank inside the minor") << "3 9" << 3 << 9 << 0;
        QTest::newRow("form feed") << "36\f" << 0 << 0 << 0;
        QTest::newRow("plus sign alone") << "+39" << 0 << 0 << 0;
        QTest::newRow("letters") << "abc" << 0 << 0 << 0;
        // Digits after this prefix name a release, not a Python version: 36 gives 3.11 with
        // release 7, not 3.6.
        QTest::newRow("release name") << "quarnis36" << 3 << 11 << 7;
        QTest::newRow("first release") << "quarnis10" << 2 << 7 << 1;
        QTest::newRow("later release") << "quarnis99" << 0 << 0 << 0;
    }
    void fromString()
    {
        QFETCH(QString, text);
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, release);
        QCOMPARE(PythonVersion::fromString(text), PythonVersion(major, minor, release));
    }

    void queries()
    {
        const PythonVersion py27(2, 7), py36(3, 6), py39(3, 9), py311(3, 11), none;
        QVERIFY(py39.isSupported() && py311.isSupported());
        QVERIFY(!py27.isSupported() && !py36.isSupported() && !none.isSupported());
        // Legacy is narrower than unsupported: 2.7 is neither supported nor a legacy Python 3.
        QVERIFY(py36.isLegacyPy3MinorVersion() && !py27.isLegacyPy3MinorVersion() && !py39.isLegacyPy3MinorVersion());
        // A newer minor version takes code written for an older one; another major version never does.
        QVERIFY(py311.isPotentiallyCompatible(py36));
        QVERIFY(!py36.isPotentiallyCompatible(py311));
        QVERIFY(!py311.isPotentiallyCompatible(py27));
        // An unknown version does not match even itself, so equality alone is not enough for
        // compatibility.
        QVERIFY(!none.isPotentiallyCompatible(none));
        // A Quarnis release's Python is met only by that release.
        const PythonVersion release7(3, 11, 7);
        QVERIFY(!py311.isPotentiallyCompatible(release7));
        // The object is the Python at hand and the argument the one asked for.
        QVERIFY(release7.isPotentiallyCompatible(PythonVersion::fromString(QStringLiteral("quarnis36"))));
        QCOMPARE(py311.pythonVersionLongName(), QStringLiteral("Python 3.11"));
        QCOMPARE(release7.pythonVersionLongName(), QStringLiteral("Quarn Quarnis Python 3.11"));
        QCOMPARE(none.pythonVersionLongName(), QStringLiteral("Unknown Python Version"));
    }
};

ZYV_TEST_MAIN(TestPythonVersion)
#include "tst_pythonversion.moc"
