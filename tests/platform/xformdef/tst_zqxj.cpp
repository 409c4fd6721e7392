/*
 * Reads .zqxj definitions into Transformer records, writes them back and compares the results, in
 * memory and through files in a temporary directory. Several tests start from cleaner.zqxj, which
 * is parsed anew each time, so edits made in one test do not reach another. The text writer is
 * measured against QJsonDocument, and malformed input is checked by the message it gives. The
 * slots share no state and need no order among themselves; those ending in _data fill the table
 * that Qt Test feeds to the slot of the same name.
 */
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include "xformdef/jsontextwriter.h"
#include "xformdef/zqxjreader.h"
#include "xformdef/zqxjwriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QTemporaryDir>

#include <limits>

using namespace ui::xform::def;

// Transformer definitions in .zqxj: the records a file gives, writing them back with the keys the
// library does not know, and the errors of malformed files.
class TestZqxj : public QObject
{
    Q_OBJECT

    static QByteArray fixture() { return zyvtest::readAll(zyvtest::dataDir() + QStringLiteral("/cleaner.zqxj")); }

    static Transformer readFixture()
    {
        QList<QString> errors;
        const Transformer transformer = toTransformer(fixture(), errors);
        // QCOMPARE leaves the enclosing function with a plain return, which does not compile in a
        // function that returns a Transformer, hence the lambda. A mismatch marks the test as
        // failed but leaves only the lambda, so the caller still gets the transformer and goes on.
        [&] { QCOMPARE(errors, QList<QString>()); }();
        return transformer;
    }

    // Every key and value of expected is found in actual (actual may hold more keys).
    static bool contains(const QJsonValue& actual, const QJsonValue& expected, QString path, QString& why)
    {
        if (expected.isObject()) {
            const QJsonObject e = expected.toObject();
            const QJsonObject a = actual.toObject();
            for (auto it = e.begin(); it != e.end(); ++it) {
                if (!a.contains(it.key())) {
                    why = path + QLatin1Char('.') + it.key() + QStringLiteral(" is missing");
                    return false;
                }
                // The first mismatch ends the search, and path grows by one step per level, so why
                // names the exact place, such as "$.info.name differs".
                if (!contains(a.value(it.key()), it.value(), path + QLatin1Char('.') + it.key(), why))
                    return false;
            }
            // toObject() turns any other kind of value into an empty object. With an expected {}
            // the loop has no key to miss, so the kind is checked here.
            return actual.isObject();
        }
        if (expected.isArray()) {
            const QJsonArray e = expected.toArray();
            const QJsonArray a = actual.toArray();
            // Lists must agree in length and order, since an element has no key to find it by. The
            // elements still go through contains, so an object inside a list may hold extra keys.
            if (!actual.isArray() || a.size() != e.size()) {
                why = path + QStringLiteral(" differs in length");
                return false;
            }
            for (qsizetype i = 0; i < e.size(); ++i) {
                if (!contains(a.at(i), e.at(i), path + QStringLiteral("[%1]").arg(i), why))
                    return false;
            }
            return true;
        }
        if (actual != expected)
            why = path + QStringLiteral(" differs");
        return actual == expected;
    }

private Q_SLOTS:
    void readsTheRecords()
    {
        const Transformer t = readFixture();
        QCOMPARE(t.info.name, QStringLiteral("acme.RoadCleaner"));
        QCOMPARE(t.info.package(), QStringLiteral("acme"));
        QCOMPARE(t.info.historicalNames, QStringList{"SpikeRemover"});
        QCOMPARE(t.info.decorationName, std::optional<QString>(QStringLiteral("broom")));
        QCOMPARE(t.minimumBuild, std::optional<int>(26270));
        QCOMPARE(t.versions.size(), 2);

        // Version 2 stands at index 0, so the index does not tell the version number. The edit in
        // writesBackUnknownKeys relies on this order too.
        const TransformerVersion& two = t.versions.at(0);
        QCOMPARE(two.number, 2);
        QCOMPARE(two.featureHolding, std::optional(TransformerVersion::HoldOption::BlocksPerGroup));
        QCOMPARE(two.fixedDataProcessingType(), TransformerVersion::DataProcessingType::Both);
        QCOMPARE(two.form.parameterNames(), (QStringList{"TOLERANCE", "MODE"}));
        QCOMPARE(two.form.findParameterDefinition(QStringLiteral("MODE"))->choiceSettings()->choiceList().size(), 2);
        QCOMPARE(two.inputPorts.size(), size_t(2));
        QVERIFY(two.inputPort(QStringLiteral("EXTRA"))->optional());
        QCOMPARE(two.inputPort(QStringLiteral("EXTRA"))->getTemplateName(true), QStringLiteral("EXTRA_T"));
        // A port without a template name gives an empty text. QString treats null and empty as
        // equal, so this does not tell the two apart.
        QCOMPARE(two.inputPort(QStringLiteral("INPUT"))->getTemplateName(true), QString());
        const OutputPort* output = two.outputPort(QStringLiteral("OUTPUT"));
        // The port is looked up by name and the result is a pointer, so it is checked before the
        // lines below go through it.
        QVERIFY(output);
        QCOMPARE(output->attributesAdded.size(), size_t(1));
        // The name of the added attribute is a reference to a parameter, not a fixed text, and has
        // to be recognised as one after reading.
        QVERIFY(ui::param::def::isParameterReference(output->attributesAdded.at(0).name));
        QCOMPARE(output->attributesAdded.at(0).type, OutputPort::AttrType::Varchar);
        QCOMPARE(output->attributesAdded.at(0).width, std::optional<int>(20));
        QVERIFY(output->preserveAttributes);
        QCOMPARE(output->preserveAttributes->at(0).prefix(), QStringLiteral("in_"));
        QVERIFY(!output->preservesGeometry);
        QCOMPARE(std::get<1>(output->geometryAdded.at(0).name()), QStringLiteral("centre"));

        const TransformerVersion& one = t.versions.at(1);
        QVERIFY(one.upgradeProperties);
        QCOMPARE(one.upgradeProperties->portMappings.at(0).direction,
                 std::optional(UpgradeProperties::PortMapping::Direction::In));
        const auto& mapping = one.upgradeProperties->parameterMappings.at(0);
        QCOMPARE(mapping.newName, QStringLiteral("MODE"));
        // Filled and empty values are mapped in separate places: "a" becomes "fast" through the
        // map, while an empty value becomes "exact" through emptyValue.
        QCOMPARE(mapping.valueMappings->map.value(QStringLiteral("a")), QStringLiteral("fast"));
        QCOMPARE(mapping.valueMappings->emptyValue, std::optional<QString>(QStringLiteral("exact")));
        // The alias is kept as one text, blank and percent sign included; reading does not split
        // it into its parts.
        QCOMPARE(one.internalOnly->parameterAliases->value(QStringLiteral("MODE")), QStringList{"OLD_MODE fast%exact"});
        QVERIFY(one.internalOnly->isEquivalent(*one.internalOnly));
    }

