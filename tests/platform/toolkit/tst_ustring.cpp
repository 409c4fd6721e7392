/*
 * Checks how strings in UTF-8, Latin-1, UTF-16 and the parsable form are converted, compared,
 * hashed, appended to and read as numbers. The parsable form writes characters such as separators
 * as names or code points in angle brackets. Many tests build a string from a QString and compare
 * its raw bytes or the text read back from it. A method ending in _data supplies the rows for the
 * test of the same name, which Qt Test runs once per row. The tests share no state, so their order
 * doesn't matter.
 */
#include "zyvtest.h"

#include "toolkit/flathashmap.h"
#include "toolkit/numbers.h"
#include "toolkit/parsabletext.h"
#include "toolkit/throwable.h"
#include "toolkit/uregex.h"
#include "toolkit/ustring.h"
#include "toolkit/ustringarray.h"

using vxk::Encoding;
using vxk::UString;
using vxk::UStringView;

// Makes the enum known to Qt's meta-type system for use as a column of a test table. The macro
// specialises a Qt template, so it has to stand in the global namespace, outside the block below.
Q_DECLARE_METATYPE(vxk::Encoding::Type)

namespace {

// size() counts code units, so a UTF-16 string has twice as many bytes: "ab" gives 4. Passing the
// length keeps embedded zeros, and the QByteArray holds its own copy, so it may outlive the
// string.
QByteArray bytesOf(const UString& s)
{
    return QByteArray(s.data(), qsizetype(s.isUtf16() ? s.size() * 2 : s.size()));
}

} // namespace

class TestUString : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fromQStringInEachEncoding_data();
    void fromQStringInEachEncoding();
    void convertsBetweenEncodings_data();
    void convertsBetweenEncodings();
    void parsableStepsOfTheEngineString();
    void comparesByCodeUnitWithinAnEncoding();
    void equalTextsAcrossEncodingsHashAlike();
    void appendConvertsIntoTheOwnEncoding();
    void rejectsEncodingsItCannotHold();
    void evaluatesEncodingNames_data();
    void evaluatesEncodingNames();
    void readsIntegers_data();
    void readsIntegers();
    void readsDoubles_data();
    void readsDoubles();
    void substrClampsToTheView();
    void arrayConvertsToAndFromQStringList();
    void regexSearchesFromAStartUnit();
};

void TestUString::fromQStringInEachEncoding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Encoding::Type>("encoding");
    QTest::addColumn<QByteArray>("bytes");
    const QString zurich = QString::fromUtf8("Zürich");
    // The ü is two bytes in UTF-8 (C3 BC) and one in Latin-1 (FC), so the expected bytes tell the
    // two apart. A hex escape runs on through following hex digits; it ends here only because "r"
    // is none.
    QTest::newRow("default is UTF-8") << zurich << Encoding::Default << QByteArray("Z\xc3\xbcrich");
    QTest::newRow("UTF-8") << zurich << Encoding::Utf8 << QByteArray("Z\xc3\xbcrich");
    QTest::newRow("Latin-1") << zurich << Encoding::Latin1 << QByteArray("Z\xfcrich");
    // The space is escaped by name, the colon and the ü by their code points, 003a and 00fc. The
    // letters stay as they are.
    QTest::newRow("parsable") << QString::fromUtf8("a b:ü") << Encoding::ParsableText
                              << QByteArray("a<space>b<u003a><u00fc>");
    QTest::newRow("empty parsable") << QString() << Encoding::ParsableText << QByteArray();
}

void TestUString::fromQStringInEachEncoding()
{
    QFETCH(QString, text);
    QFETCH(Encoding::Type, encoding);
    QFETCH(QByteArray, bytes);
    const UString s = UString::fromQString(text, encoding);
    // Default is reported as Default and isn't turned into Utf8, even though the bytes are the
    // same.
    QCOMPARE(s.encoding(), encoding);
    QCOMPARE(bytesOf(s), bytes);
    QCOMPARE(s.toQString(), text);
    QCOMPARE(vxk::toQString(s), text);
}

