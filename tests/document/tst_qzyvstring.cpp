/*
 * Pins down how QZYVString and QZYVStringArray hold text as bytes together with an optional codec
 * that says how to read them. The string tests go from conversion and assignment to the in-place
 * parsable encoding; the array tests cover appending, access, splitting and removal. Most checks
 * compare raw bytes and not text, because the same text has different bytes under different
 * codecs. A plain engine string takes the part of a foreign implementation that has no codec to
 * offer.
 */
#include "zyvtest.h"
#include "zyvtestenginestring.h"

#include "document/qzyvstring.h"
#include "document/qzyvstringarray.h"
#include "toolkit/parsabletext.h"
#include "toolkit/throwable.h"

#include <QTextCodec>

namespace {

// A string of the engine interface that is not a QZYVString: plain bytes.
using ForeignString = zyvtest::PlainEngineString;

// Takes the length from the string and not from a terminator, so zeros inside the data stay
// visible to the comparisons.
QByteArray bytesOf(const zyv::v1_1::IString& s)
{
    return QByteArray(s.data(), qsizetype(s.length()));
}

// Drops the codecs; tests that care about them look at the elements directly.
QList<QByteArray> elementsOf(const QZYVStringArray& array)
{
    QList<QByteArray> result;
    for (const QZYVString& element : array)
        result.append(element.bytes());
    return result;
}

// Qt owns the codecs, so they are not deleted. The same object is returned for a name each time,
// which is why the tests may compare pointers.
const QTextCodec* latin1()
{
    return QTextCodec::codecForName("ISO-8859-1");
}

const QTextCodec* utf8()
{
    return QTextCodec::codecForName("UTF-8");
}

} // namespace

// Lets addColumn and QFETCH carry the codec pointer. The declaration has to stand outside any
// namespace and before its first use.
Q_DECLARE_METATYPE(const QTextCodec*)

class TestQZYVString : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void storesTextInTheCodecsBytes_data();
    void storesTextInTheCodecsBytes();
    void setKeepsZerosAndAssignmentStopsAtTheFirst();
    void emptyDataIsAnEmptyText();
    void copiesCarryBytesAndCodec();
    void incompleteCharactersDoNotLeakIntoTheNextConversion();
    void parsableRoundTrip_data();
    void parsableRoundTrip();
    void parsableEncodingEscapesWhatTheEngineSyntaxUses();
    void parsableDecodingLeavesUnknownTokens();

    void buildsElementsFromTexts();
    void appendKeepsOrGivesTheCodec();
    void getAndSetElements();
    void containsComparesBytes();
    void splitsCommaSeparatedText_data();
    void splitsCommaSeparatedText();
    void tokenisesAtEachDelimiter_data();
    void tokenisesAtEachDelimiter();
    void splitElementsCarryNoCodec();
    void removeAllCountsWhatItRemoves();
    void refusesIndexesOutOfRange();
};

void TestQZYVString::storesTextInTheCodecsBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<const QTextCodec*>("codec");
    QTest::addColumn<QByteArray>("bytes");
    const QString zurich = QString::fromUtf8("Zürich");
    // A null codec means local 8-bit, and the expected bytes are those of UTF-8, so this row
    // relies on a UTF-8 locale. The ü becomes the two bytes c3 bc here and the single byte fc in
    // Latin-1.
    QTest::newRow("local 8-bit") << zurich << static_cast<const QTextCodec*>(nullptr) << QByteArray("Z\xc3\xbcrich");
    QTest::newRow("UTF-8") << zurich << utf8() << QByteArray("Z\xc3\xbcrich");
    QTest::newRow("Latin-1") << zurich << latin1() << QByteArray("Z\xfcrich");
    QTest::newRow("null text with a codec") << QString() << latin1() << QByteArray();
    // Decoders tend to drop a leading mark, so the way back is at risk as well as the way in. The
    // literal is split because the a would otherwise be read as a further hex digit of \xbf.
    QTest::newRow("leading byte-order mark stays a character") << (QString(QChar(0xfeff)) + "a") << utf8()
                                                               << QByteArray("\xef\xbb\xbf"
                                                                             "a");
}

