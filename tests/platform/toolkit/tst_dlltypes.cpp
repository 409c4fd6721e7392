/*
 * Checks the small types of the toolkit headers: a result that holds a value or an error, a
 * callable wrapper, a set of enum flags, exceptions with a message and a parse error with a
 * position. The helpers half() and check() make results in both states, and Implementation counts
 * its destructions so that ownership can be followed through a move. The tests share no state and
 * touch no files.
 */
#include "zyvtest.h"

#include "toolkit/dllfunction.h"
#include "toolkit/enumbitmask.h"
#include "toolkit/expected.h"
#include "toolkit/parseerror.h"
#include "toolkit/throwable.h"
#include "toolkit/ustring.h"

#include <memory>

namespace {

struct Status
{
    int code = 0;
    QString message;
};

// An even number gives its half, an odd one an error: half(8) holds 4, half(3) holds code 3. A
// plain int converts to a result by itself, while an error has to be wrapped in unexpected().
vxk::dll::expected<int, Status> half(int value)
{
    if (value % 2 != 0)
        return vxk::dll::unexpected(Status{3, QStringLiteral("odd")});
    return value / 2;
}

vxk::dll::expected<void, Status> check(bool ok)
{
    if (!ok)
        return vxk::dll::unexpected(Status{7, QStringLiteral("refused")});
    // With no value to carry, empty braces stand for success.
    return {};
}

// Two bases so that a pointer to the second base differs from the object's address.
struct Padding
{
    virtual ~Padding() = default;
    // Gives the first base some size, so that the Interface part of Implementation lies behind it
    // and not at the start of the object.
    long long bytes[4] = {};
};

struct Interface
{
    // Has to be virtual, since the test deletes an Implementation through a pointer to Interface.
    virtual ~Interface() = default;
    virtual int answer() const = 0;
};

struct Implementation : Padding, Interface
{
    explicit Implementation(int* destroyed) : destroyed_(destroyed) { }
    // Adds to the caller's counter, which has to outlive the object. One deletion leaves 1, and a
    // missed one leaves 0.
    ~Implementation() override { ++*destroyed_; }
    int answer() const override { return 42; }
    int* destroyed_;
};

// One bit for each enumerator, so a set is the sum of its members: Deleted, Modified and Added
// make 1 + 2 + 4 = 7.
enum class Change : unsigned char { Deleted = 1, Modified = 2, Added = 4, Identical = 8 };

} // namespace

class TestDllTypes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void expectedHoldsValueOrError();
    void expectedWithoutValue();
    void expectedOfMoveOnlyValue();
    void functionCanBeEmptyCalledAndMoved();
    void enumBitMaskCombinesFlags();
    void throwablesCarryTheirMessage();
    void parseErrorNamesWhereItHappened_data();
    void parseErrorNamesWhereItHappened();
};

void TestDllTypes::expectedHoldsValueOrError()
{
    const auto good = half(8);
    QVERIFY(good.has_value());
    QVERIFY(bool(good));
    QCOMPARE(good.value(), 4);
    QCOMPARE(*good, 4);

    const auto bad = half(3);
    QVERIFY(!bad.has_value());
    QVERIFY(!bad);
    QCOMPARE(bad.error().code, 3);
    QCOMPARE(bad.error().message, QStringLiteral("odd"));
    // On an error value_or() gives the fallback, while value() throws.
    QCOMPARE(bad.value_or(-1), -1);
    QVERIFY_THROWS_EXCEPTION(vxk::dll::bad_expected_access, bad.value());

    // A value and an error of the same type stay apart.
    const vxk::dll::expected<QString, QString> text = QStringLiteral("value");
    const vxk::dll::expected<QString, QString> failure = vxk::dll::unexpected(QStringLiteral("error"));
    QVERIFY(text.has_value());
    QCOMPARE(text->size(), 5);
    QVERIFY(!failure.has_value());
    QCOMPARE(failure.error(), QStringLiteral("error"));
}

void TestDllTypes::expectedWithoutValue()
{
    QVERIFY(check(true).has_value());
    const auto refused = check(false);
    QVERIFY(!refused);
    QCOMPARE(refused.error().code, 7);
    // There is no value to fetch, yet value() still throws on an error, so a call to it works as a
    // check.
    QVERIFY_THROWS_EXCEPTION(vxk::dll::bad_expected_access, refused.value());
}

