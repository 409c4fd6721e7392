/*
 * Covers the checks that several validation rules share: looking up parameter names, ports,
 * choices and encodings, reporting deprecated keys, and naming attribute types. The tests build
 * versions, ports and settings in memory, call a check directly and compare its result. Where a
 * check reports findings, they also capture standard output and compare the lines after the last
 * call, so one list shows both which calls spoke and in what order.
 */
#include "zyvtest.h"

#include "validationfixture.h"

#include "validation/sharedchecks.h"

using namespace xform::validation;
using namespace validationtest;

namespace {

// Starts with " : " because the details in these tests have no file name. They also have no
// version set, so no suffix follows the message.
const QString kFailed = QStringLiteral(" : error XFORMVAL : Transformer Validation Failed: ");

} // namespace

class TestSharedChecks : public QObject
{
    Q_OBJECT
private slots:
    // A name is found among extra names, the form's names, or as the first word of an alias entry.
    void parameterNames()
    {
        ui::xform::def::TransformerVersion version = makeVersion(3);
        version.form.append(textParameter(QStringLiteral("REAL")));
        ui::xform::def::InternalOnly internal;
        // The first entry has leading spaces and two words. The spaces are skipped and "OLD_NAME"
        // is the alias; "a%b" is not, as the lookup further down confirms.
        internal.parameterAliases = QMap<QString, QStringList>{
            {QStringLiteral("REAL"), {QStringLiteral("  OLD_NAME a%b"), QStringLiteral("OTHER")}}};
        version.internalOnly = internal;
        detail::MessageDetails details;
        CoutCapture capture;
        // "EXTRA" is not in the form; it is found because the caller passes it as an additional
        // known name.
        QCOMPARE(foundParameterName("EXTRA", version, details, {QStringLiteral("EXTRA")}, true, false),
                 ValidationResult::Ok);
        QCOMPARE(foundParameterName("REAL", version, details, {}, true, false), ValidationResult::Ok);
        QCOMPARE(foundParameterName("OLD_NAME", version, details, {}, true, false), ValidationResult::Ok);
        QCOMPARE(foundParameterName("OTHER", version, details, {}, true, false), ValidationResult::Ok);
        // The name is the second word of an alias entry and is therefore not found. Its percent
        // sign must also reach the message unchanged.
        QCOMPARE(foundParameterName("a%b", version, details, {}, true, false), ValidationResult::Error);
        // Names are compared with regard to case, so "real" does not find "REAL". The last
        // argument switches to the wording for the next version, whose number 3 comes from the
        // version passed in.
        QCOMPARE(foundParameterName("real", version, details, {}, true, true), ValidationResult::Error);
        QCOMPARE(capture.lines(),
                 (QStringList{kFailed + "parameter 'a%b' not found",
                              kFailed + "parameter 'real' not found in next version '3'"}));
    }

    // The names flag selects the parameters that hold a value; without it every name counts.
    void namesFlag()
    {
        // A message parameter shows text and holds no value, so it tells the two settings of the
        // flag apart: the same name is found with false and missing with true.
        ui::xform::def::TransformerVersion version = makeVersion(1);
        version.form.append(ui::param::def::Parameter(QStringLiteral("NOTE"), ui::param::def::MessageSettings(),
                                                      QStringLiteral("Note")));
        CoutCapture capture;
        QCOMPARE(foundParameterName("NOTE", version, {}, {}, false, false), ValidationResult::Ok);
        QCOMPARE(foundParameterName("NOTE", version, {}, {}, true, false), ValidationResult::Error);
        QCOMPARE(capture.lines(), QStringList{kFailed + "parameter 'NOTE' not found"});
    }