void TestQZYVString::storesTextInTheCodecsBytes()
{
    QFETCH(QString, text);
    QFETCH(const QTextCodec*, codec);
    QFETCH(QByteArray, bytes);
    const QZYVString s(text, codec);
    QCOMPARE(s.codec(), codec);
    QCOMPARE(bytesOf(s), bytes);
    // The length counts bytes, not characters: Zürich has 6 characters but 7 bytes in UTF-8.
    QCOMPARE(s.length(), unsigned(bytes.size()));
    QCOMPARE(s.toQString(), text.isNull() ? QString() : text);
}

void TestQZYVString::setKeepsZerosAndAssignmentStopsAtTheFirst()
{
    QZYVString s;
    // With an explicit length the zero is data: all 5 bytes are kept. The string still adds a
    // terminator of its own, found at index 5.
    s.set("ab\0cd", 5);
    QCOMPARE(s.length(), 5u);
    QCOMPARE(bytesOf(s), QByteArray("ab\0cd", 5));
    QCOMPARE(s.data()[5], '\0');

    // An assigned C string carries no length, so the first zero ends it and only 2 bytes remain.
    s = "ab\0cd";
    QCOMPARE(s.length(), 2u);
    QCOMPARE(bytesOf(s), QByteArray("ab"));

    // The cast selects the C string overload. Null is taken as empty text.
    s = static_cast<const char*>(nullptr);
    QCOMPARE(s.length(), 0u);
    // The length given with a null pointer is ignored; using it would read from address zero.
    s.set(nullptr, 3);
    QCOMPARE(s.length(), 0u);
}

void TestQZYVString::emptyDataIsAnEmptyText()
{
    const QZYVString fresh;
    // Engine code may read the data as a C string without a check, so an empty string must still
    // point at a terminator.
    QVERIFY(fresh.data() != nullptr);
    QCOMPARE(fresh.data()[0], '\0');
    QCOMPARE(fresh.length(), 0u);
    const QZYVString empty(QString(""), latin1());
    QVERIFY(empty.data() != nullptr);
    QCOMPARE(empty.data()[0], '\0');
}

void TestQZYVString::copiesCarryBytesAndCodec()
{
    const QZYVString original(QString::fromUtf8("é"), latin1());
    // The codec has to travel with the bytes: e9 alone is not valid UTF-8, so a copy without the
    // codec would no longer read as é.
    QZYVString copy(original);
    QCOMPARE(copy.codec(), latin1());
    QCOMPARE(bytesOf(copy), QByteArray("\xe9"));
    QZYVString assigned;
    assigned = original;
    QCOMPARE(assigned.codec(), latin1());
    QCOMPARE(assigned.toQString(), QString::fromUtf8("é"));
    // Changing the copy must not reach the original, even if the two share their data internally.
    copy = "x";
    QCOMPARE(bytesOf(original), QByteArray("\xe9"));
}

void TestQZYVString::incompleteCharactersDoNotLeakIntoTheNextConversion()
{
    // The bytes end in the first half of a two-byte UTF-8 character.
    QZYVString s(QString(), utf8());
    s.set("ab\xc3", 3);
    QCOMPARE(s.toQString(), QStringLiteral("ab") + QChar(QChar::ReplacementCharacter));
    // A decoder that kept its state would still be waiting for the second half of c3 and would put
    // a replacement character in front of "cd".
    s = "cd";
    QCOMPARE(s.toQString(), QStringLiteral("cd"));
}

void TestQZYVString::parsableRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<const QTextCodec*>("codec");
    // Mixes characters of the engine syntax, quotes, both slashes, a line break, a two-byte letter
    // and an emoji that needs two UTF-16 units.
    const QString mixed = QString::fromUtf8("@Value(a:b) [x] <y> 'q' \"d\" a/b\\c, 1\r\n2 Zürich 🚀");
    QTest::newRow("local 8-bit") << mixed << static_cast<const QTextCodec*>(nullptr);
    QTest::newRow("UTF-8") << mixed << utf8();
    // The parsable form is ASCII, so even a codec that cannot hold the rocket carries it encoded.
    QTest::newRow("Latin-1, representable text") << QString::fromUtf8("a b:é") << latin1();
    QTest::newRow("empty") << QString() << utf8();
    // The opening angle bracket must itself be escaped. Otherwise the text would come through
    // encoding unchanged and be decoded to a blank.
    QTest::newRow("already looks encoded") << QStringLiteral("<space>") << static_cast<const QTextCodec*>(nullptr);
}

