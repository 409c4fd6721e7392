#include "zyvtest.h"

#include "zqwfixture.h"

#include "wsmodel/zqwtext.h"

#include <QtCore/QDataStream>
#include <QtCore/QDateTime>
#include <QtCore/QIODevice>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>

namespace {

// A QVariant stream as Qt writes it, base64: `build` appends what follows the version.
template <typename Build>
QString zqwtextStream(Build build)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    build(out);
    return QString::fromLatin1(bytes.toBase64());
}

QString zqwtextNestedLists(int depth)
{
    return QString::fromLatin1(zqwfixture::nestedVariantLists(depth).toBase64());
}

} // namespace

class TestZqwText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void displayValuesRoundTrip_data();
    void displayValuesRoundTrip();
    void hostileVariantsAreRefusedWithAReason_data();
    void hostileVariantsAreRefusedWithAReason();
    void valuesOutsideTheVariantRuleAreNotWritten();
};

void TestZqwText::displayValuesRoundTrip_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("type");
    QTest::newRow("strings with empty items")
        << QVariant(QStringList{QStringLiteral("a"), QString(), QStringLiteral("b"), QString()})
        << QStringLiteral("strings");
    QTest::newRow("one empty string") << QVariant(QStringList{QString()}) << QStringLiteral("strings");
    QTest::newRow("no strings") << QVariant(QStringList()) << QStringLiteral("strings");
    QTest::newRow("a dash is an item like any other")
        << QVariant(QStringList{QStringLiteral("-"), QStringLiteral(" ")}) << QStringLiteral("strings");
    QVariantMap inner{{QStringLiteral("n"), 3}, {QStringLiteral("s"), QStringLiteral("x")}};
    QVariantList nested{1, QStringLiteral("two"), QVariantList{true, 4.5, QVariant(qlonglong(1) << 40)}, inner};
    for (int i = 0; i < 13; ++i) // the innermost values stand 16 levels deep, the most allowed
        nested = QVariantList{QVariant(nested)};
    QTest::newRow("lists and maps, nested") << QVariant(nested) << QStringLiteral("variant");
    QTest::newRow("bytes") << QVariant(QByteArray("\0\1\2", 3)) << QStringLiteral("variant");
    QTest::newRow("map with strings")
        << QVariant(QVariantMap{{QStringLiteral("k"), QStringList{QStringLiteral("a"), QString()}}})
        << QStringLiteral("variant");
}

void TestZqwText::displayValuesRoundTrip()
{
    QFETCH(QVariant, value);
    QFETCH(QString, type);
    QString writtenType, text;
    QVERIFY(ZQWText::encodeVariant(value, writtenType, text));
    QCOMPARE(writtenType, type);
    QVariant back;
    QString reason;
    QVERIFY2(ZQWText::decodeVariant(writtenType, text, back, &reason), qPrintable(reason));
    QCOMPARE(back, value);
}

void TestZqwText::hostileVariantsAreRefusedWithAReason_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    // Deep enough to overflow the stack if it were decoded recursively.
    QTest::newRow("30,000 nested lists") << QStringLiteral("variant") << zqwtextNestedLists(30000)
                                         << QStringLiteral("nested deeper than 16 levels");
    QTest::newRow("16 nested lists") << QStringLiteral("variant") << zqwtextNestedLists(16)
                                     << QStringLiteral("nested deeper than 16 levels");
    QTest::newRow("a type of its own") << QStringLiteral("variant") << zqwtextStream([](QDataStream& out) {
        out << quint32(QMetaType::User) << qint8(0) << QByteArray("Gadget");
    }) << QStringLiteral("which a workspace does not hold");
    QTest::newRow("an image") << QStringLiteral("variant") << zqwtextStream([](QDataStream& out) {
        out << quint32(QMetaType::QImage) << qint8(0) << quint32(0);
    }) << QStringLiteral("which a workspace does not hold");
    QTest::newRow("a count of billions") << QStringLiteral("variant") << zqwtextStream([](QDataStream& out) {
        out << quint32(QMetaType::QVariantList) << qint8(0) << quint32(0x7fffffff);
    }) << QStringLiteral("a count larger than the value");
    QTest::newRow("a string longer than the value") << QStringLiteral("variant") << zqwtextStream([](QDataStream& out) {
        out << quint32(QMetaType::QString) << qint8(0) << quint32(1000);
    }) << QStringLiteral("cut short");
    QTest::newRow("bytes after the value") << QStringLiteral("variant") << zqwtextStream([](QDataStream& out) {
        out << quint32(QMetaType::Bool) << qint8(0) << qint8(1) << qint8(1);
    }) << QStringLiteral("bytes after the value");
    QTest::newRow("not base64") << QStringLiteral("variant") << QStringLiteral("@@@@") << QStringLiteral("not base64");
    QTest::newRow("strings, not base64") << QStringLiteral("strings") << QStringLiteral("YQ== @@") << QString();
}

void TestZqwText::hostileVariantsAreRefusedWithAReason()
{
    QFETCH(QString, type);
    QFETCH(QString, text);
    QFETCH(QString, reason);
    QVariant value = QStringLiteral("untouched");
    QString why;
    QVERIFY(!ZQWText::decodeVariant(type, text, value, &why));
    QVERIFY2(why.contains(reason), qPrintable(why));
    QCOMPARE(value, QVariant(QStringLiteral("untouched")));
}

void TestZqwText::valuesOutsideTheVariantRuleAreNotWritten()
{
    QString type, text;
    // A type the reader would refuse is refused when saving, not after.
    QVERIFY(!ZQWText::encodeVariant(QVariant(QDateTime::currentDateTimeUtc()), type, text));
    QVERIFY(!ZQWText::encodeVariant(QVariant(QVariantList{QVariant(QDateTime::currentDateTimeUtc())}), type, text));
    QVariantList deep{1};
    for (int i = 0; i < 15; ++i) // 17 levels; the list inside it has 16
        deep = QVariantList{QVariant(deep)};
    QVERIFY(!ZQWText::encodeVariant(QVariant(deep), type, text));
    QVERIFY(ZQWText::encodeVariant(QVariant(deep.first()), type, text));
}

ZYV_TEST_MAIN(TestZqwText)
#include "tst_zqwtext.moc"
