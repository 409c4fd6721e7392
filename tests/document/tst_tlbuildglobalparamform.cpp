#include "zyvtest.h"

#include "document/tlbuildglobalparamform.h"
#include "params/choicesettings.h"
#include "params/defform.h"
#include "params/defparameter.h"
#include "params/paramholder.h"
#include "params/parametersettings.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlsuperdoc.h"

namespace {

namespace def = ui::param::def;

void globalParameter(GlobalParameterMgr& manager, const QString& name, const QString& value,
                     GlobalParameterKind kind = kUserParameter)
{
    TLParameterDef record;
    record.name = name;
    record.kind = kind;
    manager.addGlobalParameter(nullptr, name, QString(), -1, record, 0, nullptr, value);
}

QStringList formNames(const def::Form& form)
{
    QStringList names;
    for (const def::ParamHolder& holder : form.parameters())
        names.append(holder->name());
    return names;
}

// A dropdown reading its choices from the dataset the macros FMT and SRC name.
def::Parameter readerChoice(const QString& name)
{
    def::ChoiceSettings::ReaderValueSettings reader;
    reader.format = def::makeParameterReference<QString>(QStringLiteral("FMT"));
    reader.dataset = def::makeParameterReference<QString>(QStringLiteral("SRC"));
    def::ChoiceSettings choices;
    choices.choiceSetSettings = reader;
    def::Parameter p(name, def::DropdownSettings(), name);
    p.setChoiceSettings(choices);
    return p;
}

// A dynamic object browser naming the parameters of its items.
def::Parameter browser(const QString& name, const QList<def::ChoiceConfigurationItem>& items, bool objectIds)
{
    def::ChoiceSettings::DynamicObjectBrowserSettings settings;
    settings.configuration_ = items;
    settings.set_saveObjectID(objectIds);
    def::ChoiceSettings choices;
    choices.choiceSetSettings = settings;
    def::Parameter p(name, def::DropdownSettings(), name);
    p.setChoiceSettings(choices);
    return p;
}

} // namespace