    void writesBackUnknownKeys()
    {
        const QJsonObject original = QJsonDocument::fromJson(fixture()).object();
        const Transformer t = readFixture();
        // Makes sure the fixture really has unknown keys, at the top level and in info, so that
        // the comparison below covers them.
        QVERIFY(!t.unknownKeys.isEmpty());
        QVERIFY(!t.info.unknownKeys.isEmpty());
        const QJsonObject written = QJsonDocument::fromJson(toStream(t, std::nullopt)).object();
        QString why;
        // The check goes one way: the writer may add keys, but each key and value of the fixture,
        // known or not, has to come back.
        QVERIFY2(contains(written, original, QStringLiteral("$"), why), qPrintable(why));

        // The unknown keys follow their records when the definition is edited.
        Transformer edited = t;
        // Version 2 moves from index 0 to 1, and its parameters and input ports are then reversed.
        // Unknown keys stored by position instead of with their record would now turn up on the
        // wrong one.
        edited.versions.move(0, 1);
        auto& parameters = edited.versions[1].form.parameters();
        std::reverse(parameters.begin(), parameters.end());
        std::reverse(edited.versions[1].inputPorts.begin(), edited.versions[1].inputPorts.end());
        const QJsonObject afterEdit = toJsonObject(edited, std::nullopt);
        const QJsonObject two = afterEdit.value(QStringLiteral("versions")).toArray().at(1).toObject();
        QCOMPARE(two.value(QStringLiteral("futureVersionKey")), QJsonValue(true));
        // TOLERANCE is read as the first of two parameters, so after the reversal it is at index 1
        // and must have brought its key along.
        QCOMPARE(two.value(QStringLiteral("form"))
                     .toObject()
                     .value(QStringLiteral("parameters"))
                     .toArray()
                     .at(1)
                     .toObject()
                     .value(QStringLiteral("futureParameterKey")),
                 QJsonValue(7));
        // There are two input ports, so the one now at index 0 was read at index 1.
        QCOMPARE(
            two.value(QStringLiteral("inputPorts")).toArray().at(0).toObject().value(QStringLiteral("futurePortKey")),
            QJsonValue(QStringLiteral("x")));
        // The output ports were not reordered; this covers a record nested one level deeper, an
        // attribute inside a port, whose version has moved.
        QCOMPARE(two.value(QStringLiteral("outputPorts"))
                     .toArray()
                     .at(0)
                     .toObject()
                     .value(QStringLiteral("attributesAdded"))
                     .toArray()
                     .at(0)
                     .toObject()
                     .value(QStringLiteral("futureAttributeKey")),
                 QJsonValue(1));
    }