void TestQZYVString::parsableRoundTrip()
{
    QFETCH(QString, text);
    QFETCH(const QTextCodec*, codec);
    QZYVString s(text, codec);
    // Taken before encoding, because encoding and decoding work in place and overwrite the bytes.
    const QByteArray plainBytes = bytesOf(s);
    s.encodeToZYVParsableText();
    QCOMPARE(QString::fromLatin1(bytesOf(s)), vxk::encodeParsableText(text));
    s.decodeFromZYVParsableText();
    QCOMPARE(bytesOf(s), plainBytes);
    QCOMPARE(s.toQString(), text.isNull() ? QString() : text);

    // The UTF-8 pair must give the same encoded text and lead back to the bytes of the string's
    // own codec, which in the Latin-1 row are not UTF-8.
    QZYVString viaUtf8(text, codec);
    viaUtf8.encodeUtf8ToZYVParsableText();
    QCOMPARE(QString::fromLatin1(bytesOf(viaUtf8)), vxk::encodeParsableText(text));
    viaUtf8.decodeUtf8FromZYVParsableText();
    QCOMPARE(bytesOf(viaUtf8), plainBytes);
}

void TestQZYVString::parsableEncodingEscapesWhatTheEngineSyntaxUses()
{
    // Characters with a name get a named token, others their code in hex: % becomes <u0025> and
    // the colon <u003a>. Letters, digits and the underscore stay.
    QZYVString s(QStringLiteral("ZYV_MacroValues['%0'] (a:b)/c\n"), nullptr);
    s.encodeToZYVParsableText();
    QCOMPARE(bytesOf(s),
             QByteArray("ZYV_MacroValues<openbracket><apos><u0025>0<apos><closebracket><space><openparen>a<u003a>b<"
                        "closeparen><solidus>c<lf>"));
    QZYVString rocket(QString::fromUtf8("🚀"), latin1());
    // Latin-1 cannot hold the rocket itself: its bytes are question marks, and the encoded form shows them.
    rocket.encodeToZYVParsableText();
    // Two question marks and not one, because the emoji consists of two UTF-16 units and each is
    // replaced separately.
    QCOMPARE(bytesOf(rocket), QByteArray("<u003f><u003f>"));
}

void TestQZYVString::parsableDecodingLeavesUnknownTokens()
{
    QZYVString s;
    // Only known tokens are replaced. An unknown name keeps its angle brackets, and an opening one
    // without an end is ordinary text, so decoding cannot lose input.
    s = "a<bogus>b<space>c<unterminated";
    s.decodeFromZYVParsableText();
    QCOMPARE(bytesOf(s), QByteArray("a<bogus>b c<unterminated"));
}

void TestQZYVString::buildsElementsFromTexts()
{
    // Order and duplicates are kept. The codec applies to the elements as well as to the array, so
    // ö is the single byte f6.
    const QZYVStringArray array({QStringLiteral("one"), QString::fromUtf8("zwö"), QStringLiteral("one")}, latin1());
    QCOMPARE(array.entries(), 3u);
    QCOMPARE(elementsOf(array), QList<QByteArray>({"one", "zw\xf6", "one"}));
    for (const QZYVString& element : array)
        QCOMPARE(element.codec(), latin1());
    QCOMPARE(array.codec(), latin1());
    QCOMPARE(QZYVStringArray().entries(), 0u);
}