void TestDllTypes::expectedOfMoveOnlyValue()
{
    int destroyed = 0;
    // A unique_ptr cannot be copied, so this builds only if the result moves its value in. The
    // pointer was already turned into one to the second base, so it differs from the object's
    // address.
    vxk::dll::expected<std::unique_ptr<Interface>, std::string> result =
        std::unique_ptr<Interface>(std::make_unique<Implementation>(&destroyed));
    QVERIFY(result.has_value());
    QCOMPARE(result.value()->answer(), 42);
    // On an rvalue, value() hands the pointer out by move. Ownership passes to taken, so reset()
    // is the one deletion and the counter ends at 1.
    std::unique_ptr<Interface> taken = std::move(result).value();
    QCOMPARE(taken->answer(), 42);
    taken.reset();
    QCOMPARE(destroyed, 1);
}

void TestDllTypes::functionCanBeEmptyCalledAndMoved()
{
    vxk::dll::function<void()> empty;
    QVERIFY(!empty);
    int calls = 0;
    vxk::dll::function<void()> count = [&calls] { ++calls; };
    // The lambda and its reference to calls go along with the move, so two calls through the new
    // object count 2.
    vxk::dll::function<void()> moved = std::move(count);
    moved();
    moved();
    QCOMPARE(calls, 2);
    vxk::dll::function<void(const vxk::UString&)> withText = [&calls](const vxk::UString& s) {
        calls += int(s.size());
    };
    // The literal converts to a UString of size 3, which takes the counter from 2 to 5.
    withText("abc");
    QCOMPARE(calls, 5);
}

void TestDllTypes::enumBitMaskCombinesFlags()
{
    using Mask = vxk::EnumBitMask<Change>;
    const Mask allChanges{Change::Deleted, Change::Modified, Change::Added};
    QCOMPARE(int(allChanges.bits()), 7);
    QVERIFY(allChanges == Mask::fromBits(7));
    QVERIFY(allChanges.test(Change::Modified));
    QVERIFY(!allChanges.test(Change::Identical));
    Mask mask = Change::Identical;
    // 8 | 4 is 12. Of that, only Added, 4, is also in allChanges, whose bits are 7; taking Added
    // away again leaves 8.
    mask |= Change::Added;
    QCOMPARE(int(mask.bits()), 12);
    QCOMPARE(int((mask & allChanges).bits()), 4);
    mask.reset(Change::Added);
    QVERIFY(mask == Mask(Change::Identical));
    QVERIFY(Mask().none());
    QVERIFY(Mask::fromBits(1).any());
    // Bit 1 has nothing in common with 2 | 4 = 6, so testAny() is false.
    QVERIFY(!Mask::fromBits(1).testAny(Mask(Change::Modified) | Change::Added));
}

void TestDllTypes::throwablesCarryTheirMessage()
{
    // The quotation marks are outside ASCII, so the check on what() also shows that it holds
    // UTF-8.
    const QString message = QString::fromUtf8("Fichier «introuvable»");
    try {
        throw vxk::NotFound(message);
    } catch (const std::exception& e) {
        QCOMPARE(QString::fromUtf8(e.what()), message);
        // Caught as std::exception, the object still has its full type, so a general handler can
        // get at the QString message.
        const auto* throwable = dynamic_cast<const vxk::Throwable*>(&e);
        QVERIFY(throwable);
        QCOMPARE(throwable->message(), message);
        QVERIFY(dynamic_cast<const vxk::Exception*>(&e));
    }
    const vxk::IOError io(QStringLiteral("Cannot write"), QStringLiteral("/tmp/x"));
    QCOMPARE(io.path(), QStringLiteral("/tmp/x"));
    // The path is joined to the text after a colon, while path() still gives it alone.
    QCOMPARE(io.message(), QStringLiteral("Cannot write: /tmp/x"));
}

void TestDllTypes::parseErrorNamesWhereItHappened_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("message");
    QTest::newRow("everything") << "a.zqw" << 3 << 14 << "a.zqw:3:14: unexpected end";
    // A column of 0 counts as unknown and is left out together with its colon; the next row does
    // the same for the line.
    QTest::newRow("no column") << "a.zqw" << 3 << 0 << "a.zqw:3: unexpected end";
    QTest::newRow("file only") << "a.zqw" << 0 << 0 << "a.zqw: unexpected end";
    QTest::newRow("nothing") << "" << 0 << 0 << "unexpected end";
}

void TestDllTypes::parseErrorNamesWhereItHappened()
{
    QFETCH(QString, file);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, message);
    const vxk::ParseError error(QStringLiteral("unexpected end"), file, line, column);
    QCOMPARE(error.message(), message);
    // The text as given stays available without the position that message() puts in front.
    QCOMPARE(error.reason(), QStringLiteral("unexpected end"));
    QCOMPARE(error.file(), file);
    QCOMPARE(error.line(), line);
    QCOMPARE(error.column(), column);
}

ZYV_TEST_MAIN(TestDllTypes)
#include "tst_dlltypes.moc"
