#include "zyvtest.h"

#include "zqwfixture.h"

#include "wsmodel/zqwtext.h"

#include <QtCore/QDataStream>
#include <QtCore/QDateTime>
#include <QtCore/QIODevice>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>

#include <cmath>
#include <limits>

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
    void numbersReadAsWritten_data();
    void numbersReadAsWritten();
    void numbersWrittenInTheirShortestForm_data();
    void numbersWrittenInTheirShortestForm();
    void negativeZeroStaysNegative();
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

// Whole numbers take a short way; what is read and what is refused stays that of the general reading.
void TestZqwText::numbersReadAsWritten_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("number");
    QTest::addColumn<bool>("isWhole"); // read by toInt (within the 64-bit range)
    const auto row = [](const char* name, const char* text, bool isNumber, double number, bool isWhole) {
        QTest::newRow(name) << QString::fromUtf8(text) << isNumber << number << isWhole;
    };
    row("whole", "250", true, 250, true);
    row("negative", "-30", true, -30, true);
    row("plus", "+5", true, 5, true);
    row("plus and minus", "+-3", true, -3, true);
    row("leading zeros", "007", true, 7, true);
    row("zero", "0", true, 0, true);
    row("15 digits", "123456789012345", true, 123456789012345.0, true);
    row("16 digits", "1234567890123456", true, 1234567890123456.0, true);
    row("20 digits", "12345678901234567890", true, 12345678901234567890.0, false);
    row("fraction", "2.5", true, 2.5, false);
    row("exponent", "1e3", true, 1000, false);
    row("plus alone", "+", false, 0, false);
    row("minus alone", "-", false, 0, false);
    row("empty", "", false, 0, false);
    row("two minus", "--1", false, 0, false);
    row("two plus", "++1", false, 0, false);
    row("minus after", "1-", false, 0, false);
    row("space before", " 1", false, 0, false);
    row("space after", "1 ", false, 0, false);
    row("hexadecimal", "0x1", false, 0, false);
    row("Arabic digit", "\xd9\xa1", false, 0, false);
    row("infinity", "inf", false, 0, false);
}

// Whole numbers take a short way when written too; the text stays that of the shortest general form.
void TestZqwText::numbersWrittenInTheirShortestForm_data()
{
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 250.0 << QStringLiteral("250");
    QTest::newRow("negative") << -30.0 << QStringLiteral("-30");
    QTest::newRow("negative zero") << -0.0 << QStringLiteral("0");
    QTest::newRow("largest short") << 99999.0 << QStringLiteral("99999");
    QTest::newRow("smallest short") << -99999.0 << QStringLiteral("-99999");
    QTest::newRow("exponent is shorter") << 100000.0 << QStringLiteral("1e+05");
    QTest::newRow("negative exponent is shorter") << -100000.0 << QStringLiteral("-1e+05");
    QTest::newRow("digits are shorter") << 120000.0 << QStringLiteral("120000");
    QTest::newRow("fraction") << 2.25 << QStringLiteral("2.25");
    QTest::newRow("fraction near whole") << 99998.5 << QStringLiteral("99998.5");
    QTest::newRow("beyond int") << 1e12 << QStringLiteral("1e+12");
}

void TestZqwText::numbersWrittenInTheirShortestForm()
{
    QFETCH(double, number);
    QFETCH(QString, text);
    QCOMPARE(ZQWText::number(number), text);
}

void TestZqwText::numbersReadAsWritten()
{
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(double, number);
    QFETCH(bool, isWhole);
    double d = 42;
    QCOMPARE(ZQWText::toDouble(text, d), isNumber);
    QCOMPARE(d, isNumber ? number : 42.0);
    qint64 i = 42;
    QCOMPARE(ZQWText::toInt(text, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), i), isWhole);
    QCOMPARE(i, isWhole ? qint64(number) : 42);
    if (isWhole && number != 0) {
        // Bounds hold on the short way too.
        QVERIFY(!ZQWText::toInt(text, qint64(number) + 1, std::numeric_limits<qint64>::max(), i));
        QVERIFY(!ZQWText::toInt(text, std::numeric_limits<qint64>::min(), qint64(number) - 1, i));
    }
}

void TestZqwText::negativeZeroStaysNegative()
{
    double d = 1;
    QVERIFY(ZQWText::toDouble(QStringLiteral("-0"), d));
    QVERIFY(d == 0 && std::signbit(d));
    QVERIFY(ZQWText::toDouble(QStringLiteral("+-0"), d));
    QVERIFY(d == 0 && std::signbit(d));
    QVERIFY(ZQWText::toDouble(QStringLiteral("0"), d));
    QVERIFY(d == 0 && !std::signbit(d));
    qint64 i = 1;
    QVERIFY(ZQWText::toInt(QStringLiteral("-0"), -5, 5, i));
    QCOMPARE(i, 0);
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