void TestUString::convertsBetweenEncodings_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << "plain";
    QTest::newRow("separators") << "a, b (c) 'd' \"e\"";
    // The rocket lies above U+FFFF and takes two UTF-16 units, so this text has a size of 4, not
    // 3.
    QTest::newRow("non-BMP") << QString::fromUtf8("x🚀y");
    // The explicit length of 3 is needed, as the text would otherwise end at the zero.
    QTest::newRow("embedded zero") << QString::fromUtf8("a\0b", 3);
}

void TestUString::convertsBetweenEncodings()
{
    QFETCH(QString, text);
    const UString utf16 = UString::fromQString(text, Encoding::Utf16);
    // QString also counts UTF-16 units, so the sizes agree even for the rocket and the embedded
    // zero.
    QCOMPARE(utf16.size(), std::size_t(text.size()));
    // Latin-1 isn't among the targets: it has no rocket, so that row couldn't survive the way
    // there and back.
    for (const Encoding::Type target : {Encoding::Utf8, Encoding::Default, Encoding::ParsableText, Encoding::Utf16}) {
        const UString converted(target, utf16);
        QCOMPARE(converted.encoding(), target);
        QCOMPARE(converted.toQString(), text);
        QCOMPARE(converted.convertedTo(Encoding::Utf16).units(), utf16.units());
        // Equality is by text, not by bytes: the two sides are held in different encodings except
        // when the target is UTF-16.
        QVERIFY(converted == utf16);
    }
    QCOMPARE(QString::fromStdString(utf16.toUtf8()), text);
}

void TestUString::parsableStepsOfTheEngineString()
{
    // Escape: UTF-16 in, parsable out; the escaped bytes read unchanged as UTF-8 are the escaped text.
    const QString text = QStringLiteral("@Value(a:b)");
    const UString parsable(Encoding::ParsableText, UStringView(std::u16string_view(u"@Value(a:b)")));
    // The bytes are only relabelled as UTF-8, not converted, so the escapes become ordinary
    // characters of the text. A conversion would decode them and give "@Value(a:b)" again.
    const UString asUtf8(parsable.bytes(), Encoding::Utf8);
    QCOMPARE(asUtf8.toQString(), QStringLiteral("<at>Value<openparen>a<u003a>b<closeparen>"));
    QCOMPARE(asUtf8.toQString(), vxk::encodeParsableText(text));

    // Unescape: the bytes taken unchanged as parsable text give back the text in UTF-16.
    const UString back(Encoding::Utf16, UString(asUtf8.bytes(), Encoding::ParsableText));
    QCOMPARE(back.toQString(), text);

    // Unescaped non-ASCII characters inside parsable bytes are read as UTF-8 and kept.
    const UString raw(std::string_view("caf\xc3\xa9<space>"), Encoding::ParsableText);
    QCOMPARE(raw.toQString(), QString::fromUtf8("café "));
}

void TestUString::comparesByCodeUnitWithinAnEncoding()
{
    // Bytes are compared unsigned: 0xC3 (é in UTF-8) sorts after 'z'.
    QVERIFY(UString("z") < UString::fromQString(QString::fromUtf8("é")));
    // When one text is the beginning of the other, the shorter sorts first. Checking both
    // directions catches a comparison that looks only at the common part.
    QVERIFY(UString("ab") < UString("abc"));
    QVERIFY(!(UString("abc") < UString("ab")));
    QCOMPARE(UString("abc").compare("abc"), 0);
    // UTF-16 units are compared unsigned too: U+FF01 sorts after a high surrogate pair start (0xD83D).
    const UString rocket = UString::fromQString(QString::fromUtf8("🚀"), Encoding::Utf16);
    const UString fullwidth = UString::fromQString(QString(QChar(0xff01)), Encoding::Utf16);
    // This order differs from that by code point: the rocket is U+1F680, above U+FF01, yet sorts
    // first because its first unit 0xD83D is below 0xFF01.
    QVERIFY(rocket < fullwidth);
}