void TestQZYVString::appendKeepsOrGivesTheCodec()
{
    // The array's codec is a fallback: raw bytes and foreign strings take it, while an appended
    // QZYVString keeps its own.
    QZYVStringArray array({}, latin1());
    array.append("raw");
    array.append(QZYVString(QStringLiteral("own"), utf8()));
    // The foreign string is copied by its length, so the zero in the middle and the 5 bytes after
    // it survive.
    array.append(ForeignString(QByteArray("for\0eign", 8)));
    // Null is added as an empty element and not skipped, so positions stay in step with the number
    // of calls.
    array.append(static_cast<const char*>(nullptr));
    QCOMPARE(array.entries(), 4u);
    QCOMPARE(array.at(0).codec(), latin1());
    QCOMPARE(array.at(1).codec(), utf8());
    QCOMPARE(array.at(2).codec(), latin1());
    QCOMPARE(array.at(2).bytes(), QByteArray("for\0eign", 8));
    QCOMPARE(array.at(3).length(), 0u);
}

void TestQZYVString::getAndSetElements()
{
    QZYVStringArray array({QStringLiteral("a"), QStringLiteral("b")}, utf8());
    // last() gives access to the stored element, so the array itself is changed here.
    array.last().set("b\0c", 3);
    ForeignString out;
    // Indexes start at 0, and a return value of 0 means success. The copy into the foreign string
    // keeps the inner zero.
    QCOMPARE(array.getElement(1, out), 0);
    QCOMPARE(out.bytes_, QByteArray("b\0c", 3));

    // Unlike append and getElement, setElement stops at the first zero: of "new\0tail" only "new"
    // is stored. The element keeps its codec.
    QCOMPARE(array.setElement(0, ForeignString(QByteArray("new\0tail", 8))), 0);
    QCOMPARE(array.at(0).bytes(), QByteArray("new"));
    QCOMPARE(array.at(0).codec(), utf8());
    // Compares addresses: elementAt must refer to the stored element and not to a copy.
    QCOMPARE(&array.elementAt(1), static_cast<const zyv::v1_1::IString*>(&array.at(1)));
    array.clear();
    QCOMPARE(array.entries(), 0u);
}

void TestQZYVString::containsComparesBytes()
{
    QZYVStringArray array({QString::fromUtf8("é")}, latin1());
    // The stored é is the byte e9. The UTF-8 bytes c3 a9 mean the same letter but do not match,
    // since no conversion takes place.
    QVERIFY(array.contains("\xe9"));
    QVERIFY(!array.contains("\xc3\xa9"));
    QVERIFY(array.contains(ForeignString("\xe9")));
    // Empty text is matched like any other element and is found only once an empty element has
    // been added.
    QVERIFY(!array.contains(""));
    array.append("");
    QVERIFY(array.contains(""));
}

void TestQZYVString::splitsCommaSeparatedText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QList<QByteArray>>("parts");
    QTest::newRow("plain") << QByteArray("a,b,c") << QByteArray(",") << QList<QByteArray>{"a", "b", "c"};
    // A separator at the end is followed by one more, empty part, so the number of parts is the
    // number of separators plus one.
    QTest::newRow("trailing separator") << QByteArray("a,b,") << QByteArray(",") << QList<QByteArray>{"a", "b", ""};
    QTest::newRow("two in a row") << QByteArray("a,,b") << QByteArray(",") << QList<QByteArray>{"a", "", "b"};
    // No text still gives one empty part, not an empty list.
    QTest::newRow("empty text") << QByteArray("") << QByteArray(",") << QList<QByteArray>{""};
    QTest::newRow("quotes mean nothing") << QByteArray("\"a,b\"") << QByteArray(",") << QList<QByteArray>{"\"a", "b\""};
    // The separator counts as a whole: "::" splits the text, while the single colon in "b:c" does
    // not.
    QTest::newRow("whole separator") << QByteArray("a::b:c") << QByteArray("::") << QList<QByteArray>{"a", "b:c"};
    QTest::newRow("case-sensitive") << QByteArray("aXbxc") << QByteArray("x") << QList<QByteArray>{"aXb", "c"};
    QTest::newRow("empty separator keeps the text") << QByteArray("abc") << QByteArray("") << QList<QByteArray>{"abc"};
}

