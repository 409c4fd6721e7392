/*
 * Checks text validation from the single rule up to groups of validators. The rule objects are
 * called with a value and a message to fill, and some keep the outcome of the last call for later
 * queries. The validator objects hold a value and work out their validity again when the value,
 * the chosen rule or a member changes. IntegerFunc is the simple rule that the combining tests
 * plug in.
 */
#include "zyvtest.h"

#include "params/namedstringvalidator.h"
#include "params/singlestringvalidator.h"
#include "params/stringvalidatefunc.h"
#include "params/validatefields.h"

#include <QFile>
#include <QIODevice>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace ui::param;
using model::SingleStringValidator;

namespace {

// Accepts texts that read as integers.
class IntegerFunc : public model::StringValidateFunc
{
public:
    // The converted number is dropped; only the success flag counts. It is false for stray letters
    // and also for numbers that do not fit an int. finish() gets the verdict together with the
    // number of issues, here 0 or 1.
    bool operator()(const QString& value, QString& message) const override
    {
        bool ok = false;
        value.toInt(&ok);
        if (!ok)
            appendMessage(message, QStringLiteral("Must be integer"));
        return finish(ok, ok ? 0 : 1);
    }
};

} // namespace

class TestValidators : public QObject
{
    Q_OBJECT
private slots:
    // An options value of -1 is a marker of this table: singleString() then skips setOptions(),
    // and the validator's own defaults are tested.
    void singleString_data()
    {
        QTest::addColumn<int>("options");
        QTest::addColumn<bool>("integerCheck");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("default refuses empty") << -1 << false << "" << false;
        QTest::newRow("default refuses blanks") << -1 << false << "   " << false;
        QTest::newRow("default accepts text") << -1 << false << "A change" << true;
        QTest::newRow("no options accept empty") << 0 << false << "" << true;
        QTest::newRow("check passes") << 1 << true << "-12" << true;
        QTest::newRow("check fails") << 1 << true << "12a" << false;
        // All digits, yet above the int maximum of 2147483647, so toInt() reports failure.
        QTest::newRow("check out of range") << 1 << true << "99999999999" << false;
        QTest::newRow("trimmed then checked") << 3 << true << " 7 " << true;
        QTest::newRow("untrimmed check sees blanks") << 1 << true << " 7x" << false;
    }

    void singleString()
    {
        QFETCH(int, options);
        QFETCH(bool, integerCheck);
        QFETCH(QString, text);
        SingleStringValidator validator;
        if (options >= 0)
            validator.setOptions(options);
        if (integerCheck)
            validator.setFunction(new IntegerFunc);
        validator.setValue(text);
        QTEST(validator.isValid(), "valid");
        // The message must be empty exactly when the value is valid.
        QCOMPARE(validator.message().isEmpty(), validator.isValid());
    }

    void password_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("issues");
        // Settings of the workspace-protection dialog: no confirm, no empty, 12 long, mixed case,
        // 2 digits or symbols, no blanks.
        QTest::newRow("good") << "Correct-Horse7" << 0;
        // An empty password counts as one issue; the length, case and symbol rules do not add
        // theirs.
        QTest::newRow("empty") << "" << 1;
        // Four characters with both cases and two digits or symbols, so only the length fails.
        QTest::newRow("short") << "Ab1!" << 1;
        QTest::newRow("one case") << "correct-horse7" << 1;
        // Thirteen characters in mixed case, but the 7 is the only digit or symbol where two are
        // needed. The good password reaches two with its hyphen.
        QTest::newRow("few symbols") << "CorrectHorse7" << 1;
        QTest::newRow("blank") << "Correct Horse7!" << 1;
        // Five characters, lower case only, no digit or symbol, and a blank: four rules fail and
        // each is counted.
        QTest::newRow("everything") << "abc d" << 4;
    }

    void password()
    {
        QFETCH(QString, password);
        const model::PasswordValidateFunc check(def::PasswordSettings(false, false, 12, true, 2, true));
        QString message;
        const bool valid = check(password, message);
        // The count and the status describe the last call, so the check has to run before they are
        // read.
        QTEST(check.issueCount(), "issues");
        QCOMPARE(valid, check.issueCount() == 0);
        QCOMPARE(message.isEmpty(), valid);
        QCOMPARE(check.status(), valid ? 1 : 2);
    }

    void files()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("data.csv"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        def::FileSettings settings;
        settings.set_validateExistence(true);
        settings.set_filters({{"CSV Files", {"*.csv"}}});
        const model::FileValidateFunc check(settings);
        QString message;
        QVERIFY(check(dir.filePath("data.csv"), message));
        QVERIFY(!check(dir.filePath("missing.csv"), message));
        QVERIFY(!check(dir.path(), message)); // a folder where a file is wanted
        QVERIFY(check("$(SOURCE)", message)); // known at run time
        // The changed settings go into a new function object below. With the existence check off,
        // other.txt is refused because its ending does not match the *.csv filter.
        settings.set_validateExistence(false);
        QVERIFY(!model::FileValidateFunc(settings)(dir.filePath("other.txt"), message));
    }

    void multiAllOrAny()
    {
        // Type 0 wants every function to accept, type 1 is content with one. "12" is an integer
        // but shorter than the minimum of 3, so it fails under 0 and passes under 1; "123"
        // satisfies both functions.
        auto make = [](int type) {
            auto multi = std::make_unique<model::MultiStringValidateFunc>(type);
            multi->add(std::make_unique<IntegerFunc>());
            multi->add(
                std::make_unique<model::PasswordValidateFunc>(def::PasswordSettings(false, false, 3, false, 0, false)));
            return multi;
        };
        QString message;
        QVERIFY(!(*make(0))("12", message)); // an integer but too short
        QVERIFY((*make(1))("12", message));
        QVERIFY((*make(0))("123", message));
    }

    // The group is valid while every member is, follows their changes and forgets deleted ones.
    void fieldsFollowTheirValidators()
    {
        model::ValidateFields fields;
        QSignalSpy spy(&fields, &model::Validator::validChanged);
        auto* name = new SingleStringValidator(&fields);
        // Created without a parent, unlike name, and deleted by the test itself further down.
        auto* count = new SingleStringValidator;
        count->setFunction(new IntegerFunc);
        count->setValue("3");
        fields.add(name);
        fields.add(count);
        QVERIFY(!fields.isValid()); // the name is empty
        name->setValue("Road");
        QVERIFY(fields.isValid());
        count->setValue("x");
        QVERIFY(!fields.isValid());
        // The group passes on the message of the member that fails.
        QCOMPARE(fields.message(), QStringLiteral("Must be integer"));
        delete count;
        // The deleted member was the only invalid one, so the group must turn valid without any
        // further call.
        QVERIFY(fields.isValid());
        QCOMPARE(fields.validators().size(), 1);
        // Validity flips three times after the members are added: the name is filled, the count
        // goes bad, the count is deleted. Signals sent while adding may raise the number, hence
        // the lower bound.
        QVERIFY(spy.count() >= 3);
    }

    void namedValidatorSwitches()
    {
        model::NamedStringValidator validator;
        validator.addValidator("Integer", std::make_unique<IntegerFunc>());
        // The value is set before a validator is chosen, so choosing one must judge the text that
        // is already there.
        validator.setValue("abc");
        QVERIFY(validator.isValid()); // no validator chosen
        validator.setCurrentValidator("Integer");
        QVERIFY(!validator.isValid());
        validator.setCurrentValidator("Conditional");
        QVERIFY(validator.isValid());
    }
};

ZYV_TEST_MAIN(TestValidators)
#include "tst_validators.moc"