void TestUString::equalTextsAcrossEncodingsHashAlike()
{
    const QString text = QStringLiteral("a b,c");
    const UString utf8 = UString::fromQString(text, Encoding::Utf8);
    const UString utf16 = UString::fromQString(text, Encoding::Utf16);
    const UString parsable = UString::fromQString(text, Encoding::ParsableText);
    QVERIFY(utf8 == utf16);
    QVERIFY(utf8 == parsable);
    QVERIFY(utf8 != UString("a b"));
    const std::hash<UString> hash;
    // Strings that compare equal must hash alike, or a map could hold one text twice. Hashing the
    // raw bytes wouldn't do: the space is one byte in UTF-8, two in UTF-16 and seven as "<space>".
    QCOMPARE(hash(utf8), hash(utf16));
    QCOMPARE(hash(utf8), hash(parsable));

    vxk::flat_hash_map<UString, UString> tags;
    tags.max_load_factor(0.75f);
    tags[utf8] = UString("first");
    // The UTF-16 key finds the entry made with the UTF-8 key and overwrites it, so the size stays
    // 1 and the parsable key reads "second".
    tags[utf16] = UString("second");
    QCOMPARE(tags.size(), std::size_t(1));
    QCOMPARE(tags.at(parsable).toQString(), QStringLiteral("second"));
}

void TestUString::appendConvertsIntoTheOwnEncoding()
{
    UString parsable(Encoding::ParsableText);
    // The literal is appended as text, not as finished parsable bytes, so its space is escaped on
    // the way in.
    parsable += "a b";
    parsable += UString::fromQString(QStringLiteral("(c)"), Encoding::Utf16);
    // No length is passed, so this relies on data() ending in a zero after the appends.
    QCOMPARE(QByteArray(parsable.data()), QByteArray("a<space>b<openparen>c<closeparen>"));

    UString utf16(Encoding::Utf16);
    // The view is marked as parsable, so "<comma>" is decoded to a comma while being appended; the
    // "!" is plain text. append returns the string, which allows the chain.
    utf16.append(UStringView(std::string_view("x<comma>y"), Encoding::ParsableText)).append("!");
    QCOMPARE(utf16.toQString(), QStringLiteral("x,y!"));
    utf16.clear();
    QVERIFY(utf16.empty());
    // clear drops the text but keeps the encoding, so later appends still convert to UTF-16.
    QCOMPARE(utf16.encoding(), Encoding::Utf16);
}

void TestUString::rejectsEncodingsItCannotHold()
{
    QVERIFY_THROWS_EXCEPTION(vxk::InvalidArgument, UString(Encoding::Named));
    QVERIFY_THROWS_EXCEPTION(vxk::InvalidArgument, UString(Encoding::Invalid, UStringView("x")));
    // Two bytes would make one whole UTF-16 unit, so it is the encoding that is refused here, not
    // an odd length.
    QVERIFY_THROWS_EXCEPTION(vxk::InvalidArgument, UString("ab", 2, Encoding::Utf16));
    // The constructor throws for an unknown name, whereas fromName returns an encoding of type
    // Invalid.
    QVERIFY_THROWS_EXCEPTION(vxk::InvalidArgument, Encoding(QByteArray("no-such-encoding")));
}

void TestUString::evaluatesEncodingNames_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<Encoding::Type>("type");
    QTest::addColumn<QByteArray>("canonical");
    QTest::newRow("utf-8") << QByteArray("utf-8") << Encoding::Utf8 << QByteArray("UTF-8");
    QTest::newRow("UTF8 alias") << QByteArray("UTF8") << Encoding::Utf8 << QByteArray("UTF-8");
    QTest::newRow("latin1") << QByteArray("latin1") << Encoding::Latin1 << QByteArray("ISO-8859-1");
    QTest::newRow("iso-8859-1") << QByteArray("ISO-8859-1") << Encoding::Latin1 << QByteArray("ISO-8859-1");
    QTest::newRow("utf-16") << QByteArray("UTF-16") << Encoding::Utf16 << QByteArray("UTF-16");
    // A known encoding without a type of its own is Named, and only name() tells which one it is.
    QTest::newRow("windows-1252") << QByteArray("windows-1252") << Encoding::Named << QByteArray("windows-1252");
    QTest::newRow("unknown") << QByteArray("klingon-8") << Encoding::Invalid << QByteArray();
    QTest::newRow("empty") << QByteArray() << Encoding::Invalid << QByteArray();
}