// The form in which one global parameter's value is edited on its own.
class TestTLBuildGlobalParamForm : public QObject
{
    Q_OBJECT

private slots:
    // No macros and no browser items: the parameter alone, with its value, under its kind's title.
    void aParameterAlone_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("user") << int(kUserParameter) << "Edit User Parameter 'P'";
        QTest::newRow("server") << int(kServerParameter) << "Edit ZYV Corvix Parameter 'P'";
        QTest::newRow("deployment") << int(kDeploymentParameter) << "Edit Deployment Parameter 'P'";
    }
    void aParameterAlone()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        TLSuperDoc sd;
        GlobalParameterMgr& manager = *sd.mainDocument()->globalParameterManager();
        globalParameter(manager, QStringLiteral("REF"), QStringLiteral("r"));
        globalParameter(manager, QStringLiteral("P"), QStringLiteral("x $(REF)"), GlobalParameterKind(kind));
        def::Form form;
        QHash<QString, QString> values;
        TLBuildGlobalParamForm(manager, QStringLiteral("P"), form, values, *manager.getParameterDefinition("P"));
        QCOMPARE(formNames(form), QStringList{"P"});
        QCOMPARE(values, (QHash<QString, QString>{{"P", "x r"}})); // references expanded, encoding kept
        QCOMPARE(form.title().value_or(QString()), title);
    }

    // A macro that names a global parameter: no carrier, the copy refers to that parameter; a macro with
    // a value of its own: a hidden carrier with the decoded value, before the parameter.
    void macros()
    {
        TLSuperDoc sd;
        GlobalParameterMgr& manager = *sd.mainDocument()->globalParameterManager();
        globalParameter(manager, QStringLiteral("FORMAT_NAME"), QStringLiteral("CSV"));
        globalParameter(manager, QStringLiteral("FMT"), QStringLiteral("$(FORMAT_NAME)"));
        globalParameter(manager, QStringLiteral("SRC"), QStringLiteral("/in/a<space>b.csv"));
        globalParameter(manager, QStringLiteral("P"), QStringLiteral("v"));
        manager.setFullParameterDefinition(readerChoice(QStringLiteral("P")));
        def::Form form;
        QHash<QString, QString> values;
        TLBuildGlobalParamForm(manager, QStringLiteral("P"), form, values, *manager.getParameterDefinition("P"));
        QCOMPARE(formNames(form), QStringList({"SRC", "P"}));
        const def::Parameter& carrier = *form.parameters().front();
        QVERIFY(carrier.isHidden());
        QVERIFY(carrier.holds<def::TextSettings>());
        QCOMPARE(carrier.publishOnInsert(), std::optional<bool>(false));
        QCOMPARE(values.value(QStringLiteral("SRC")), QStringLiteral("/in/a b.csv"));
        QVERIFY(!values.contains(QStringLiteral("FMT")));
        const def::Parameter& shown = *form.parameters().back();
        const auto& reader = std::get<def::ChoiceSettings::ReaderValueSettings>(shown.choiceSettings()->choiceSetSettings);
        QCOMPARE(def::parameterOrStringToString(*reader.format), QStringLiteral("$(FORMAT_NAME)"));
    }

    // Browser items: an item naming a global parameter brings its definition and the item's value; one
    // naming nothing brings neither. An object-ids selection shows the names of its value.
    void browserItems()
    {
        TLSuperDoc sd;
        GlobalParameterMgr& manager = *sd.mainDocument()->globalParameterManager();
        globalParameter(manager, QStringLiteral("ROOT"), QStringLiteral("/data"));
        globalParameter(manager, QStringLiteral("KEY"), QStringLiteral("k1"));
        globalParameter(manager, QStringLiteral("P"), QStringLiteral("17:roads,18:rivers"));
        manager.setFullParameterDefinition(browser(
            QStringLiteral("P"),
            {{QStringLiteral("KEY"), def::makeParameterReference<QString>(QStringLiteral("ROOT"))},
             {QStringLiteral("LOST"), def::makeParameterReference<QString>(QStringLiteral("NOWHERE"))}},
            true));
        def::Form form;
        QHash<QString, QString> values;
        TLBuildGlobalParamForm(manager, QStringLiteral("P"), form, values, *manager.getParameterDefinition("P"));
        QCOMPARE(formNames(form), QStringList({"ROOT", "P"}));
        QCOMPARE(values, (QHash<QString, QString>{{"KEY", "k1"}, {"P", "roads,rivers"}}));
    }

    // The first optional flag is cleared on a shown parameter; a hidden one keeps it but is made shown.
    void hiddenParameterIsShown_data()
    {
        QTest::addColumn<bool>("hidden");
        QTest::newRow("shown") << false;
        QTest::newRow("hidden") << true;
    }
    void hiddenParameterIsShown()
    {
        QFETCH(bool, hidden);
        TLSuperDoc sd;
        GlobalParameterMgr& manager = *sd.mainDocument()->globalParameterManager();
        globalParameter(manager, QStringLiteral("P"), QStringLiteral("v"));
        def::Parameter p(QStringLiteral("P"), def::TextSettings(), QStringLiteral("P"));
        p.setPublishOnInsert(true);
        p.setHiddenState(hidden, true);
        def::Form form;
        QHash<QString, QString> values;
        TLBuildGlobalParamForm(manager, QStringLiteral("P"), form, values, p);
        const def::Parameter& shown = *form.parameters().back();
        QVERIFY(!shown.isHidden());
        QCOMPARE(shown.publishOnInsert(), std::optional<bool>(hidden));
    }
};

ZYV_TEST_MAIN(TestTLBuildGlobalParamForm)
#include "tst_tlbuildglobalparamform.moc"
