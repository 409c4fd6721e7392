/*
 * Checks ZYVTextCodec table by table: each _data slot lists rows, and the slot of the same name
 * runs once for each row. Decoding goes through an object that carries state from call to call, so
 * a codec serves a single stream and gets true with its last piece. Encoding is a static call that
 * hands back either the bytes or nothing plus the index of the offending character. Decoding
 * failures arrive as a ZYVEngineError whose message opens with the name given to the constructor,
 * here "t".
 */
#include "engine/zyvengineerror.h"
#include "engine/zyvtextcodec.h"
#include "zyvtest.h"

// The encodings datasets declare: text decoded piece by piece is the text decoded whole wherever the
// pieces end (inside a character, a byte-order mark or a surrogate pair); bytes an encoding does not
// allow fail with their line and column, also in a later piece; encoding refuses what it cannot hold.
class TestTextCodec : public QObject
{
    Q_OBJECT

private slots:
    void piecesDecodeAsTheWhole_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // A hex escape in a literal runs on while hex digits follow, so a literal is split where
        // the next letter is a or b; Z and r end the escape by themselves.
        QTest::newRow("UTF-8 with its mark") << "UTF-8" << QByteArray("\xEF\xBB\xBFZ\xC3\xBCrich\n\xE2\x82\xAC \xF0\x9F\x97\xBA\n")
                                             << QStringLiteral("Z\u00fcrich\n\u20ac \U0001F5FA\n");
        // Only the file's first mark is no character: one later is kept, wherever the pieces begin.
        QTest::newRow("UTF-8 mark inside the text") << "UTF-8" << QByteArray("\xEF\xBB\xBF" "a\xEF\xBB\xBF\xEF\xBB\xBF" "b\n")
                                                    << QStringLiteral("a\uFEFF\uFEFFb\n");
        // The byte 0x80 becomes U+0080 here, but the euro sign in the windows-1252 row below.
        QTest::newRow("ISO-8859-1") << "ISO-8859-1" << QByteArray("Z\xFCrich \x80") << QStringLiteral("Z\u00fcrich \u0080");
        QTest::newRow("windows-1252") << "windows-1252" << QByteArray("\x80 \x9F \xFC") << QStringLiteral("\u20ac \u0178 \u00fc");
        // The explicit length is needed because the literal holds zero bytes, at which QByteArray
        // would otherwise stop. The units D83D DDFA form the pair for U+1F5FA.
        QTest::newRow("UTF-16 little-endian") << "UTF-16" << QByteArray("\xFF\xFEZ\0\xFC\0\n\0\x3D\xD8\xFA\xDD", 12)
                                              << QStringLiteral("Z\u00fc\n\U0001F5FA");
        QTest::newRow("UTF-16 big-endian") << "UTF-16" << QByteArray("\xFE\xFF\0Z\0\xFC\xD8\x3D\xDD\xFA", 10)
                                           << QStringLiteral("Z\u00fc\U0001F5FA");
        // Without a mark the bytes are read as little-endian: 61 00 is "a".
        QTest::newRow("UTF-16 without a mark") << "UTF-16" << QByteArray("a\0b\0", 4) << QStringLiteral("ab");
    }
    void piecesDecodeAsTheWhole()
    {
        QFETCH(QString, encoding);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        // The result is dereferenced unchecked, so a row must name an encoding that encodingFor
        // knows.
        const ZYVTextCodec::Encoding e = *ZYVTextCodec::encodingFor(encoding);
        QCOMPARE(ZYVTextCodec(e, QStringLiteral("t")).decode(bytes, true), text);
        // Tries each pair of cuts a <= b, 15 of them for a four-byte row. Pieces may be empty, and
        // with b at the end the final call brings no bytes at all.
        for (qsizetype a = 0; a <= bytes.size(); ++a)
            for (qsizetype b = a; b <= bytes.size(); ++b) {
                // A fresh codec for each split, since the previous one has already finished its
                // stream.
                ZYVTextCodec codec(e, QStringLiteral("t"));
                QString got = codec.decode(bytes.left(a), false);
                got += codec.decode(bytes.mid(a, b - a), false);
                got += codec.decode(bytes.mid(b), true);
                QCOMPARE(got, text);
            }
    }

    void badBytesNameTheirPlace_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("stray continuation byte") << "UTF-8" << QByteArray("ab\ncd\x80") << "t:2:3: the byte 0x80 is not valid UTF-8";
        QTest::newRow("overlong form") << "UTF-8" << QByteArray("\xC0\xAF") << "t:1:1: the byte 0xC0 is not valid UTF-8";
        // F4 90 80 80 would be 0x110000, one past the last code point; the lead byte is blamed, at
        // its own column.
        QTest::newRow("beyond U+10FFFF") << "UTF-8" << QByteArray("x\xF4\x90\x80\x80") << "t:1:2: the byte 0xF4 is not valid UTF-8";
        QTest::newRow("cut at the end") << "UTF-8" << QByteArray("\xE2\x82") << "t:1:1: the file ends inside a UTF-8 character";
        // Columns count characters, not bytes: two two-byte characters put the bad byte in column
        // 3, although it is the fifth byte.
        QTest::newRow("after wide characters") << "UTF-8" << QByteArray("\xC3\xBC\xC3\xBC\xFF") << "t:1:3: the byte 0xFF";
        QTest::newRow("undefined in windows-1252") << "windows-1252" << QByteArray("a\n\n\x8D") << "t:3:1: the byte 0x8D is not defined";
        QTest::newRow("lone low surrogate") << "UTF-16" << QByteArray("a\0\x00\xDC", 4) << "t:1:2: a UTF-16 surrogate without its pair";
        QTest::newRow("high surrogate at the end") << "UTF-16" << QByteArray("\x3D\xD8", 2) << "t:1:1: a UTF-16 surrogate without its pair";
    }
    void badBytesNameTheirPlace()
    {
        QFETCH(QString, encoding);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        // Whole, and with the bad bytes in the second of two pieces.
        for (qsizetype cut : {bytes.size(), bytes.size() / 2}) {
            ZYVTextCodec codec(*ZYVTextCodec::encodingFor(encoding), QStringLiteral("t"));
            try {
                // With the cut at 3, "ab\n" goes in first and "cd\x80" second; the place is still
                // 2:3 only if line and column carry over between calls.
                codec.decode(bytes.left(cut), cut == bytes.size());
                if (cut < bytes.size())
                    codec.decode(bytes.mid(cut), true);
                QFAIL("bad bytes were decoded");
            } catch (const ZYVEngineError& e) {
                QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
            }
        }
    }

    void encodingRefusesWhatItCannotHold_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // -1 marks a text that can be encoded; otherwise this is the expected index of the refused
        // character, and the bytes column is not compared.
        QTest::addColumn<int>("badIndex");
        QTest::newRow("Latin-1") << "ISO-8859-1" << QStringLiteral("Z\u00fc") << QByteArray("Z\xFC") << -1;
        QTest::newRow("Latin-1 has no euro") << "ISO-8859-1" << QStringLiteral("5 \u20ac") << QByteArray() << 2;
        QTest::newRow("windows-1252 euro") << "windows-1252" << QStringLiteral("5 \u20ac") << QByteArray("5 \x80") << -1;
        QTest::newRow("windows-1252 has no U+0081") << "windows-1252" << QStringLiteral("\u0081") << QByteArray() << 0;
        // The expected bytes are little-endian and start without a byte-order mark.
        QTest::newRow("UTF-16") << "UTF-16" << QStringLiteral("a\U0001F5FA") << QByteArray("a\0\x3D\xD8\xFA\xDD", 6) << -1;
    }
    void encodingRefusesWhatItCannotHold()
    {
        QFETCH(QString, encoding);
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(int, badIndex);
        qsizetype bad = -1;
        const std::optional<QByteArray> encoded = ZYVTextCodec::encode(*ZYVTextCodec::encodingFor(encoding), text, &bad);
        QCOMPARE(encoded.has_value(), badIndex < 0);
        if (encoded)
            QCOMPARE(*encoded, bytes);
        else
            QCOMPARE(bad, qsizetype(badIndex));
    }
};

ZYV_TEST_MAIN(TestTextCodec)
#include "tst_textcodec.moc"