void TestUString::evaluatesEncodingNames()
{
    QFETCH(QByteArray, name);
    QFETCH(Encoding::Type, type);
    QFETCH(QByteArray, canonical);
    const Encoding encoding = Encoding::fromName(name);
    QCOMPARE(encoding.type(), type);
    QCOMPARE(encoding.isValid(), type != Encoding::Invalid);
    QCOMPARE(encoding.name(), canonical);
    // A canonical name has to lead back to the same encoding. Invalid is left out because its
    // canonical name is empty.
    if (type != Encoding::Invalid)
        QVERIFY(encoding == Encoding::fromName(canonical));
}

void TestUString::readsIntegers_data()
{
    // A value column counts only where the column before it is true; the zeros elsewhere are
    // fillers.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hasSigned");
    QTest::addColumn<qint64>("signedValue");
    QTest::addColumn<bool>("hasUnsigned");
    QTest::addColumn<quint64>("unsignedValue");
    QTest::newRow("plain") << "42" << true << qint64(42) << true << quint64(42);
    QTest::newRow("leading white space and plus") << " \t\f+7" << true << qint64(7) << true << quint64(7);
    QTest::newRow("trailing white space") << "7 \r\n\v\t" << true << qint64(7) << true << quint64(7);
    // White space is treated differently on the two sides: a form feed is skipped before a number,
    // as in " \t\f+7", but makes the text unreadable after it, where \r, \n, \v and \t are
    // accepted.
    QTest::newRow("trailing form feed") << "7\f" << false << qint64(0) << false << quint64(0);
    // A negative text gives no unsigned value instead of wrapping round to a huge one.
    QTest::newRow("negative") << "-3" << true << qint64(-3) << false << quint64(0);
    QTest::newRow("two plus signs") << "++3" << false << qint64(0) << false << quint64(0);
    QTest::newRow("leading zeros") << "007" << true << qint64(7) << true << quint64(7);
    // This is 2^63, one more than the largest signed value, so only the unsigned reading succeeds.
    // The next row is 2^64, one too many for both.
    QTest::newRow("beyond signed") << "9223372036854775808" << false << qint64(0) << true
                                   << quint64(9223372036854775808ull);
    QTest::newRow("beyond unsigned") << "18446744073709551616" << false << qint64(0) << false << quint64(0);
    QTest::newRow("decimal") << "1.5" << false << qint64(0) << false << quint64(0);
    // The whole text has to be a decimal number: reading doesn't stop at the "x" and return 0.
    QTest::newRow("hex prefix") << "0x10" << false << qint64(0) << false << quint64(0);
    QTest::newRow("empty") << "" << false << qint64(0) << false << quint64(0);
    QTest::newRow("only space") << "   " << false << qint64(0) << false << quint64(0);
}

void TestUString::readsIntegers()
{
    QFETCH(QString, text);
    QFETCH(bool, hasSigned);
    QFETCH(qint64, signedValue);
    QFETCH(bool, hasUnsigned);
    QFETCH(quint64, unsignedValue);
    // The same readings whatever the encoding the text is held in.
    for (const Encoding::Type encoding : {Encoding::Utf8, Encoding::Utf16}) {
        const UString s = UString::fromQString(text, encoding);
        const std::optional<std::int64_t> signedReading = s.toNumber<std::int64_t>();
        const std::optional<std::uint64_t> unsignedReading = s.toNumber<std::uint64_t>();
        QCOMPARE(signedReading.has_value(), hasSigned);
        QCOMPARE(unsignedReading.has_value(), hasUnsigned);
        // The value is read only when present, since an empty optional must not be dereferenced.
        if (hasSigned)
            QCOMPARE(qint64(*signedReading), signedValue);
        if (hasUnsigned)
            QCOMPARE(quint64(*unsignedReading), unsignedValue);
    }
}

