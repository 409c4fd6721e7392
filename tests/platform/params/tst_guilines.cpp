/*
 * Checks the text format of GUI and DEFAULT_ lines and the model form built from them. The first
 * tests work on single lines, which Type or DefaultLine parses and must write back unchanged, and
 * on malformed lines, which must be reported without stopping their neighbours. The others build a
 * model::Form from lines or from definitions, set values and look at what follows: defaults,
 * validity, enabled state, group membership and the exported dictionaries. Forms are created
 * inside the test that uses them, so the order of the tests does not matter.
 */
#include "zyvtest.h"

#include "params/formbuilder.h"
#include "params/guitype.h"
#include "params/modelform.h"

using namespace ui::param;
using def::guitype::DefaultLine;
using def::guitype::Type;

// fixtureLines stands outside the slots section, so Qt Test does not run it as a test of its own.
class TestGuiLines : public QObject
{
    Q_OBJECT

    static QStringList fixtureLines()
    {
        QFile file(zyvtest::dataDir() + QStringLiteral("/guilines.txt"));
        // A file that cannot be opened gives an empty list, which quotedLinesRoundTrip_data turns
        // into a failure instead of a run without rows.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines;
        // Lines are split at the line feed and not trimmed, because a trailing blank has a
        // meaning: it tells an empty prompt from no prompt.
        for (const QByteArray& raw : file.readAll().split('\n'))
            if (!raw.isEmpty() && !raw.startsWith('#'))
                lines.append(QString::fromUtf8(raw));
        return lines;
    }

private slots:
    void quotedLinesRoundTrip_data()
    {
        QTest::addColumn<QString>("line");
        const QStringList lines = fixtureLines();
        QVERIFY2(!lines.isEmpty(), "fixture guilines.txt is missing or empty");
        int n = 0;
        // The running number keeps row names apart when two lines share their first 60 characters.
        // The line is inserted by the last arg call, so percent signs in it are not taken for
        // further placeholders.
        for (const QString& line : lines)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(++n).arg(line.left(60)))) << line;
    }

    // Every quoted line reads without error and writes back byte for byte.
    void quotedLinesRoundTrip()
    {
        QFETCH(QString, line);
        // DEFAULT_ lines have a parser of their own and describe no parameter by themselves, so
        // they leave before the GUI line checks.
        if (line.startsWith(QLatin1String("DEFAULT_"))) {
            const auto parsed = DefaultLine::fromLine(line);
            QVERIFY(parsed.has_value());
            QCOMPARE(parsed->toLine(), line);
            return;
        }
        const Type type = Type::fromGuiLine(line, true);
        QVERIFY2(type.isValid(), qPrintable(type.error()));
        QCOMPARE(type.getAsString(), line);
        // The model parameter built from the line writes the same line.
        model::Form form(QStringList{line}, nullptr, nullptr);
        QVERIFY2(form.readErrors().isEmpty(), qPrintable(form.readErrors().join(QLatin1Char('\n'))));
        const QList<model::Parameter*> parameters = form.parameters();
        // A title line sets the form's title and creates no parameter, so the count of one below
        // does not apply to it.
        if (type.info().kind == def::guitype::Kind::Title)
            return;
        QCOMPARE(parameters.size(), 1);
        QCOMPARE(parameters.first()->toGuiLine(false), line);
    }

    void fieldsOfALine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("config");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<bool>("hasPrompt");
        QTest::newRow("flags") << "GUI NO_EDIT OPTIONAL STRING PLACEHOLDER PlaceHolder"
                               << QStringList{"NO_EDIT", "OPTIONAL"} << "STRING"
                               << "PLACEHOLDER"
                               << ""
                               << "PlaceHolder" << true;
        // Blanks inside quotes do not end the configuration, and the quotes remain part of the
        // configuration text that is returned.
        QTest::newRow("quoted choices")
            << "GUI LOOKUP_CHOICE FOLLOW \"Follow Attached Object\",YES%\"User Placed\",NO Placement" << QStringList()
            << "LOOKUP_CHOICE"
            << "FOLLOW"
            << "\"Follow Attached Object\",YES%\"User Placed\",NO"
            << "Placement" << true;
        // The two quote characters read as an empty configuration, yet fieldsOfALine also needs
        // the line written back with them.
        QTest::newRow("empty members") << "GUI NAMEDGROUP CONTENTS \"\" Contents" << QStringList() << "NAMEDGROUP"
                                       << "CONTENTS"
                                       << ""
                                       << "Contents" << true;
        // This row and the next differ by one trailing blank. Both prompts are empty, so hasPrompt
        // alone tells them apart and lets each line be written back exactly.
        QTest::newRow("no prompt") << "GUI NAMEDGROUP NAMED_GRP NAME" << QStringList() << "NAMEDGROUP"
                                   << "NAMED_GRP"
                                   << "NAME"
                                   << "" << false;
        QTest::newRow("empty prompt") << "GUI NAMEDGROUP NAMEGRP NAME " << QStringList() << "NAMEDGROUP"
                                      << "NAMEGRP"
                                      << "NAME"
                                      << "" << true;
        // Of the two blanks after a%b the first is the separator and the second belongs to the
        // prompt, which is " Label:".
        QTest::newRow("prompt with blanks kept")
            << "GUI CHOICE_ENCODED CHOICEMAC a%b  Label:" << QStringList() << "CHOICE_ENCODED"
            << "CHOICEMAC"
            << "a%b"
            << " Label:" << true;
        QTest::newRow("message has no name") << "GUI MESSAGE Hello there" << QStringList() << "MESSAGE"
                                             << ""
                                             << ""
                                             << "Hello there" << true;
        // GROUP has no name field, so A%B right after the type is the configuration; NAMEDGROUP
        // reads a name in that place.
        QTest::newRow("group has no name") << "GUI GROUP A%B Group" << QStringList() << "GROUP"
                                           << ""
                                           << "A%B"
                                           << "Group" << true;
        QTest::newRow("file filter config")
            << "GUI OPTIONAL FILEMUSTEXIST F All_Files(*)|* Topic" << QStringList{"OPTIONAL"} << "FILEMUSTEXIST"
            << "F"
            << "All_Files(*)|*"
            << "Topic" << true;
    }

    void fieldsOfALine()
    {
        QFETCH(QString, line);
        const Type type = Type::fromGuiLine(line, true);
        QVERIFY2(type.isValid(), qPrintable(type.error()));
        // QTEST compares with the column of the given name in the current row, so these names must
        // match those added in fieldsOfALine_data.
        QTEST(type.getFlags(), "flags");
        QTEST(type.getType(), "type");
        QTEST(type.getName(), "name");
        QTEST(type.getConfig(), "config");
        QTEST(type.getDescription(), "prompt");
        QTEST(type.hasPrompt(), "hasPrompt");
        QCOMPARE(type.getAsString(), line);
    }

    void malformedLinesAreReportedWithTheirLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no type") << "GUI"
                                 << "missing type";
        // OPTIONAL is taken as a flag and not as the type, so nothing is left to serve as one.
        QTest::newRow("only flags") << "GUI OPTIONAL"
                                    << "missing type";
        QTest::newRow("no name") << "GUI TEXT"
                                 << "missing parameter name";
        QTest::newRow("no choices") << "GUI CHOICE MODE"
                                    << "missing configuration";
        // The quote before a is not closed, so the end of the configuration cannot be found and
        // the prompt cannot be split off.
        QTest::newRow("open quote") << "GUI CHOICE MODE \"a,b%c Prompt"
                                    << "unbalanced quote";
        QTest::newRow("bad range") << "GUI RANGE_SLIDER R 0%x%2 Position"
                                   << "minimum%maximum%decimals";
        // Minimum 5 and maximum 1 are both proper numbers; it is their order that is refused.
        QTest::newRow("range upside down") << "GUI RANGE_SLIDER R 5%1%0 Position"
                                           << "above its maximum";
        QTest::newRow("bad increment") << "GUI RANGE_SLIDER R 0%1%2%INCR,-1 Position"
                                       << "not a positive number";
        QTest::newRow("checkbox one value") << "GUI CHECKBOX C YES Flag"
                                            << "two values";
        // Percent signs separate entries in configurations such as A%B, and a name may not contain
        // one.
        QTest::newRow("name with percent") << "GUI TEXT A%B Prompt"
                                           << "contains a quote or '%'";
        QTest::newRow("default without name") << "DEFAULT_MACRO"
                                              << "missing parameter name";
        QTest::newRow("not a definition line") << "HELLO WORLD"
                                               << "not a definition line";
    }

    // A bad line is reported with its number and text; the lines around it still build.
    void malformedLinesAreReportedWithTheirLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, reason);
        const QStringList lines{QStringLiteral("GUI TEXT BEFORE Before:"), line,
                                QStringLiteral("GUI TEXT AFTER After:")};
        model::Form form(lines, nullptr, nullptr);
        QCOMPARE(form.readErrorList().size(), 1);
        const auto error = form.readErrorList().first();
        QCOMPARE(error.line, 2);
        QCOMPARE(error.text, line);
        QVERIFY2(error.reason.contains(reason), qPrintable(error.reason));
        QVERIFY(form.readErrors().first().startsWith(QStringLiteral("line 2: ")));
        QCOMPARE(form.parameterNames(), (QStringList{"BEFORE", "AFTER"}));
    }

    // The second definition is dropped and the error points at its line, 2. The caption shows that
    // the first one was not overwritten.
    void duplicateNameKeepsTheFirst()
    {
        model::Form form(QStringList{"GUI TEXT A First:", "GUI INTEGER A Second:"}, nullptr, nullptr);
        QCOMPARE(form.readErrorList().size(), 1);
        QCOMPARE(form.readErrorList().first().line, 2);
        QCOMPARE(form.parameterByName("A")->caption(), QStringLiteral("First:"));
    }

    void groupsHoldTheirMembers()
    {
        // The group names its members before their own lines appear, so membership cannot be
        // settled while reading line by line from the top.
        const QStringList lines{
            "GUI GROUP COLOUR%FOLLOW%WORD_WRAP Annotation Parameters",
            "GUI NAMEDGROUP DESCRIPTION \"\" Annotation Text",
            "GUI COLOR COLOUR COLOR_SPEC%RGBA Background Color",
            "GUI LOOKUP_CHOICE FOLLOW \"Follow Attached Object\",YES%\"User Placed\",NO Placement",
            "GUI CHECKBOX WORD_WRAP YES%NO Word Wrap",
        };
        model::Form form(lines, nullptr, nullptr);
        QVERIFY(form.readErrors().isEmpty());
        QCOMPARE(form.rootParameterNames().size(), 2);
        // The GROUP line gives no name, so the one the form uses for it has to be asked for; it
        // comes first, in line order.
        const QString group = form.rootParameterNames().first();
        QCOMPARE(form.parameterByName(group)->memberNames(), (QStringList{"COLOUR", "FOLLOW", "WORD_WRAP"}));
        QCOMPARE(form.groupContainingParameter("FOLLOW"), group);
        // DESCRIPTION is at the top level, which is reported as an empty group name.
        QCOMPARE(form.groupContainingParameter("DESCRIPTION"), QString());
        QString parent, preceding;
        // Fills both output arguments: the group that holds the parameter and the member just
        // before it, here FOLLOW.
        QVERIFY(form.parameterGroupLocation("WORD_WRAP", parent, preceding));
        QCOMPARE(parent, group);
        QCOMPARE(preceding, QStringLiteral("FOLLOW"));
        // Plain groups and messages hold no value.
        QCOMPARE(form.toDict(true).keys().size(), 3);
        // Choices keep display text and value apart.
        const auto choices = form.parameterByName("FOLLOW")->choices();
        QCOMPARE(choices.size(), 2);
        QCOMPARE(choices[0].display(), QStringLiteral("Follow Attached Object"));
        QCOMPARE(choices[0].value(), QStringLiteral("YES"));
        // Values are set by the stored value, here NO, while displayValue gives the matching text
        // of that entry.
        form.parameterByName("FOLLOW")->setValue("NO");
        QCOMPARE(form.parameterByName("FOLLOW")->displayValue(), QStringLiteral("User Placed"));
    }

    void groupListingItselfIsReported()
    {
        model::Form form(QStringList{"GUI NAMEDGROUP G1 G2 One", "GUI NAMEDGROUP G2 G1 Two"}, nullptr, nullptr);
        // G1 and G2 list each other. The loop is reported once, not once for each group.
        QCOMPARE(form.readErrorList().size(), 1);
        QCOMPARE(form.parameterNames().size(), 2); // both still in the form
    }

    void defaultsAndValues()
    {
        // One default line stands before its parameter and the other after it, and both must take
        // effect, so their place among the lines does not matter.
        const QStringList lines{
            "DEFAULT_VALUE PEN_WIDTH Normal",
            "GUI LOOKUP_CHOICE PEN_WIDTH Thin,Thin%Normal,Normal%Thick,Thick Width:",
            "GUI TEXT NAME Name:",
            "DEFAULT_MACRO NAME Road<space>Map",
            "GUI OPTIONAL TEXT NOTE Note:",
        };
        model::Form form(lines, nullptr, nullptr);
        QVERIFY(form.readErrors().isEmpty());
        QCOMPARE(form.parameterByName("PEN_WIDTH")->value(), QStringLiteral("Normal"));
        QCOMPARE(form.parameterByName("NAME")->value(), QStringLiteral("Road<space>Map"));
        QCOMPARE(form.parameterByName("NOTE")->value(), QString());
        QVERIFY(form.parameterByName("PEN_WIDTH")->isSetToDefaultValue());
        QVERIFY(!form.parameterByName("NOTE")->isSetToDefaultValue()); // no default: the empty text is a value
        QVERIFY(form.parameterByName("NOTE")->optional());
        QVERIFY(!form.parameterByName("NAME")->optional());

        // UNKNOWN is passed over without being added: the dictionary compared next has the three
        // real names alone.
        form.setValues({{"PEN_WIDTH", "Thick"}, {"UNKNOWN", "x"}});
        QCOMPARE(form.toDict(false),
                 (QHash<QString, QString>{{"PEN_WIDTH", "Thick"}, {"NAME", "Road<space>Map"}, {"NOTE", ""}}));
        // The list alternates names and values in form order, and NOTE keeps its place with an
        // empty value.
        QCOMPARE(form.toStringList(false), (QStringList{"PEN_WIDTH", "Thick", "NAME", "Road<space>Map", "NOTE", ""}));
        QVERIFY(!form.parameterByName("PEN_WIDTH")->isSetToDefaultValue());

        // A changed default moves a value that still followed the old one, and only that.
        form.setDefaultValue("NAME", "Other");
        form.setDefaultValue("PEN_WIDTH", "Thin");
        // NAME was still at its default Road<space>Map and moves to Other. PEN_WIDTH had been set
        // to Thick and stays there.
        QCOMPARE(form.parameterByName("NAME")->value(), QStringLiteral("Other"));
        QCOMPARE(form.parameterByName("PEN_WIDTH")->value(), QStringLiteral("Thick"));
    }

    void requiredValuesAndAnnotations()
    {
        model::Form form(QStringList{"GUI TEXT NAME Name:", "GUI CHOICE MODE A%B Mode:", "GUI INTEGER COUNT Count:"},
                         nullptr, nullptr);
        QVERIFY(!form.isValid());
        QCOMPARE(form.parameterByName("NAME")->annotations().first().text, QStringLiteral("A value is required"));
        // C is not among the choices A and B, which gives a warning, while 2.5 is not a valid
        // value for the integer COUNT.
        form.setValues({{"NAME", "x"}, {"MODE", "C"}, {"COUNT", "2.5"}});
        QCOMPARE(form.parameterByName("MODE")->annotations().first().kind, model::Annotation::Kind::Warning);
        QVERIFY(!form.parameterByName("COUNT")->isValueValid());
        form.parameterByName("COUNT")->setValue("$(LIMIT)"); // known at run time
        // MODE still holds C at this point, so a warning does not make the form invalid. A
        // run-time value is accepted for COUNT because it cannot be checked yet.
        QVERIFY(form.isValid());
    }

    // An active choice switches the parameters its entries name on and off; an active group its members.
    void activationAndVisibility()
    {
        // The entry Custom,CUSTOM,CUSTOM_COLOR reads as display text, value and the parameter it
        // switches on. The defaults Red and NO leave CUSTOM_COLOR and SAVE_NAME switched off at
        // the start.
        const QStringList lines{
            "GUI ACTIVECHOICE_LOOKUP COLOUR Red,Red%Green,Green%Custom,CUSTOM,CUSTOM_COLOR Color",
            "GUI COLOR CUSTOM_COLOR COLOR_SPEC%RGBA Custom Color",
            "DEFAULT_VALUE COLOUR Red",
            "GUI ACTIVEGROUP SAVE_GRP SAVE_NAME Save",
            "DEFAULT_MACRO SAVE_GRP NO",
            "GUI STRING SAVE_NAME Name",
        };
        model::Form form(lines, nullptr, nullptr);
        QVERIFY(form.readErrors().isEmpty());
        model::Parameter* custom = form.parameterByName("CUSTOM_COLOR");
        model::Parameter* saveName = form.parameterByName("SAVE_NAME");
        // Activation changes whether a parameter is enabled and not whether it is visible, so both
        // states are checked.
        QVERIFY(custom->isVisible());
        QVERIFY(!custom->isEnabled());
        QVERIFY(!saveName->isEnabled());
        QCOMPARE(form.toDict(false).value("CUSTOM_COLOR"), model::Form::kInactiveValue);
        QCOMPARE(form.toDict(false).value("SAVE_NAME"), model::Form::kInactiveValue);
        QVERIFY(form.toDict(false).contains("SAVE_GRP")); // a checkable group holds a value

        // SAVE_NAME and CUSTOM_COLOR are still off when this call starts; the controlling values
        // in the same call switch them on, and the value given for SAVE_NAME is kept.
        form.setValues({{"COLOUR", "CUSTOM"}, {"SAVE_GRP", "YES"}, {"SAVE_NAME", "Mine"}, {"CUSTOM_COLOR", "1,0,0,1"}});
        QVERIFY(custom->isEnabled());
        QVERIFY(saveName->isEnabled());
        QCOMPARE(form.toDict(false).value("SAVE_NAME"), QStringLiteral("Mine"));
        // Switched off again, the values are kept but reported inactive.
        form.setValues({{"SAVE_GRP", "NO"}});
        // The argument decides how an inactive parameter is exported: true gives the value it
        // holds, false gives kInactiveValue.
        QCOMPARE(form.toDict(true).value("SAVE_NAME"), QStringLiteral("Mine"));
        QCOMPARE(form.toDict(false).value("SAVE_NAME"), model::Form::kInactiveValue);
    }

    void hiddenCarrierKeepsItsValue()
    {
        def::Form definition;
        def::Parameter carrier(QStringLiteral("CARRIER"), def::TextSettings());
        // Hidden in this way, the parameter still exports its value through toDict(false), unlike
        // the switched-off parameters of the test above.
        carrier.setHiddenState(true, true);
        definition.append(carrier);
        definition.append(def::Parameter(QStringLiteral("SHOWN"), def::TextSettings(), QStringLiteral("Shown:")));
        model::Form form(definition, nullptr, nullptr);
        form.setValues({{"CARRIER", "kept"}});
        QVERIFY(!form.parameterByName("CARRIER")->isVisible());
        QCOMPARE(form.toDict(false).value("CARRIER"), QStringLiteral("kept"));
        QVERIFY(form.hasVisibleParameters());
    }

    // A condition that refers back to its own parameter does not loop.
    void selfReferringConditionEnds()
    {
        def::Form definition;
        def::Parameter a(QStringLiteral("A"), def::TextSettings());
        def::DynamicProperty<def::ParamVisibilityState> visibility(def::ParamVisibilityState::Hidden);
        // Whether A shows depends on whether A itself is enabled. The evaluation has to end, and
        // the result expected is the Hidden given as default, as no else value is set.
        visibility.addClause(def::ExpressionBuilder::isEnabledExpression(def::toConditionText(QStringLiteral("A"))),
                             def::ParamVisibilityState::Visible);
        a.setVisibility(visibility);
        definition.append(a);
        model::Form form(definition, nullptr, nullptr);
        QVERIFY(!form.parameterByName("A")->isVisible());
    }

    void formsFromDefinitionsWriteGuiLines()
    {
        def::Form definition;
        def::Parameter choice(QStringLiteral("MODE"), def::DropdownSettings(), QStringLiteral("Mode:"));
        def::ChoiceSettings settings;
        settings.choices =
            QList<def::ChoiceElement>{def::makeChoiceElement("SELECT", QStringLiteral("Specified Attributes Only")),
                                      def::makeChoiceElement("ALL", QStringLiteral("All Attributes"))};
        choice.setChoiceSettings(settings);
        // Not being required is what puts OPTIONAL into the written line.
        choice.setRequired(false);
        definition.append(choice);
        model::Form form(definition, nullptr, nullptr);
        const QString line = form.parameterByName("MODE")->toGuiLine(false);
        // Display text and value change places: makeChoiceElement takes the value first, the line
        // writes the text first. Texts with blanks get quotes, so that they read back as one
        // entry.
        QCOMPARE(
            line,
            QStringLiteral(
                "GUI OPTIONAL LOOKUP_CHOICE MODE \"Specified Attributes Only\",SELECT%\"All Attributes\",ALL Mode:"));
        // Reading the written line gives the same choices back.
        model::Form again(QStringList{line}, nullptr, nullptr);
        QCOMPARE(again.parameterByName("MODE")->choices(), form.parameterByName("MODE")->choices());
    }

    void insertAndRemove()
    {
        model::Form form(QStringList{"GUI NAMEDGROUP G A Group", "GUI TEXT A A:"}, nullptr, nullptr);
        // Position 0 puts B ahead of the existing member A. An existing name or an unknown group
        // makes the call return false.
        QVERIFY(form.insertParameter("G", 0, def::Parameter("B", def::TextSettings()), false));
        QVERIFY(!form.insertParameter("G", 0, def::Parameter("B", def::TextSettings()), false)); // taken
        QVERIFY(!form.insertParameter("NOPE", 0, def::Parameter("C", def::TextSettings()), false));
        QCOMPARE(form.parameterByName("G")->memberNames(), (QStringList{"B", "A"}));
        form.parameterByName("A")->setValue("kept");
        QVERIFY(form.removeParameter("B"));
        // Removing B must not reset the other members, so the value A was given before the removal
        // is read again.
        QCOMPARE(form.parameterByName("A")->value(), QStringLiteral("kept"));
        QVERIFY(!form.parameterByName("B"));
    }

    void setConfigStringReplacesChoices()
    {
        model::Form form(QStringList{"GUI LOOKUP_CHOICE STYLE A,a%B,b Style:"}, nullptr, nullptr);
        model::Parameter* style = form.parameterByName("STYLE");
        // The new text replaces the whole list: two choices become three, a and b are gone, and
        // the written line follows while name and prompt stay.
        style->setConfigString("C,c%D,d%E,e", true);
        QCOMPARE(style->choices().size(), 3);
        QCOMPARE(style->choices().last().value(), QStringLiteral("e"));
        QCOMPARE(style->toGuiLine(false), QStringLiteral("GUI LOOKUP_CHOICE STYLE C,c%D,d%E,e Style:"));
    }

    void titleLine()
    {
        model::Form form(QStringList{"GUI TITLE Edit Things", "GUI TEXT A A:"}, nullptr, nullptr);
        // The title is kept on the form and is not counted among the parameters, so A is the one
        // name listed.
        QCOMPARE(form.title().value_or(QString()), QStringLiteral("Edit Things"));
        QCOMPARE(form.parameterNames(), QStringList{"A"});
    }

    void commandLines()
    {
        model::Form form(
            QStringList{"GUI TEXT DEST Destination:", "GUI PASSWORD PASS Password:", "GUI TEXT SKIP Skip:"}, nullptr,
            nullptr);
        form.setValues({{"DEST", "out dir"}, {"PASS", "secret"}, {"SKIP", "x"}});
        QCOMPARE(form.secretParameterNames(), QSet<QString>{"PASS"});
        // SKIP is named in the call and left out of the result. DEST is quoted because its value
        // contains a blank, and PASS, being in the set handed over, is written as asterisks. The
        // four blanks passed in indent the argument lines.
        const QStringList lines =
            model::Form::commandLinesForForm(form, "SKIP", "/tmp/a.zqw", form.secretParameterNames(), "    ", true);
        QCOMPARE(lines, (QStringList{"zyv /tmp/a.zqw", "    --DEST \"out dir\"", "    --PASS ********"}));
    }
};

ZYV_TEST_MAIN(TestGuiLines)
#include "tst_guilines.moc"
#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QSet>