    void ports()
    {
        // Each list holds one port, and the input also gets a template name, so that both ways of
        // naming a port can be looked up.
        std::vector<ui::xform::def::InputPort> inputs(1, ui::xform::def::InputPort(QStringLiteral("IN")));
        inputs[0].set_templateName(QStringLiteral("IN_T"));
        std::vector<ui::xform::def::OutputPort> outputs(1, ui::xform::def::OutputPort(QStringLiteral("OUT")));
        const detail::MessageDetails details;
        CoutCapture capture;
        // Four names, four ways to be found: input name, input template name, output name, and the
        // list of names known beforehand.
        QCOMPARE(checkIfPortsExist({"IN", "IN_T", "OUT", "KNOWN"}, {"KNOWN"}, &inputs, &outputs, details),
                 ValidationResult::Ok);
        // Null means that the list is not to be searched. With both null no name can be found, the
        // message speaks of outputPorts, and each missing name gets its own line.
        QCOMPARE(checkIfPortsExist({"A", "B"}, {}, nullptr, nullptr, details), ValidationResult::Error);
        // "OUT" exists as an output, but only the inputs are searched here, so it is an error and
        // the message names inputPorts alone.
        QCOMPARE(checkIfPortsExist({"OUT"}, {}, &inputs, nullptr, details), ValidationResult::Error);
        QCOMPARE(checkIfPortsExist({"C"}, {}, &inputs, &outputs, details), ValidationResult::Error);
        QCOMPARE(
            capture.lines(),
            (QStringList{kFailed + "name 'A' not found in outputPorts", kFailed + "name 'B' not found in outputPorts",
                         kFailed + "name 'OUT' not found in inputPorts",
                         kFailed + "name 'C' not found in both inputPorts and outputPorts"}));
    }

    // A condition may read the parameter an optional input port brings.
    void dependenciesOnOptionalPorts()
    {
        // Only the port marked optional brings a parameter with it. The form stays empty, so the
        // name can be found through the port and in no other way.
        ui::xform::def::TransformerVersion version = makeVersion(1);
        ui::xform::def::InputPort optional(QStringLiteral("EXTRA"));
        optional.set_optional(true);
        version.inputPorts = {ui::xform::def::InputPort(QStringLiteral("IN")), optional};
        // The name is asked for and not spelled out, so the test keeps working if the naming
        // scheme changes.
        const QString portParameter = ui::xform::def::InputPort::getOptionalInputParamName(optional);
        // The first condition reads the port's parameter and passes; the second reads a name that
        // exists nowhere. One error line therefore proves both halves.
        const QList<ui::param::def::Dependency> dependencies{
            {ui::param::def::toConditionText(portParameter), ui::param::def::ConditionalProperty::Value},
            {ui::param::def::toConditionText("NOPE"), ui::param::def::ConditionalProperty::Enabled}};
        CoutCapture capture;
        QCOMPARE(validateDynamicPropertiesDependencies(dependencies, version, detail::MessageDetails(), false),
                 ValidationResult::Error);
        QCOMPARE(capture.lines(), QStringList{kFailed + "parameter 'NOPE' not found"});
    }

    void encodings_data()
    {
        // An entry is valid if it is one of the special names, a known codec, or a pattern that
        // matches at least one codec.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("valid");
        QTest::newRow("UTF-8") << "UTF-8" << true;
        QTest::newRow("zyv-system") << "zyv-system" << true;
        QTest::newRow("zyv-binary") << "zyv-binary" << true;
        // The special names are matched with regard to case. In capitals the text is treated as a
        // codec name, and no such codec exists. Real codec names are more lenient, as "iso-8859-1"
        // shows.
        QTest::newRow("ZYV-SYSTEM is looked up") << "ZYV-SYSTEM" << false;
        QTest::newRow("known codec") << "ISO-8859-1" << true;
        QTest::newRow("known codec, other case") << "iso-8859-1" << true;
        QTest::newRow("pattern with matches") << "ISO-8859-*" << true;
        QTest::newRow("pattern without matches") << "NOPE-*" << false;
        QTest::newRow("unknown") << "klingon" << false;
        // An empty entry is not skipped; it is looked up like a name and fails with empty quotes
        // in the message.
        QTest::newRow("empty is a name") << "" << false;
    }

    void encodings()
    {
        QFETCH(QString, entry);
        QFETCH(bool, valid);
        CoutCapture capture;
        // The finding names the entry exactly as it was given, wildcard included, so a failed
        // pattern is reported as one choice.
        QCOMPARE(validateParameterChoiceSettingsEncodingSettings({entry}, detail::MessageDetails()),
                 valid ? ValidationResult::Ok : ValidationResult::Error);
        QCOMPARE(capture.lines(),
                 valid ? QStringList()
                       : QStringList{kFailed + "EncodingSettings: choice '" + entry + "' is not valid"});
    }