void TestUString::readsDoubles_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("integer") << "12" << true << 12.0;
    QTest::newRow("fraction") << " +0.25 " << true << 0.25;
    QTest::newRow("exponent") << "-1.5e3" << true << -1500.0;
    QTest::newRow("decimal comma is not a point") << "1,5" << false << 0.0;
    QTest::newRow("text") << "abc" << false << 0.0;
    // A number too large for a double gives no value, not infinity.
    QTest::newRow("out of range") << "1e999" << false << 0.0;
    QTest::newRow("plus then minus") << "+-1" << false << 0.0;
}

void TestUString::readsDoubles()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    const std::optional<double> reading = UString::fromQString(text).toNumber<double>();
    QCOMPARE(reading.has_value(), ok);
    // QCOMPARE compares doubles with a small relative tolerance, so this doesn't demand equality
    // to the last bit.
    if (ok)
        QCOMPARE(*reading, value);
}

void TestUString::substrClampsToTheView()
{
    const UString python("311");
    QCOMPARE(python.view().substr(0, 1).toNumber<std::int64_t>(), std::optional<std::int64_t>(3));
    QCOMPARE(python.view().substr(1, 2).toNumber<std::int64_t>(), std::optional<std::int64_t>(11));
    // A start beyond the end gives an empty view, where std::string_view::substr would throw.
    QVERIFY(python.view().substr(7).empty());
    // Unlike toNumber, this function accepts text after the number and hands it back in rest:
    // "2.5kg" gives 2.5 and "kg".
    const vxk::ParsedDouble parsed = vxk::parse_string_to_double("2.5kg");
    QVERIFY(parsed.ok);
    QCOMPARE(parsed.value, 2.5);
    QCOMPARE(QByteArray(parsed.rest.data(), qsizetype(parsed.rest.size())), QByteArray("kg"));
}

void TestUString::arrayConvertsToAndFromQStringList()
{
    // The empty text in the middle checks that it keeps its place, so three texts go in and three
    // come back.
    const QStringList texts = {QStringLiteral("one"), QString(), QString::fromUtf8("drei ü")};
    const vxk::UStringArray array = vxk::UStringArray::fromQStringList(texts, Encoding::Utf16);
    QCOMPARE(array.size(), std::size_t(3));
    QCOMPARE(array[2].encoding(), Encoding::Utf16);
    QCOMPARE(array.toQStringList(), QStringList({QStringLiteral("one"), QString(), QString::fromUtf8("drei ü")}));
}

void TestUString::regexSearchesFromAStartUnit()
{
    const vxk::URegex regex(UStringView("b+"));
    QVERIFY(regex.isValid());
    QVERIFY(regex.search("aabb"));
    QVERIFY(!regex.search("aaaa"));
    // The start is counted in the text's own code units: after "é" (two UTF-8 bytes) comes "b".
    const UString text = UString::fromQString(QString::fromUtf8("ébx"));
    // The é fills units 0 and 1, the b is unit 2 and the x unit 3. So a search from 2 finds the b,
    // one from 3 sees only the x, and 99, beyond the end, simply finds nothing.
    QVERIFY(regex.search(text, 2));
    QVERIFY(!regex.search(text, 3));
    QVERIFY(!regex.search(text, 99));
    const vxk::URegex caseless(UStringView("ABC"), vxk::URegex::CaseInsensitive);
    // The pattern and the searched text needn't share an encoding: this text is UTF-16, the
    // pattern is not.
    QVERIFY(caseless.search(UString::fromQString(QStringLiteral("xabcx"), Encoding::Utf16)));
    // A malformed pattern doesn't throw. The object is marked invalid and its search finds
    // nothing, even in a text equal to the pattern.
    const vxk::URegex broken(UStringView("(unclosed"));
    QVERIFY(!broken.isValid());
    QVERIFY(!broken.search("(unclosed"));
}

ZYV_TEST_MAIN(TestUString)
#include "tst_ustring.moc"
