/*
 * Tests three functions that handle macro names inside a dropdown's reader-value choices:
 * replaceMacroName rewrites them in a definition, updateReaderValuesParameter applies renames and
 * run values to a form's parameter, and ownerMacroValues collects the values an owner holds for
 * them. The helpers build a definition from macro references and turn its fields back into text
 * such as "$(SRC)", so the tests compare strings. The first group works on bare definitions. The
 * later tests also need a GlobalParameterMgr, taken from the main document of a fresh TLSuperDoc,
 * which must stay alive as long as the manager is used.
 */
#include "zyvtest.h"

#include "document/readervaluemacros.h"
#include "params/choicesettings.h"
#include "params/defform.h"
#include "params/defparameter.h"
#include "params/dynamicproperty.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "params/paramholder.h"
#include "params/parametersettings.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

namespace {

namespace def = ui::param::def;
using ReaderValueChoices = def::ChoiceSettings::ReaderValueSettings;

// Gives a reference, not text: makeConstant with the same string yields a value that a rename must
// leave alone, as the "constant values" row below shows.
def::ParameterOrConstant<QString> macroRef(const QString& name)
{
    return def::makeParameterReference<QString>(name);
}

// A dropdown whose choices are read from the dataset the macros name.
def::Parameter readerValueDefinition(const QString& name, const ReaderValueChoices& settings)
{
    def::Parameter p(name, def::DropdownSettings());
    def::ChoiceSettings choices;
    // The alternative assigned here decides the kind of choice. readerValuesOf reads the same
    // alternative back.
    choices.choiceSetSettings = settings;
    p.setChoiceSettings(choices);
    return p;
}

// Puts one macro in the format, the dataset, the prompt and a configuration item, so a single
// rename has to reach four places. The first item's key is also the macro's name, to show that
// keys are left alone, and the OTHER item refers to X as a control that no rename of this macro
// may touch.
ReaderValueChoices readerValuesNaming(const QString& macro)
{
    ReaderValueChoices s;
    s.format = macroRef(macro);
    s.dataset = macroRef(macro);
    s.formatPrompt = macroRef(macro);
    s.configuration_ = QList<def::ChoiceConfigurationItem>{{macro, macroRef(macro)}, {QStringLiteral("OTHER"), macroRef(QStringLiteral("X"))}};
    return s;
}

// Needs a definition with reader-value choices: the settings are dereferenced unchecked, and
// std::get throws when another alternative is held. The result refers into p, so it must not be
// used after p is gone.
const ReaderValueChoices& readerValuesOf(const def::Parameter& p)
{
    return std::get<ReaderValueChoices>(p.choiceSettings()->choiceSetSettings);
}

QString macroText(const std::optional<def::ParameterOrConstant<QString>>& value)
{
    return value ? def::parameterOrStringToString(*value) : QStringLiteral("<none>");
}

} // namespace

