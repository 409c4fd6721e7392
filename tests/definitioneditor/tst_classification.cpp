// The conditional classification of the properties form: the chooser offers the version's parameters
// with user-defined choices, the table keeps one row per choice of the chosen one (separators left out),
// and the data processing type made from them and shown again; a whole-program run that chooses,
// edits, saves and reopens it.
#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include "definitioneditor/zqxtransformerproperties.h"

#include <params/condition.h>
#include <params/defform.h>
#include <params/modelform.h>
#include <params/modelparameter.h>
#include <prompter/qzyvparameterguilinetable.h>
#include <widgets/qzyvchoicedelegate.h>

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardItemModel>

using ui::xform::def::TransformerVersion;
using Dynamic = TransformerVersion::DynamicDataProcessingType;

namespace {

// The form tests address parameters by these names, and so do the scripted steps of the
// whole-program run (focus, cell, cells). The entries of the processing parameter are its own name
// with an ending, such as transformerDataProcessingTypeBoth.
const QString kProcessing = QStringLiteral("transformerDataProcessingType");
const QString kChooser = QStringLiteral("transformerDataProcessingTypeConditionalParameter");
const QString kTable = QStringLiteral("transformerClassificationTableParam");

// Builds a text parameter with one choice per value. With userDefined left true, the choice set of
// a fresh ChoiceSettings stays in place, and the tests expect the chooser to count that as
// user-defined; false swaps in the encoding set, which the chooser must pass over.
ui::param::def::Parameter choiceParameter(const QString& name, const QStringList& values, bool userDefined = true)
{
    ui::param::def::Parameter parameter(name, ui::param::def::TextSettings(), name);
    ui::param::def::ChoiceSettings settings;
    if (!userDefined)
        settings.choiceSetSettings = ui::param::def::ChoiceSettings::EncodingChoiceSet();
    QList<ui::param::def::ChoiceElement> choices;
    for (const QString& value : values)
        choices.append(ui::param::def::makeChoiceElement(value));
    settings.choices = choices;
    parameter.setChoiceSettings(settings);
    return parameter;
}

// One parameter for each case the classification must tell apart: MODE has user-defined choices
// with a separator between them, ENCODING has choices of another kind, and PLAIN has no choices.
ui::param::def::Form versionForm()
{
    ui::param::def::Form form;
    form.append(choiceParameter(QStringLiteral("MODE"), {"a", "-----", "b"}));
    form.append(choiceParameter(QStringLiteral("ENCODING"), {"utf-8"}, false));
    form.append(ui::param::def::Parameter(QStringLiteral("PLAIN"), ui::param::def::TextSettings(), QString()));
    return form;
}

// The table's rows as "value|option".
QStringList tableRows(const ZqxTransformerProperties& form)
{
    // The rows come from the table parameter's value, not from its cells, so a cell change that
    // does not reach the value shows up as a mismatch. The 2 is the width of a row: choice, then
    // option.
    QStringList rows;
    for (const QStringList& row : QZYVParameterGuiLineTable::rowsOfValue(form.parameterValue(kTable), 2))
        rows.append(row.join(QLatin1Char('|')));
    return rows;
}

// An absent or fixed type becomes an empty Dynamic. The expected side has at least one clause
// wherever this is used, so such a result fails as an ordinary mismatch instead of std::get
// throwing std::bad_variant_access.
Dynamic dynamicOf(const std::optional<TransformerVersion::DataProcessing>& type)
{
    return type && std::holds_alternative<Dynamic>(*type) ? std::get<Dynamic>(*type) : Dynamic();
}

// Builds what the form should return for rows the user has made: one equality clause per pair in
// the given order, with 1 as first, default and else value. Throughout these tests 0 stands for
// source, 1 for destination, 2 for both and 3 for neither.
Dynamic classifying(const QString& parameter, const QList<std::pair<QString, int>>& clauses)
{
    Dynamic dynamic(TransformerVersion::DataProcessingType(1));
    for (const auto& [value, type] : clauses)
        dynamic.addClause(ui::param::def::makeEqualsExpression(parameter, value), TransformerVersion::DataProcessingType(type));
    dynamic.setDefaultValue(TransformerVersion::DataProcessingType(1));
    dynamic.setElseValue(TransformerVersion::DataProcessingType(1));
    return dynamic;
}

} // namespace