    void choices()
    {
        // "a" has a display text that differs from its value, while "b" has none. This lets the
        // calls below tell a match by value from a match by display text.
        ui::param::def::ChoiceSettings userDefined;
        userDefined.choices = QList<ui::param::def::ChoiceElement>{
            ui::param::def::makeChoiceElement("a", QStringLiteral("Alpha")), ui::param::def::makeChoiceElement("b")};
        ui::param::def::ChoiceSettings encoding;
        encoding.choiceSetSettings = ui::param::def::ChoiceSettings::EncodingChoiceSet();
        ui::param::def::ChoiceSettings attributes;
        attributes.choiceSetSettings = ui::param::def::ChoiceSettings::AttributeSettings();
        CoutCapture capture;
        QCOMPARE(validateParameterChoices({"a", "b"}, userDefined, {}), ValidationResult::Ok);
        // The display text "Alpha" does not count as a choice here; only values do. The search
        // goes on after the first miss, so "c" is reported too.
        QCOMPARE(validateParameterChoices({"Alpha", "b", "c"}, userDefined, {}), ValidationResult::Error);
        // A codec name and a special name pass, "nope" fails. Encoding settings list no choices
        // themselves, so the encoding check decides.
        QCOMPARE(validateParameterChoices({"UTF-16", "zyv-binary", "nope"}, encoding, {}), ValidationResult::Error);
        QCOMPARE(validateParameterChoices({"anything"}, attributes, {}),
                 ValidationResult::Ok); // no choice set without a workspace
        // A missing optional is an error that names the kind; settings that are present pass
        // whatever they contain.
        QCOMPARE(validateChoiceSettingsHasValue(std::nullopt, "dropdown", {}), ValidationResult::Error);
        QCOMPARE(validateChoiceSettingsHasValue(userDefined, "dropdown", {}), ValidationResult::Ok);
        QCOMPARE(capture.lines(),
                 (QStringList{kFailed + "include/exclude value 'Alpha' is not valid",
                              kFailed + "include/exclude value 'c' is not valid",
                              kFailed + "EncodingSettings: choice 'nope' is not valid",
                              kFailed + "choiceSettings key not specified for parameter of type 'dropdown'"}));
    }

    void deprecatedKeys()
    {
        // The result is passed by reference and updated, so it carries over from call to call. A
        // key that is not set leaves it alone and writes nothing.
        ValidationResult result = ValidationResult::Ok;
        CoutCapture capture;
        checkForDeprecatedKey(std::optional<QString>(), "valueFormat", {}, result);
        QCOMPARE(result, ValidationResult::Ok);
        checkForDeprecatedKey(std::optional<QChar>(QChar(u',')), "rowDelimiter", {}, result);
        QCOMPARE(result, ValidationResult::Warning);
        // Starting from Error shows that a deprecated key never lowers the result: the warning
        // line is still written but the error stays. The optional may hold any type, here a
        // dynamic property, since its presence is what matters.
        result = ValidationResult::Error;
        checkForDeprecatedKey(
            std::optional<ui::param::def::DynamicProperty<bool>>(ui::param::def::DynamicProperty<bool>(true)),
            "useRegex", {}, result);
        QCOMPARE(result, ValidationResult::Error);
        QCOMPARE(capture.lines(),
                 (QStringList{" : warning XFORMVAL : Deprecated 'rowDelimiter' key specified.",
                              " : warning XFORMVAL : Deprecated 'useRegex' key specified."}));
    }

    void attributeTypes()
    {
        using AttrType = ui::xform::def::OutputPort::AttrType;
        QCOMPARE(attrTypeToString(AttrType::Buffer), QStringLiteral("Buffer"));
        QCOMPARE(attrTypeToString(AttrType::Binarybuffer), QStringLiteral("Binarybuffer"));
        QCOMPARE(attrTypeToString(AttrType::Logical), QStringLiteral("Logical"));
        QCOMPARE(attrTypeToString(AttrType::Number), QStringLiteral("Number"));
        // A number that belongs to no enumerator gives an empty string instead of a wrong name.
        QCOMPARE(attrTypeToString(AttrType(23)), QString());
    }
};

ZYV_TEST_MAIN(TestSharedChecks)
#include "tst_sharedchecks.moc"
