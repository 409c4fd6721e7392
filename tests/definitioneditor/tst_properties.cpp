/*
 * Checks how the transformer-properties form carries values between a definition and its fields.
 * One test drives the form by itself, the others open a definition in a whole editor and reach the
 * form through the port manager. The central rule is that a value which was not edited comes back
 * as it was loaded, even if several stored forms look alike on screen. An edited value is instead
 * built from what the fields hold.
 */
#include "editorfixture.h"
#include "zyvtest.h"

#include "definitioneditor/zqxportmgrwidget.h"
#include "definitioneditor/zqxtransformerproperties.h"

#include <log/zyvnotbuilt.h>
#include <prompter/qzyvradioparameter.h>

#include <QRadioButton>
#include <params/defjson.h>
#include <xformdef/zqxjreader.h>

using editortest::Editor;
using ui::xform::def::TransformerVersion;

// The transformer-properties form gives back exactly what it was given until the user edits a value,
// also where it shows only part of it; edited values are read the form's way.
class TestProperties : public QObject
{
    Q_OBJECT

private slots:
    // Blocking behaviour is one of three radio buttons; "none" is stored as no hold option.
    void blockingIsARadioChoice()
    {
        ZqxTransformerProperties form(false, nullptr);
        // The field is found by its parameter name and must be the radio kind; any other kind
        // gives a null pointer and stops at the check below.
        auto* radio = qobject_cast<QZYVRadioParameter*>(form.parameterNamed(QStringLiteral("transformerFeatureHolding")));
        QVERIFY(radio);
        QStringList texts;
        for (const QRadioButton* button : radio->buttons())
            texts.append(button->text());
        QCOMPARE(texts, (QStringList{"Does Not Block", "Always Blocks", "Blocks Per Group"}));
        // A default version carries no hold option, and the form shows that as the first button.
        form.setProperties(ui::xform::def::TransformerInfo(), TransformerVersion());
        QVERIFY(radio->buttons().at(0)->isChecked());
        radio->buttons().at(2)->click();
        QCOMPARE(form.getFeatureHolding(), std::optional(TransformerVersion::HoldOption::BlocksPerGroup));
        // Nothing was stored at loading, so going back to the first button gives no value. In
        // editedValuesAreTheForms the same choice gives DoesNotBlock, because there an explicit 0
        // was loaded.
        radio->buttons().at(0)->click();
        QCOMPARE(form.getFeatureHolding(), std::nullopt);
    }

    void untouchedValuesComeBack_data()
    {
        // Each row is a piece of JSON that is placed inside the version object of the test file.
        QTest::addColumn<QString>("versionKeys");
        // A classification that depends on the value of MODE, with 2 for "a" and 0 otherwise. It
        // must survive as conditions and not collapse into a single fixed value.
        QTest::newRow("conditional classification")
            << R"json("dataProcessingType": {"value": 0, "conditions": [
                   {"if": {"$allOf": [{"$equals": {"parameter": "MODE", "value": "a"}}]}, "then": 2}]})json";
        QTest::newRow("explicit neither") << R"("dataProcessingType": "neither")";
        // An explicit 0 looks the same in the form as a missing key, so only the kept original can
        // tell them apart.
        QTest::newRow("explicit does-not-block") << R"("featureHolding": 0)";
    }
    void untouchedValuesComeBack()
    {
        QFETCH(QString, versionKeys);
        Editor editor;
        // The empty string between the two comments checks that a blank line is not lost when the
        // comments pass through the form.
        const QString path = editor.write(
            QStringLiteral("p.zqxj"),
            QStringLiteral(R"({"info": {"name": "P", "comments": ["one", "", "three"]}, "minimumBuild": 26270,
                              "versions": [{"version": 1, %1}]})")
                .arg(versionKeys)
                .toUtf8());
        QList<QString> errors;
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        // The reader's result, which never went through the form, is the reference for what the
        // editor hands back.
        const ui::xform::def::Transformer read = ui::xform::def::toTransformer(file.readAll(), errors);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        editor.open(path);
        // Taken right after opening, without an edit, so any difference comes from loading and
        // reading the fields.
        const ui::xform::def::Transformer built = editor->currentTransformer();
        QVERIFY(built.versions.first().dataProcessingType == read.versions.first().dataProcessingType);
        QVERIFY(built.versions.first().featureHolding == read.versions.first().featureHolding);
        QCOMPARE(built.info.comments, (QStringList{"one", "", "three"}));
        // Filling the fields while loading must not count as an edit.
        QVERIFY(!editor->portManager()->propertiesView()->pendingOperation()->isChanged());
    }

    // The definition is loaded with an explicit "does not block", which the later step back to
    // "none" depends on.
    void editedValuesAreTheForms()
    {
        Editor editor;
        editor.open(editor.write(QStringLiteral("p.zqxj"), R"({"info": {"name": "P"}, "minimumBuild": 26270,
                                     "versions": [{"version": 1, "featureHolding": 0}]})"));
        ZqxTransformerProperties* form = editor->portManager()->propertiesView();
        // Values are set as the form's own texts, not as the stored numbers: "grouped" is what
        // reads back as BlocksPerGroup.
        form->setParameterValue(QStringLiteral("transformerFeatureHolding"), QStringLiteral("grouped"));
        form->setParameterValue(QStringLiteral("transformerDataProcessingType"),
                                QStringLiteral("transformerDataProcessingTypeDestination"));
        form->setParameterValue(QStringLiteral("transformerDecorationName"), QString());
        // The values are written into fresh objects, so whatever they hold afterwards came from
        // the form, apart from the name set here.
        TransformerVersion version;
        ui::xform::def::TransformerInfo info;
        info.name = QStringLiteral("kept");
        form->updateProperties(info, version);
        QCOMPARE(info.name, QStringLiteral("kept")); // edit mode has no name fields
        QCOMPARE(version.featureHolding, std::optional(TransformerVersion::HoldOption::BlocksPerGroup));
        QCOMPARE(version.fixedDataProcessingType(), TransformerVersion::DataProcessingType::Destination);
        form->setParameterValue(QStringLiteral("transformerFeatureHolding"), QStringLiteral("none"));
        // Back to the text it was loaded as: the loaded value again (an explicit "does not block").
        QCOMPARE(form->getFeatureHolding(), std::optional(TransformerVersion::HoldOption::DoesNotBlock));

        // The conditional classification with no parameter chosen: no clauses, destination throughout.
        form->setParameterValue(QStringLiteral("transformerDataProcessingType"),
                                QStringLiteral("transformerDataProcessingTypeConditional"));
        // The result is an optional around a variant. The next check makes sure that it is set and
        // of the conditional kind, since std::get would throw on the other one.
        const auto dynamic = form->getDataProcessingType();
        QVERIFY(dynamic && std::holds_alternative<TransformerVersion::DynamicDataProcessingType>(*dynamic));
        const auto& property = std::get<TransformerVersion::DynamicDataProcessingType>(*dynamic);
        QVERIFY(property.clauses().empty());
        // With no clause to decide, the first, default and else values all have to agree on 1.
        QCOMPARE(int(property.first()), 1);
        QCOMPARE(int(*property.defaultValue()), 1);
        QCOMPARE(int(*property.elseValue()), 1);
    }
};

ZYV_TEST_MAIN(TestProperties)
#include "tst_properties.moc"