void TestQZYVString::splitsCommaSeparatedText()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, separator);
    QFETCH(QList<QByteArray>, parts);
    QZYVStringArray array;
    // An element added beforehand shows that splitting appends to the array and does not replace
    // its contents.
    array.append("before");
    array.appendCSVString(text.constData(), separator.constData());
    QCOMPARE(elementsOf(array), QList<QByteArray>{"before"} + parts);
}

void TestQZYVString::tokenisesAtEachDelimiter_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("delimiters");
    QTest::addColumn<QList<QByteArray>>("parts");
    QTest::newRow("space or comma") << QByteArray("a b,c") << QByteArray(" ,") << QList<QByteArray>{"a", "b", "c"};
    // Here every character of the second argument is a delimiter by itself. Neighbouring ones are
    // not merged, so two spaces enclose an empty part.
    QTest::newRow("two spaces") << QByteArray("a  b") << QByteArray(" ,") << QList<QByteArray>{"a", "", "b"};
    // Chosen because these characters have a special meaning inside a regular expression's
    // character set; unescaped, they would change which characters split the text.
    QTest::newRow("regex characters are literal")
        << QByteArray("a]b^c-d\\e") << QByteArray("]^-\\") << QList<QByteArray>{"a", "b", "c", "d", "e"};
    QTest::newRow("dot is only a dot") << QByteArray("a.b") << QByteArray(".") << QList<QByteArray>{"a", "b"};
    QTest::newRow("no delimiters") << QByteArray("a b") << QByteArray("") << QList<QByteArray>{"a b"};
}

void TestQZYVString::tokenisesAtEachDelimiter()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, delimiters);
    QFETCH(QList<QByteArray>, parts);
    QZYVStringArray array;
    array.appendTokenizeString(text.constData(), delimiters.constData());
    QCOMPARE(elementsOf(array), parts);
}

void TestQZYVString::splitElementsCarryNoCodec()
{
    QZYVStringArray array({}, latin1());
    // The array's codec reads the input; the parts are written as local 8-bit (UTF-8) without a codec.
    array.appendCSVString("\xe9,b", ",");
    array.appendTokenizeString("c d", " ");
    QCOMPARE(array.entries(), 4u);
    for (const QZYVString& element : array)
        QCOMPARE(element.codec(), static_cast<const QTextCodec*>(nullptr));
    QCOMPARE(array.at(0).bytes(), QByteArray("\xc3\xa9"));
    QCOMPARE(array.at(0).toQString(), QString::fromUtf8("é"));
}

void TestQZYVString::removeAllCountsWhatItRemoves()
{
    QZYVStringArray array;
    for (const char* s : {"x", "y", "x", "xx", "x"})
        array.append(s);
    // Whole elements are compared, so "xx" stays although it contains "x". The result is the
    // number removed, and the rest keep their order.
    QCOMPARE(array.removeAll("x"), 3);
    QCOMPARE(elementsOf(array), QList<QByteArray>({"y", "xx"}));
    QCOMPARE(array.removeAll("absent"), 0);
    // The search text ends at its first zero, so "y\0z" removes the element "y".
    QCOMPARE(array.removeAll(ForeignString(QByteArray("y\0z", 3))), 1);
    QCOMPARE(array.removeAll(QZYVString(QStringLiteral("xx"), nullptr)), 1);
    QCOMPARE(array.entries(), 0u);
}

void TestQZYVString::refusesIndexesOutOfRange()
{
    QZYVStringArray array({QStringLiteral("only")}, nullptr);
    ForeignString out(QByteArray("kept"));
    // The index equals the number of entries, the first one out of range. Failure is a non-zero
    // return, and the output string is not touched.
    QVERIFY(array.getElement(1, out) != 0);
    QCOMPARE(out.bytes_, QByteArray("kept"));
    // Setting past the end does not grow the array.
    QVERIFY(array.setElement(5, out) != 0);
    QCOMPARE(elementsOf(array), QList<QByteArray>({"only"}));
    // elementAt returns a reference and has no way to report an error code, so a bad index throws.
    QVERIFY_THROWS_EXCEPTION(vxk::InvalidArgument, array.elementAt(1));
}

ZYV_TEST_MAIN(TestQZYVString)
#include "tst_qzyvstring.moc"
