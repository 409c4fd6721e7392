/*
 * Checks the transformer catalogue against the engine's parameter checks without running a
 * workspace. For each transformer the engine has a rule for, it goes through the versions and
 * their parameters, puts each offered choice into a copy of the default values and hands that to
 * ZYVParameterCheck::check(). Refused choices are gathered and reported together at the end.
 */
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "catalogue/transformercfg.h"
#include "catalogue/transformermgr.h"
#include "engine/zyvparametercheck.h"
#include "engine/zyvtransformerrules.h"
#include "params/defform.h"
#include "params/defparameter.h"

// Every choice the catalogue offers for a transformer the engine runs is a value the engine takes, but for
// the formats its FeatureWriter does not write (engine.md), which the dialog refuses with the engine's words.
class TestCatalogueChoices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyOfferedChoiceIsTaken()
    {
        zyvtest::loadCatalogue();
        const TransformerMgr& catalogue = TransformerMgr::instance();
        // Gathered instead of failing at the first one, so that a single run lists each refused
        // choice with its transformer, version, parameter and reason.
        QStringList refused;
        int checked = 0;
        for (const QString& name : catalogue.getTransformerNames()) {
            if (!ZYVTransformerRules::hasRule(name))
                continue;
            for (int version : catalogue.getTransformerVersions(name)) {
                const TransformerCfg* cfg = catalogue.getTransformer(name, version);
                QVERIFY(cfg);
                const QHash<QString, QString> defaults = cfg->getParameterValues();
                for (const QString& parameter : cfg->getParameterNames()) {
                    const ui::param::def::Parameter* definition = cfg->form().findParameterDefinition(parameter);
                    if (!definition || !definition->choiceSettings()
                        || cfg->definition().types.value(parameter).getType().contains(QLatin1String("LISTBOX")))
                        continue;
                    for (const auto& choice : definition->choiceSettings()->choiceList()) {
                        // A fresh copy for each choice: the other parameters keep their defaults,
                        // and one choice cannot influence the check of the next.
                        QHash<QString, QString> values = defaults;
                        values.insert(parameter, choice.value());
                        ++checked;
                        static const QStringList unwritten{QStringLiteral("POSTGIS"), QStringLiteral("POSTGRES"),
                                                           QStringLiteral("MYSQL"), QStringLiteral("JSON")};
                        // The exception is tied to this one parameter; the same format names
                        // offered by another transformer are still checked.
                        if (name == QLatin1String("FeatureWriter") && parameter == QLatin1String("FORMAT")
                            && unwritten.contains(choice.value()))
                            continue;
                        if (const auto problem = ZYVParameterCheck::check(name, parameter, values, {}, QString()))
                            refused << QStringLiteral("%1 %2 %3 '%4': %5")
                                           .arg(name).arg(version).arg(parameter, choice.value(), problem->reason);
                    }
                }
            }
        }
        // If the catalogue loaded empty or no name matched a rule, the loops would do nothing and
        // the list of refusals would be empty too. This keeps the test from passing that way.
        QVERIFY(checked > 50);
        QVERIFY2(refused.isEmpty(), qPrintable(refused.join(QLatin1Char('\n'))));
    }
};

ZYV_TEST_MAIN(TestCatalogueChoices)
#include "tst_cataloguechoices.moc"