// Macro names of reader-value choices rewritten for generated forms.
class TestReaderValueMacros : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replaceEverywhere()
    {
        def::Parameter p = readerValueDefinition(QStringLiteral("FT"), readerValuesNaming(QStringLiteral("SRC")));
        // The return value reports whether something was renamed, which the last check of this
        // test relies on: a second call finds only the key "SRC", and a key does not count.
        QVERIFY(replaceMacroName(p, QStringLiteral("SRC"), QStringLiteral("MAC_0")));
        const ReaderValueChoices& s = readerValuesOf(p);
        QCOMPARE(macroText(s.format), QStringLiteral("$(MAC_0)"));
        QCOMPARE(macroText(s.dataset), QStringLiteral("$(MAC_0)"));
        QCOMPARE(macroText(s.formatPrompt), QStringLiteral("$(MAC_0)"));
        const QList<def::ChoiceConfigurationItem> items = s.configuration();
        QCOMPARE(items.at(0).key, QStringLiteral("SRC")); // item names stay
        QCOMPARE(def::parameterOrStringToString(items.at(0).value), QStringLiteral("$(MAC_0)"));
        // The second item named X before the call, so a rename that ignored the old name would
        // show up here.
        QCOMPARE(def::parameterOrStringToString(items.at(1).value), QStringLiteral("$(X)"));
        // Nothing names SRC any more.
        QVERIFY(!replaceMacroName(p, QStringLiteral("SRC"), QStringLiteral("MAC_1")));
    }

    // The number selects the case that nothingReplaced builds in its switch, so rows and cases
    // must be kept in step.
    void nothingReplaced_data()
    {
        QTest::addColumn<int>("shape");
        QTest::newRow("same name") << 0;
        QTest::newRow("constant values") << 1;
        QTest::newRow("no choice settings") << 2;
        QTest::newRow("other choice kind") << 3;
        QTest::newRow("table without columns") << 4;
    }

    void nothingReplaced()
    {
        QFETCH(int, shape);
        QString newName = QStringLiteral("NEW");
        def::Parameter p(QStringLiteral("P"), def::DropdownSettings());
        switch (shape) {
        case 0:
            // The definition does name SRC, but renaming SRC to SRC changes nothing and must
            // therefore report false.
            p = readerValueDefinition(QStringLiteral("P"), readerValuesNaming(QStringLiteral("SRC")));
            newName = QStringLiteral("SRC");
            break;
        case 1: {
            // The constants spell SRC just as the old name does, so a rename that compared text
            // without checking for a reference would fail here.
            ReaderValueChoices s;
            s.dataset = def::makeConstant<QString>(QStringLiteral("SRC"));
            s.configuration_ = QList<def::ChoiceConfigurationItem>{{QStringLiteral("SRC"), def::makeConstant<QString>(QStringLiteral("SRC"))}};
            p = readerValueDefinition(QStringLiteral("P"), s);
            break;
        }
        // Keeps the dropdown made before the switch, which has had no choice settings assigned.
        case 2:
            break;
        case 3: {
            def::ChoiceSettings choices;
            // Choice settings are present but hold another alternative, so the rename has to check
            // the kind before it reads reader values.
            choices.choiceSetSettings = def::ChoiceSettings::AttributeSettings();
            p.setChoiceSettings(choices);
            break;
        }
        case 4:
            p = def::Parameter(QStringLiteral("P"), def::TableSettings());
            break;
        }
        // The copy catches a rename that alters the definition and still returns false.
        const def::Parameter before = p;
        QVERIFY(!replaceMacroName(p, QStringLiteral("SRC"), newName));
        QVERIFY(p == before);
    }

    // A table has its macros in the definitions of its columns, so the rename has to descend into
    // them. The text column C2 has no choices and must not stop or upset that walk.
    void tableColumns()
    {
        def::TableSettings table;
        table.columns.emplace_back(readerValueDefinition(QStringLiteral("C1"), readerValuesNaming(QStringLiteral("SRC"))));
        table.columns.emplace_back(def::Parameter(QStringLiteral("C2"), def::TextSettings()));
        def::Parameter p(QStringLiteral("T"), table);
        QVERIFY(replaceMacroName(p, QStringLiteral("SRC"), QStringLiteral("MAC_3")));
        const auto* columns = p.settingsAs<def::TableSettings>();
        QCOMPARE(macroText(readerValuesOf(columns->columns.at(0).parameter()).dataset), QStringLiteral("$(MAC_3)"));
    }

    // Names become form keys; a macro referring to a user parameter takes its name; a plain macro gives
    // the form its run value as a default macro value.
    void formParameter()
    {
        TLSuperDoc sd;
        GlobalParameterMgr& manager = *sd.mainDocument()->globalParameterManager();
        // Registered before the update so that "$(SourceDataset)" below names a parameter the
        // manager knows. That is what separates SRC from a macro with a plain value.
        TLParameterDef source;
        source.name = QStringLiteral("SourceDataset");
        manager.addGlobalParameter(nullptr, source.name, QString(), -1, source);
        // Each field names a different macro, one for each outcome: FMT has a plain value, SRC
        // refers to a user parameter, and OWN is renamed to a form key.
        ReaderValueChoices s;
        s.format = macroRef(QStringLiteral("FMT"));
        s.dataset = macroRef(QStringLiteral("SRC"));
        s.formatPrompt = macroRef(QStringLiteral("OWN"));
        def::Form definition;
        definition.append(readerValueDefinition(QStringLiteral("FT"), s));
        ui::param::model::Form form(definition, nullptr, nullptr);
        ui::param::model::Parameter* parameter = form.parameterByName(QStringLiteral("FT"));
        QVERIFY(parameter);
        // The first map holds renames, the second the run values in encoded form, the third the
        // same plain values decoded. FMT is "CSV<space>x" in the second and "CSV x" in the third,
        // and the form's default must be the decoded one.
        updateReaderValuesParameter(manager, form, *parameter, {{QStringLiteral("OWN"), QStringLiteral("MAC_2")}},
                                    {{QStringLiteral("SRC"), QStringLiteral("$(SourceDataset)")},
                                     {QStringLiteral("FMT"), QStringLiteral("CSV<space>x")}},
                                    {{QStringLiteral("FMT"), QStringLiteral("CSV x")}});
        // Fetched after the update, because the parameter's definition may have been replaced by
        // then.
        const ReaderValueChoices& after = readerValuesOf(parameter->definition());
        QCOMPARE(macroText(after.formatPrompt), QStringLiteral("$(MAC_2)"));
        QCOMPARE(macroText(after.dataset), QStringLiteral("$(SourceDataset)"));
        QCOMPARE(macroText(after.format), QStringLiteral("$(FMT)"));
        // Comparing the whole hash also shows that SRC and OWN, which were resolved to other
        // names, leave no default behind.
        QCOMPARE(form.defaultMacroValues(), (QHash<QString, QString>{{QStringLiteral("FMT"), QStringLiteral("CSV x")}}));
    }

    // The owner's values of the parameters a reader-value choice names, in either encoding; names it
    // lacks are left out, and other definitions have no macros.
    void ownerMacroValuesOfAChoice()
    {
        TLSuperDoc sd;
        GlobalParameterMgr& manager = *sd.mainDocument()->globalParameterManager();
        // FT is added with an empty value and gets its choice definition further down. PLAIN has a
        // value but no reader-value choices.
        for (const auto& [name, value] : {std::pair{QStringLiteral("FMT"), QStringLiteral("CSV<space>x")},
                                          std::pair{QStringLiteral("SRC"), QStringLiteral("/in/a.csv")},
                                          std::pair{QStringLiteral("FT"), QString()},
                                          std::pair{QStringLiteral("PLAIN"), QStringLiteral("p")}}) {
            TLParameterDef def;
            def.name = name;
            manager.addGlobalParameter(nullptr, name, QString(), -1, def, 0, nullptr, value);
        }
        ReaderValueChoices s;
        s.format = macroRef(QStringLiteral("FMT"));
        s.dataset = macroRef(QStringLiteral("SRC"));
        // The owner has no parameter called MISSING, so the exact comparison below fails if an
        // empty entry is made for it.
        s.configuration_ = QList<def::ChoiceConfigurationItem>{{QStringLiteral("OTHER"), macroRef(QStringLiteral("MISSING"))}};
        manager.setFullParameterDefinition(readerValueDefinition(QStringLiteral("FT"), s));
        // The last argument selects the encoding: 0 returns the stored "CSV<space>x", while 2
        // returns "CSV x".
        QCOMPARE(ownerMacroValues(manager, QStringLiteral("FT"), 0),
                 (QHash<QString, QString>{{QStringLiteral("FMT"), QStringLiteral("CSV<space>x")},
                                          {QStringLiteral("SRC"), QStringLiteral("/in/a.csv")}}));
        QCOMPARE(ownerMacroValues(manager, QStringLiteral("FT"), 2).value(QStringLiteral("FMT")), QStringLiteral("CSV x"));
        // PLAIN exists without such choices and NONE does not exist at all. Both give an empty
        // hash, so a caller can't tell the two apart by the result.
        QVERIFY(ownerMacroValues(manager, QStringLiteral("PLAIN"), 0).isEmpty());
        QVERIFY(ownerMacroValues(manager, QStringLiteral("NONE"), 0).isEmpty());
    }

    // Nothing to replace: the parameter keeps its own definition object; other kinds are not looked at.
    void formParameterUntouched()
    {
        TLSuperDoc sd;
        GlobalParameterMgr& manager = *sd.mainDocument()->globalParameterManager();
        def::Form definition;
        definition.append(readerValueDefinition(QStringLiteral("FT"), readerValuesNaming(QStringLiteral("SRC"))));
        definition.append(def::Parameter(QStringLiteral("PLAIN"), def::TextSettings()));
        ui::param::model::Form form(definition, nullptr, nullptr);
        for (const QString& name : {QStringLiteral("FT"), QStringLiteral("PLAIN")}) {
            ui::param::model::Parameter* parameter = form.parameterByName(name);
            // The address is kept, not a copy, because an equal but newly made definition would
            // pass a comparison by value.
            const def::Parameter* own = &parameter->definition();
            // FT names SRC and X, and neither is in the maps, so there is nothing to rename. M is
            // not named by FT either, yet it still becomes a default, with an empty value because
            // the third map has no entry for it.
            updateReaderValuesParameter(manager, form, *parameter, {{QStringLiteral("NOPE"), QStringLiteral("MAC_0")}},
                                        {{QStringLiteral("M"), QStringLiteral("plain")}}, {});
            QCOMPARE(&parameter->definition(), own);
        }
        // Only the reader-value parameter gave its plain macro a default.
        QCOMPARE(form.defaultMacroValues(), (QHash<QString, QString>{{QStringLiteral("M"), QString()}}));
    }
};

ZYV_TEST_MAIN(TestReaderValueMacros)
#include "tst_readervaluemacros.moc"