class TestClassification : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void chooserOffersUserDefinedChoices()
    {
        ZqxTransformerProperties form(false, nullptr);
        form.setVersionParameters(versionForm());
        QStringList offered;
        for (const auto& choice : form.form()->parameterByName(kChooser)->definition().choiceSettings()->choiceList())
            offered.append(choice.value());
        QCOMPARE(offered, QStringList{"MODE"});
        QCOMPARE(*form.findClassificationOperationChoices(QStringLiteral("MODE")), (QStringList{"a", "b"}));
        // A parameter that exists but has no choices gives an empty list, while an unknown name
        // gives no list at all. Callers have to test the optional before they dereference it.
        QCOMPARE(*form.findClassificationOperationChoices(QStringLiteral("PLAIN")), QStringList());
        QVERIFY(!form.findClassificationOperationChoices(QStringLiteral("NONE")));
    }

    // Choosing MODE (a, -----, b) while the table holds (b, source) and (x, both): (a, destination), (b, source).
    void tableFollowsTheChoices()
    {
        ZqxTransformerProperties form(false, nullptr);
        form.setVersionParameters(versionForm());
        form.setParameterValue(kProcessing, QStringLiteral("transformerDataProcessingTypeConditional"));
        // The rows are entered before MODE is chosen, so that the sync has old content to work on:
        // a choice that survives with its option, and one that MODE does not have.
        form.classificationTable()->setCell(0, 0, QStringLiteral("b"));
        form.classificationTable()->setCell(0, 1, QStringLiteral("source"));
        form.classificationTable()->setCell(1, 0, QStringLiteral("x"));
        form.classificationTable()->setCell(1, 1, QStringLiteral("both"));
        form.setParameterValue(kChooser, QStringLiteral("MODE"));
        // Both steps are called directly, so the check below holds whether or not setting the
        // chooser has already run them. Running them again must not alter the rows.
        form.updateClassificationColumnChoices(QStringLiteral("MODE"));
        form.syncClassificationTableWithAvailableChoices(QStringLiteral("MODE"));
        QCOMPARE(tableRows(form), (QStringList{"a|destination", "b|source"}));
        auto* values = qobject_cast<QZYVChoiceDelegate*>(form.classificationTable()->delegateForColumn(0));
        // With a delegate of another class the cast gives null and the list is not compared.
        // Otherwise the offer starts with an empty entry and leaves the separator out.
        QVERIFY(!values || values->choices() == (QStringList{"", "a", "b"}));
        // A row whose option is none of the four adds no clause.
        form.classificationTable()->setCell(1, 1, QStringLiteral("sometimes"));
        // Row 1 was b|source and now reads b|sometimes, so b drops out. Row 0 is still
        // a|destination, which gives the single clause MODE equals a, then 1.
        QCOMPARE(dynamicOf(form.getDataProcessingType()), classifying(QStringLiteral("MODE"), {{"a", 1}}));
        QCOMPARE(form.classificationTable()->tableModel()->index(0, 0).data(Qt::ForegroundRole).value<QBrush>().color(),
                 QColor(94, 94, 94));
    }

    void fixedValues_data()
    {
        QTest::addColumn<int>("stored"); // -1: absent
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("chosen"); // empty: left as shown
        QTest::addColumn<int>("readBack");
        QTest::newRow("absent") << -1 << "transformerDataProcessingTypeNeither" << "" << -1;
        // Left as shown, a value is given back as loaded (a file saved again is unchanged).
        QTest::newRow("neither kept") << 3 << "transformerDataProcessingTypeNeither" << "" << 3;
        // Choosing neither removes the type, so the result is absent and not 3. The 3 of the row
        // above comes back because nobody touched the field.
        QTest::newRow("neither chosen")
            << 0 << "transformerDataProcessingTypeSource" << "transformerDataProcessingTypeNeither" << -1;
        QTest::newRow("both chosen")
            << 3 << "transformerDataProcessingTypeNeither" << "transformerDataProcessingTypeBoth" << 2;
    }
    void fixedValues()
    {
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QFETCH(QString, chosen);
        QFETCH(int, readBack);
        ZqxTransformerProperties form(false, nullptr);
        TransformerVersion version;
        // A stored value of -1 leaves the optional empty, which stands for a version that has no
        // data processing type. It is shown the same way as a stored 3.
        if (stored >= 0)
            version.dataProcessingType = TransformerVersion::DataProcessingType(stored);
        form.setProperties(ui::xform::def::TransformerInfo(), version);
        QCOMPARE(form.parameterValue(kProcessing), shown);
        if (!chosen.isEmpty())
            form.setParameterValue(kProcessing, chosen);
        // Presence is compared before the value, with -1 again meaning absent. std::get also
        // checks the kind: a conditional type coming back here would throw.
        const auto read = form.getDataProcessingType();
        QCOMPARE(read.has_value(), readBack >= 0);
        if (read)
            QCOMPARE(int(std::get<TransformerVersion::DataProcessingType>(*read)), readBack);
    }

    void loadingAConditionalClassification_data()
    {
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<bool>("equals");
        QTest::addColumn<QString>("chooser");
        QTest::addColumn<QStringList>("rows");
        // The clause built below gives a the value 0, shown as source. No clause mentions b, yet
        // it is a choice of MODE, so it still gets a row, with destination.
        QTest::newRow("a parameter of the version") << "MODE" << true << "MODE" << QStringList{"a|source", "b|destination"};
        // An isEnabled condition cannot be written as a row of choice and option, so the chooser
        // and the table stay empty. The processing type is still shown as conditional, and the
        // condition must survive being read back.
        QTest::newRow("no equals clauses") << "MODE" << false << "" << QStringList{};
        // Not in the version: the rows stay as loaded, the chooser names it.
        QTest::newRow("a parameter gone") << "GONE" << true << "GONE" << QStringList{"a|source"};
        // Choices of another kind: nothing to keep rows for.
        QTest::newRow("other choices") << "ENCODING" << true << "ENCODING" << QStringList{};
    }
    void loadingAConditionalClassification()
    {
        QFETCH(QString, parameter);
        QFETCH(bool, equals);
        QFETCH(QString, chooser);
        QFETCH(QStringList, rows);
        ZqxTransformerProperties form(false, nullptr);
        TransformerVersion version;
        version.form = versionForm();
        // Default and else value are left unset on purpose. A type rebuilt from the rows would
        // have both, and for MODE also a clause for b, so the final comparison shows that the
        // loaded object itself is returned while nothing has been edited.
        Dynamic dynamic(TransformerVersion::DataProcessingType(1));
        if (equals)
            dynamic.addClause(ui::param::def::makeEqualsExpression(parameter, QStringLiteral("a")),
                              TransformerVersion::DataProcessingType(0));
        else
            dynamic.addClause(ui::param::def::ExpressionBuilder::isEnabledExpression(ui::param::def::toConditionText(QStringLiteral("MODE"))),
                              TransformerVersion::DataProcessingType(0));
        version.dataProcessingType = dynamic;
        form.setProperties(ui::xform::def::TransformerInfo(), version);
        QCOMPARE(form.parameterValue(kProcessing), QStringLiteral("transformerDataProcessingTypeConditional"));
        QCOMPARE(form.parameterValue(kChooser), chooser);
        QCOMPARE(tableRows(form), rows);
        // Untouched, the classification reads back exactly as loaded.
        QCOMPARE(dynamicOf(form.getDataProcessingType()), dynamic);
    }

    void appearanceFollowsTheClassification()
    {
        ZqxTransformerProperties form(false, nullptr);
        // The pointer is fetched once and read after both changes, so a change of the processing
        // type has to update this parameter in place and not replace it.
        const ui::param::model::Parameter* appearance = form.form()->parameterByName(QStringLiteral("transformerAppearanceGrp"));
        form.setParameterValue(kProcessing, QStringLiteral("transformerDataProcessingTypeNeither"));
        QVERIFY(!appearance->isVisible());
        form.setParameterValue(kProcessing, QStringLiteral("transformerDataProcessingTypeSource"));
        QVERIFY(appearance->isVisible());
    }

    // With true as first argument the form is built without the chooser and the table. The
    // conditional entry remains in the list but is disabled, and its tool tip says what is needed
    // to enable it.
    void newTransformerMode()
    {
        ZqxTransformerProperties form(true, nullptr);
        QVERIFY(!form.classificationTable());
        QVERIFY(!form.hasParameter(kChooser));
        auto* combo = form.parameterNamed(kProcessing)->findChild<QComboBox*>();
        QVERIFY(combo);
        const auto* items = qobject_cast<QStandardItemModel*>(combo->model());
        // The conditional entry is found by position, as the last one of the combo box. An entry
        // added after it would make this test look at the wrong item.
        const QStandardItem* conditional = items->item(combo->count() - 1);
        QVERIFY(!conditional->isEnabled());
        QCOMPARE(conditional->toolTip(), QStringLiteral("Add parameters to enable this option"));
    }

    void chosenSavedAndReopened()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("C.zqxj"));
        // The file has no dataProcessingType, so whatever the saved file holds under that key
        // comes from the steps of the run.
        QVERIFY(zyvtest::writeAll(path, R"({"info": {"name": "C"}, "minimumBuild": 26270, "versions": [
 {"version": 1, "changeLog": ["First."],
  "form": {"parameters": [{"name": "MODE", "prompt": "Mode:", "text": {},
     "choiceSettings": {"choiceSetSettings": {"userDefined": {}}, "choices": [{"value": "a"}, {"value": "-----"}, {"value": "b"}]}}]},
  "inputPorts": [{"name": "IN"}], "outputPorts": [{"name": "OUT"}]}]})"));
        const QJsonObject cells{{"record", "cells"}, {"in", kTable}};
        zyvtest::ScriptedRun run;
        // Typing letters in a focused field picks an entry: Ba the conditional type, M the
        // parameter MODE, s the option source. The cells are recorded before the edit. Rows count
        // from 0, so row 1 is b. Return ends the cell edit, and pressing the port leaves the
        // properties before the definition is recorded and saved.
        QVERIFY(run.run(QStringLiteral("zyvmodrake"), {path},
                        QJsonArray{QJsonObject{{"press", "header"}}, QJsonObject{{"focus", kProcessing}},
                                   QJsonObject{{"type", "Ba"}}, QJsonObject{{"focus", kChooser}},
                                   QJsonObject{{"type", "M"}}, cells,
                                   QJsonObject{{"cell", QJsonObject{{"table", kTable}, {"row", 1}, {"column", 1}}}},
                                   QJsonObject{{"type", "s"}}, QJsonObject{{"key", "Return"}},
                                   QJsonObject{{"press", QJsonObject{{"port", "IN"}, {"input", true}}}},
                                   QJsonObject{{"record", "definition"}}, QJsonObject{{"menu", "File > Save"}},
                                   QJsonObject{{"quit", 0}}},
                        QJsonArray{}));
        QCOMPARE(run.stepErrors(), QStringList());
        // This is the record taken before the edit: a row created by choosing MODE starts out as
        // destination.
        QCOMPARE(run.recorded(QStringLiteral("cells")).first().value("rows").toArray().first().toArray(),
                 (QJsonArray{"a", "destination"}));
        // Type, chooser and cell were changed one after the other, yet the recorded undo value is
        // 1.
        QCOMPARE(run.recorded(QStringLiteral("definition")).first().value("undo").toInt(), 1);
        const QJsonObject type =
            QJsonDocument::fromJson(zyvtest::readAll(path)).object().value("versions")[0]["dataProcessingType"].toObject();
        // Both rows become clauses in table order: a kept destination and is saved as 1, b was set
        // to source and is saved as 0. The separator leaves no clause.
        QCOMPARE(type.value("conditions").toArray(),
                 (QJsonArray{QJsonObject{{"if", QJsonObject{{"$equals", QJsonObject{{"parameter", "MODE"}, {"value", "a"}}}}},
                                         {"then", 1}},
                             QJsonObject{{"if", QJsonObject{{"$equals", QJsonObject{{"parameter", "MODE"}, {"value", "b"}}}}},
                                         {"then", 0}}}));

        // The second run gets nothing but the saved file, so the row for b has to be rebuilt from
        // its clause: 0 is shown as source again.
        zyvtest::ScriptedRun reopened;
        QVERIFY(reopened.run(QStringLiteral("zyvmodrake"), {path},
                             QJsonArray{QJsonObject{{"press", "header"}}, cells, QJsonObject{{"quit", 0}}}, QJsonArray{}));
        QCOMPARE(reopened.recorded(QStringLiteral("cells")).first().value("rows").toArray().at(1).toArray(),
                 (QJsonArray{"b", "source"}));
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it, or the meta-object code would be missing at link time.
ZYV_TEST_MAIN(TestClassification)
#include "tst_classification.moc"