    void roundTripsThroughAFile()
    {
        const Transformer t = readFixture();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("RoadCleaner.zqxj"));
        QString error;
        // The build passed here must be the one passed to toStream at the end of the test, because
        // the bytes of the file are compared with that text.
        QVERIFY2(writeZqxjFile(path, t, kZqxjEditorBuild, &error), qPrintable(error));
        QList<QString> errors;
        const std::optional<Transformer> back = readZqxjFile(path, errors);
        QCOMPARE(errors, QList<QString>());
        // The reader returns an optional, which has to hold a value before *back is used below.
        QVERIFY(back);
        QVERIFY(*back == t);
        // Written twice, the bytes are the same.
        QCOMPARE(zyvtest::readAll(path), toStream(*back, kZqxjEditorBuild));
    }

    // The text writer gives the bytes QJsonDocument gives, for definitions as read and for the
    // values whose forms are easy to get wrong.
    void writesTheTextQJsonDocumentWrites_data()
    {
        QTest::addColumn<QJsonObject>("object");
        // Gives the object made from a real definition, so that the writer is also tried on the
        // nesting and mix of values that files have, besides the small hand-made objects below.
        const auto definition = [](const QString& file) {
            QList<QString> errors;
            const Transformer t = toTransformer(zyvtest::readAll(file), errors);
            [&] { QCOMPARE(errors, QList<QString>()); }();
            return toJsonObject(t, kZqxjEditorBuild);
        };
        QTest::newRow("cleaner definition") << definition(zyvtest::dataDir() + QStringLiteral("/cleaner.zqxj"));
        QTest::newRow("varied definition")
            << definition(zyvtest::sourceDir() + QStringLiteral("/tests/definitioneditor/varied.zqxj"));
        QTest::newRow("empty") << QJsonObject();
        QTest::newRow("empty inner object and array")
            << QJsonObject{{"a", QJsonObject()}, {"b", QJsonArray()}, {"c", QJsonArray{QJsonArray(), QJsonObject()}}};
        // JSON requires characters below 0x20 to be escaped. 0x01 and 0x1f lie within that range
        // and 0x7f outside it, so both sides of the rule are tried. The quote in the first key
        // shows that keys need escaping as well as values.
        QTest::newRow("escapes")
            << QJsonObject{{"quote\"key", QStringLiteral("a\"b\\c/d\b\f\n\r\t")},
                           {"control", QString(QChar(0x01)) + QChar(0x1f) + QChar(0x7f)}};
        QTest::newRow("non-ASCII") << QJsonObject{{QStringLiteral("stra\u00dfe"), QStringLiteral("\u00e9\u20ac\u4e2d")},
                                                  {"pair", QString::fromUcs4(U"\U0001F600")}};
        // Half a surrogate pair has no valid UTF-8 form. The cases are a first half with nothing
        // after it, where looking ahead for the second half must stop at the end of the text, a
        // first half before an ordinary letter, and a second half with no first.
        QTest::newRow("lone surrogates")
            << QJsonObject{{"high at end", QString(QChar(0xd83d))},
                           {"high then letter", QString(QChar(0xd83d)) + QLatin1Char('x')},
                           {"low alone", QString(QChar(0xde00)) + QLatin1Char('y')}};
        // 9007199254740993 is 2^53 + 1, which a double cannot hold; written by way of a double it
        // would end in 992. The doubles 1e6 and 2.0 are whole numbers, 1e-300 and 1.5e300 lie far
        // outside the integer range, and infinity has no number form in JSON.
        QTest::newRow("numbers") << QJsonObject{{"int", 26270},
                                                {"negative", -3},
                                                {"zero", 0},
                                                {"large", qint64(9007199254740993LL)},
                                                {"million as double", 1e6},
                                                {"whole double", 2.0},
                                                {"fraction", 0.1},
                                                {"tiny", 1e-300},
                                                {"huge", 1.5e300},
                                                {"negative zero", -0.0},
                                                {"infinite", std::numeric_limits<double>::infinity()}};
        QTest::newRow("bool and null")
            << QJsonObject{{"t", true}, {"f", false}, {"n", QJsonValue()}, {"list", QJsonArray{true, QJsonValue(), 1}}};
    }

    void writesTheTextQJsonDocumentWrites()
    {
        QFETCH(QJsonObject, object);
        // Both sides get the same object, so a difference can only come from the way the text is
        // written. The expected text comes from the Qt in use and is not stored here, so the
        // writer has to follow the library if its output changes.
        QCOMPARE(JsonTextWriter::indented(object), QJsonDocument(object).toJson(QJsonDocument::Indented));
    }

    // Two parameters of one name (a faulty definition, which opens so that validation can say so) keep
    // each its own unknown keys, and the file reads back as written (found by fuzzing).
    void sameNamedParametersKeepTheirOwnUnknownKeys()
    {
        // The two parameters differ in prompt and unknown key only. If unknown keys were looked up
        // by parameter name, both would find the same entry, and one key would be lost or written
        // twice.
        const QByteArray text = R"({"info": {"name": "T"}, "versions": [{"version": 1, "form": {"parameters": [
            {"name": "P", "prompt": "First:", "text": {}, "futureA": 1},
            {"name": "P", "prompt": "Second:", "text": {}, "futureB": 2}]}}]})";
        QList<QString> errors;
        const Transformer read = toTransformer(text, errors);
        // A repeated name must not count as a reading error, otherwise the definition could not be
        // opened at all.
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        const QByteArray written = toStream(read, std::nullopt);
        const QJsonArray parameters = QJsonDocument::fromJson(written)
                                          .object()
                                          .value(QStringLiteral("versions"))
                                          .toArray()
                                          .at(0)
                                          .toObject()
                                          .value(QStringLiteral("form"))
                                          .toObject()
                                          .value(QStringLiteral("parameters"))
                                          .toArray();
        QCOMPARE(parameters.size(), 2);
        QCOMPARE(parameters.at(0).toObject().value(QStringLiteral("futureA")), QJsonValue(1));
        // The absence checks matter as much as the values: keys merged under the shared name would
        // pass the value checks alone.
        QVERIFY(!parameters.at(0).toObject().contains(QStringLiteral("futureB")));
        QCOMPARE(parameters.at(1).toObject().value(QStringLiteral("futureB")), QJsonValue(2));
        QVERIFY(!parameters.at(1).toObject().contains(QStringLiteral("futureA")));
        // Starts from written and not from text, whose layout is made by hand. Once the writer has
        // produced a text, reading and writing it again must change no byte.
        QCOMPARE(toStream(toTransformer(written, errors), std::nullopt), written);
    }

    // Each row pairs the contents of a file with a piece of the message expected for it; the piece
    // may stand anywhere in the reported errors.
    void reportsMalformedFiles_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("expected");
        // The colon after "name" is missing on the third line, so the place of the error has to be
        // counted across line breaks. The column number itself is left open.
        QTest::newRow("not JSON") << QByteArray("{\n  \"info\": {\n    \"name\" \"x\"\n  }\n}")
                                  << QStringLiteral("line 3, column");
        QTest::newRow("syntax marker") << QByteArray("[1, 2") << QStringLiteral("BADJSONSYNTAX");
        // Qt's objects do not keep such a key apart from the one the writer puts beside it (found by fuzzing).
        QTest::newRow("control character in a key, deep down")
            << QByteArray("{\"info\": {\"name\": \"A\"}, \"versions\": [{\"version\": 1, \"x\": [{\"t\\u0000hen\": 1}]}]}")
            << QStringLiteral("the key \"t?hen\" holds a control character");
        // The other required key is present in this row, so the message can only be about info.
        // The next rows work in the same way, each leaving out one key.
        QTest::newRow("no info") << QByteArray("{\"versions\": []}") << QStringLiteral("missing key 'info'");
        QTest::newRow("no name") << QByteArray("{\"info\": {}, \"versions\": []}")
                                 << QStringLiteral("info: missing key 'name'");
        QTest::newRow("no versions") << QByteArray("{\"info\": {\"name\": \"A\"}}")
                                     << QStringLiteral("missing key 'versions'");
        // A message about a list element carries its index, counted from 0, so the first version
        // is versions[0].
        QTest::newRow("version without number") << QByteArray("{\"info\": {\"name\": \"A\"}, \"versions\": [{}]}")
                                                << QStringLiteral("versions[0]: missing key 'version'");
        QTest::newRow("wrong kind") << QByteArray(
            "{\"info\": {\"name\": \"A\", \"keywords\": \"k\"}, \"versions\": []}")
                                    << QStringLiteral("info: key 'keywords' must be a list of texts");
        // The path names each level down to the attribute, with an index for each list. The
        // expected text begins at outputPorts and leaves open what precedes it.
        QTest::newRow("bad attribute type")
            << QByteArray("{\"info\": {\"name\": \"A\"}, \"versions\": [{\"version\": 1, \"outputPorts\": "
                          "[{\"name\": \"O\", \"attributesAdded\": [{\"name\": \"a\", \"type\": \"nosuch\"}]}]}]}")
            << QStringLiteral("outputPorts[0].attributesAdded[0]: unknown attribute type 'nosuch'");
    }

    void reportsMalformedFiles()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bad.zqxj"));
        QVERIFY(zyvtest::writeAll(path, contents));
        QList<QString> errors;
        // The result is ignored, because this test looks at the reported errors alone.
        readZqxjFile(path, errors);
        QVERIFY(!errors.isEmpty());
        // Messages begin with the path of the file, so that a reader who loads several definitions
        // can tell which one is at fault.
        QVERIFY2(errors.first().startsWith(path + QStringLiteral(": ")), qPrintable(errors.first()));
        // The errors are joined before the search, so neither their number nor the position of the
        // expected one is fixed.
        QVERIFY2(errors.join(QLatin1Char('\n')).contains(expected), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    // In this table -1 stands for a width or a number of decimals that is not set.
    void attributeTypeTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << "int32" << int(OutputPort::AttrType::Int32) << -1 << -1 << "int32";
        QTest::newRow("width") << "varchar(20)" << int(OutputPort::AttrType::Varchar) << 20 << -1 << "varchar(20)";
        // Letter case and blanks are accepted on reading but not kept: " Number( 10 , 2 )" is
        // written back as "number(10,2)".
        QTest::newRow("both, any case, blanks")
            << " Number( 10 , 2 )" << int(OutputPort::AttrType::Number) << 10 << 2 << "number(10,2)";
        // "text" is no known type, so the fallback's real64 stays and the 3 in brackets is not
        // taken over as a width.
        QTest::newRow("unknown keeps the fallback")
            << "text(3)" << int(OutputPort::AttrType::Real64) << -1 << -1 << "real64";
    }

    void attributeTypeTexts()
    {
        QFETCH(QString, text);
        QFETCH(int, type);
        QFETCH(int, width);
        QFETCH(int, decimals);
        QFETCH(QString, written);
        OutputPort::Attribute fallback;
        // Real64 is not the type of any row with a known text, so a call that left the attribute
        // untouched would be noticed there.
        fallback.type = OutputPort::AttrType::Real64;
        OutputPort::Attribute attribute = fallback;
        stringToOutputPortAttributeType(text, attribute, fallback);
        QCOMPARE(int(attribute.type), type);
        // An unset optional becomes -1 to match the table.
        QCOMPARE(attribute.width.value_or(-1), width);
        QCOMPARE(attribute.decimals.value_or(-1), decimals);
        QCOMPARE(outputPortAttributeTypeAsString(attribute), written);
    }

    void helpers()
    {
        // A bracket or an underscore does not count as part of a word: the letter after it stays a
        // capital, the rest become small, and the sign itself is kept.
        QCOMPARE(changeToCamelCase(QStringLiteral("<REJECTED>")), QStringLiteral("<Rejected>"));
        QCOMPARE(changeToCamelCase(QStringLiteral("NOT_MERGED")), QStringLiteral("Not_Merged"));
        QCOMPARE(transformerNameParameterDef().name(), QStringLiteral("XFORMER_NAME"));
        // The parameter name has to depend on the port name, or two optional ports would share one
        // parameter.
        QVERIFY(InputPort::getOptionalInputParamName(QStringLiteral("A"))
                != InputPort::getOptionalInputParamName(QStringLiteral("B")));
        QCOMPARE(InputPort::getOptionalInputPortParamChoiceSettings().choiceList().size(), 2);
        OutputPort port;
        // A port that was never given a name still has a text to show, and the text differs
        // between output and input ports.
        QCOMPARE(port.displayText(), QStringLiteral("Output"));
        QCOMPARE(InputPort().displayText(), QStringLiteral("Input"));
        QVERIFY(!createRejectedAttributesAdded().empty());
    }
};

// The Q_OBJECT class is declared in this .cpp and not in a header, so the moc output has to be
// included here, after the class.
ZYV_TEST_MAIN(TestZqxj)
#include "tst_zqxj.moc"
