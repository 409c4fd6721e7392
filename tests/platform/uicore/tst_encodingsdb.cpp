/*
 * Looks up encodings by name and by wildcard pattern in one shared database. A lookup by name
 * returns whether the name is known and fills in the canonical name, a description and a number
 * through its reference arguments. A lookup by pattern returns a sorted list of canonical names.
 */
#include "zyvtest.h"

#include "uicore/encodingsdb.h"

using ui::core::EncodingsDB;

class TestEncodingsDB : public QObject
{
    Q_OBJECT
private slots:
    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("canonical"); // empty: unknown
        QTest::newRow("canonical") << "UTF-8"
                                   << "UTF-8";
        QTest::newRow("other case") << "utf-8"
                                    << "UTF-8";
        QTest::newRow("alias") << "latin1"
                               << "ISO-8859-1";
        QTest::newRow("unknown") << "klingon"
                                 << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void names()
    {
        QFETCH(QString, name);
        QFETCH(QString, canonical);
        QString found, description;
        int mib = -1;
        // An empty canonical column means that the lookup must fail; the three output arguments
        // are then not looked at.
        QCOMPARE(EncodingsDB::instance().encodingInfo(name, found, description, mib), !canonical.isEmpty());
        if (!canonical.isEmpty()) {
            QCOMPARE(found, canonical);
            QVERIFY(description.startsWith(canonical));
            QVERIFY(mib > 0);
        }
    }

    void patterns()
    {
        const EncodingsDB& database = EncodingsDB::instance();
        // The question mark stands for exactly one character, so ISO-8859-1 matches and
        // ISO-8859-15 does not. The pattern is in lower case and the names are not, so case is
        // ignored.
        const QStringList iso = database.encodingsMatchingPattern(QStringLiteral("iso-8859-?"));
        QVERIFY(iso.contains(QStringLiteral("ISO-8859-1")));
        QVERIFY(!iso.contains(QStringLiteral("ISO-8859-15")));
        QVERIFY(database.encodingsMatchingPattern(QStringLiteral("NOPE-*")).isEmpty());
        const QStringList all = database.encodingsMatchingPattern(QStringLiteral("*"));
        QVERIFY(std::is_sorted(all.cbegin(), all.cend()));
        QVERIFY(all.contains(QStringLiteral("UTF-16")));
    }
};

ZYV_TEST_MAIN(TestEncodingsDB)
#include "tst_encodingsdb.moc"
