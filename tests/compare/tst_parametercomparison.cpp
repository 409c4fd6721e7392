// Parameter comparison: matching, the parameters left out, checkable groups, value maps, user
// parameters, and the rows of the parameter-definition comparison.
#include "zyvtest.h"

#include "compare/parameterdefinitioncomparison.h"
#include "compare/parameters.h"

#include "params/condition.h"
#include "params/defparameter.h"
#include "params/modelform.h"
#include "params/modelparameter.h"

using namespace ui::wksp::diff;
using namespace ui::param;
using Params = Parameters<ModifiedParameterProperties>;

// Checks how two parameter forms are compared: small forms are written as GUI definition lines,
// given values and passed in as before and after sides, then the identical, modified and deleted
// lists are examined. Table-driven tests take their rows from the slot of the same name ending in
// _data. The last tests leave the forms aside and compare definition objects directly, for
// configuration and dynamic visibility. Those definitions travel through test columns as variants,
// which needs the metatype declared here, at global scope.
Q_DECLARE_METATYPE(ui::param::def::Parameter)

namespace {

QStringList pcMemberNames(const QList<AddDeleteChange<model::Parameter>>& list)
{
    QStringList out;
    for (const auto& c : list)
        out.append(c.get().name());
    return out;
}

} // namespace

class TestParameterComparison : public QObject
{
    Q_OBJECT

private slots:
    // The two forms hold the same definitions in opposite order, so matching has to go by name and
    // not by position.
    void identicalForms()
    {
        const model::Form b({"GUI TEXT A A:", "GUI TEXT B B:", "DEFAULT_VALUE A 1"}, nullptr, nullptr);
        const model::Form a({"GUI TEXT B B:", "GUI TEXT A A:", "DEFAULT_VALUE A 1"}, nullptr, nullptr);
        const Params p = Params::compare(b, a, false, false, {}, {}, {}, {});
        QCOMPARE(p.count(kAllChanges), 0);
        QCOMPARE(p.count(Type::Identical), 2);
        // The result follows the before form: A comes first there, while the after form starts
        // with B.
        QCOMPARE(p.identical().first().before.get().name(), QStringLiteral("A"));
    }

    // The after form is empty for each row, so a parameter that takes part in the comparison turns
    // up as deleted, and listed says whether it does. The meta and oneSided columns are the two
    // flags passed to compare. LAST_SAVE_DATE drops out under meta alone, an empty TITLE needs
    // both flags, and the braced UUID name drops out with neither set.
    void ignored_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("meta");
        QTest::addColumn<bool>("oneSided");
        QTest::addColumn<bool>("listed");
        QTest::newRow("LAST_SAVE_DATE in meta mode") << "LAST_SAVE_DATE"
                                                     << "2025" << true << false << false;
        QTest::newRow("LAST_SAVE_DATE otherwise") << "LAST_SAVE_DATE"
                                                  << "2025" << false << false << true;
        QTest::newRow("empty TITLE, one-sided meta") << "TITLE"
                                                     << "" << true << true << false;
        QTest::newRow("TITLE with a value") << "TITLE"
                                            << "x" << true << true << true;
        QTest::newRow("empty TITLE, both sides") << "TITLE"
                                                 << "" << true << false << true;
        QTest::newRow("UUID name") << "{6b1f3f3e-6a0c-4a52-9f1e-2c5f0d7a8e11}"
                                   << "x" << false << false << false;
    }
    void ignored()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(bool, meta);
        QFETCH(bool, oneSided);
        QFETCH(bool, listed);
        model::Form b({QStringLiteral("GUI TEXT %1 Label:").arg(name)}, nullptr, nullptr);
        b.setValues({{name, value}});
        const model::Form a(QStringList{}, nullptr, nullptr);
        const Params p = Params::compare(b, a, meta, oneSided, {}, {}, {}, {});
        QCOMPARE(p.deleted().size(), listed ? 1 : 0);
    }

    // With an empty after side, whatever the comparison accepts from these lines becomes a
    // deletion. NOTE comes from a message line and must not appear. X names both a plain group and
    // a text parameter, and skipping the group must not take the text parameter with it.
    void messagesAndGroups()
    {
        const QStringList lines{"GUI MESSAGE NOTE A note", "GUI GROUP X Plain",
                                "GUI TEXT X X:", "GUI OPTIONAL CHECKBOX_GROUP CG X Checkable"};
        model::Form b(lines, nullptr, nullptr);
        const model::Form a(QStringList{}, nullptr, nullptr);
        const Params p = Params::compare(b, a, false, false, {}, {}, {}, {});
        const QStringList deleted = pcMemberNames(p.deleted());
        QVERIFY2(!deleted.contains(QStringLiteral("NOTE")), qPrintable(deleted.join(',')));
        QVERIFY(deleted.contains(QStringLiteral("X")));
    }

    // In the first row the values differ in the disclosure marker and in the case of Yes, and
    // neither counts. In the second, Yes turns into No, which counts whatever marker follows.
    void checkableGroups_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("differs");
        QTest::newRow("disclosure marker only") << "YesZYV_DISCLOSURE_OPEN"
                                                << "yesZYV_DISCLOSURE_CLOSED" << false;
        QTest::newRow("check state") << "Yes"
                                     << "NoZYV_DISCLOSURE_OPEN" << true;
    }
    void checkableGroups()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, differs);
        model::Form b({"GUI TEXT X X:"}, nullptr, nullptr), a({"GUI TEXT X X:"}, nullptr, nullptr);
        b.setValues({{"X", before}});
        a.setValues({{"X", after}});
        const auto result = compareCheckableGroups(b.parameterByName("X"), a.parameterByName("X"));
        // There is no result when the check states agree. A failed QCOMPARE leaves the slot, so
        // the dereference below is reached only when a result exists.
        QCOMPARE(result.has_value(), differs);
        if (differs)
            QCOMPARE(result->before, before);
    }

    // The last two arguments of compare map a parameter name to the text compared in place of its
    // value, one map for each side.
    void valueMaps()
    {
        model::Form b({"GUI TEXT D D:"}, nullptr, nullptr), a({"GUI TEXT D D:"}, nullptr, nullptr);
        // The paths differ, yet both maps give roads.csv for D, so no change of any kind is
        // counted.
        b.setValues({{"D", "/one/roads.csv"}});
        a.setValues({{"D", "/two/roads.csv"}});
        QCOMPARE(
            Params::compare(b, a, false, false, {}, {}, {{"D", "roads.csv"}}, {{"D", "roads.csv"}}).count(kAllChanges),
            0);
        // Now the reverse: equal paths with the mapped texts x and y. The parameter is modified,
        // but the reported value is the real path, not the mapped text.
        a.setValues({{"D", "/one/roads.csv"}});
        const Params p = Params::compare(b, a, false, false, {}, {}, {{"D", "x"}}, {{"D", "y"}});
        QCOMPARE(p.modified().size(), 1);
        QCOMPARE(p.modified().first().properties.value->after, QStringLiteral("/one/roads.csv"));
    }

    // The suffixes, one for each side, are left out of the names for matching. Here only the after
    // side has one, so its NAME_CSV pairs with NAME of the before side, whose own NAME_CSV finds
    // no partner and is deleted.
    void suffixesAndMatchingMaps()
    {
        const model::Form b({"GUI TEXT NAME Name:", "GUI TEXT NAME_CSV Other:"}, nullptr, nullptr);
        const model::Form a({"GUI TEXT NAME_CSV Name:"}, nullptr, nullptr);
        const Params p = Params::compare(b, a, false, false, QString(), QStringLiteral("_CSV"), {}, {});
        QCOMPARE(p.identical().size(), 1);
        QCOMPARE(p.identical().first().before.get().name(), QStringLiteral("NAME"));
        QCOMPARE(pcMemberNames(p.deleted()), QStringList{"NAME_CSV"});
        // A matching-name entry wins over the suffix.
        const Params q(b, a, false, false, QString(), QStringLiteral("_CSV"), {{"NAME_CSV", "NAME"}}, {}, {}, {});
        // This time NAME_CSV of the before side is paired, and the labels Other and Name differ,
        // so the pair is modified. The label is reported without the colon that ends it in the GUI
        // line.
        QCOMPARE(q.modified().size(), 1);
        QCOMPARE(q.modified().first().before.get().name(), QStringLiteral("NAME_CSV"));
        QCOMPARE(q.modified().first().properties.label->before, QStringLiteral("Other"));
    }

    void userParameters()
    {
        model::Form b({"GUI TEXT P Prompt:"}, nullptr, nullptr), a({"GUI TEXT P Prompt:"}, nullptr, nullptr);
        b.setValues({{"P", "1"}});
        a.setValues({{"P", "2"}});
        // Equal definitions, different values: modified in the value alone (a changed LIMIT is a change).
        const Parameters<ModifiedUserParameterProperties> values(b, a, false, false, {}, {}, {}, {}, {}, {});
        QCOMPARE(values.identical().size(), 0);
        QCOMPARE(values.modified().size(), 1);
        const ModifiedUserParameterProperties& changed = values.modified().first().properties;
        QVERIFY(changed.value);
        QCOMPARE(changed.value->before, QStringLiteral("1"));
        QCOMPARE(changed.value->after, QStringLiteral("2"));
        // The other aspects have to stay unset: equal definitions must not be reported as changed
        // because the value is.
        QVERIFY(!changed.label && !changed.defaultValue && !changed.required && !changed.configuration);
        a.setValues({{"P", "1"}});
        const Parameters<ModifiedUserParameterProperties> same(b, a, false, false, {}, {}, {}, {}, {}, {});
        QCOMPARE(same.modified().size(), 0);
        QCOMPARE(same.identical().size(), 1);
        const model::Form c({"GUI OPTIONAL INTEGER P Prompt:"}, nullptr, nullptr);
        const Parameters<ModifiedUserParameterProperties> differ(b, c, false, false, {}, {}, {}, {}, {}, {});
        QCOMPARE(differ.modified().size(), 1);
        const auto& m = differ.modified().first().properties;
        QVERIFY(m.configuration || m.required);
    }

    // The settings and choices columns hold the exact index lists expected from
    // compareConfiguration, in order. An empty list with present set means that there is a
    // difference but no such index to name.
    void configuration_data()
    {
        QTest::addColumn<def::Parameter>("before");
        QTest::addColumn<def::Parameter>("after");
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("kindDiffers");
        QTest::addColumn<QList<int>>("settings");
        QTest::addColumn<QList<int>>("choices");

        QTest::newRow("different kinds") << def::Parameter("p", def::CheckboxSettings())
                                         << def::Parameter("p", def::FontSettings()) << true << true << QList<int>()
                                         << QList<int>();
        def::FileSettings f1, f2;
        f1.set_filters({{"CSV", {"*.csv"}}, {"All", {"*"}}});
        f2.set_filters({{"All", {"*"}}, {"CSV", {"*.csv"}}});
        QTest::newRow("file filter order")
            << def::Parameter("p", f1) << def::Parameter("p", f2) << true << false << QList<int>{4} << QList<int>();
        def::GeometrySettings g;
        // One side has bounds and the other leaves them unset; this gives two entries, not a
        // difference of kind.
        g.bounds = std::array<double, 4>{1, 0, 3, 0};
        QTest::newRow("bounds on one side") << def::Parameter("p", g) << def::Parameter("p", def::GeometrySettings())
                                            << true << false << QList<int>{2, 3} << QList<int>();
        def::TextSettings python, html, sql, runnable;
        python.editorSettings = def::PythonSettings();
        html.editorSettings = def::HtmlSettings();
        sql.editorSettings = def::SqlSettings();
        // Copied once the python settings are in place, so this one differs from html in its
        // editor settings as well as in being runnable. Its row still expects no index, whereas
        // plain python against html expects -1.
        runnable = python;
        runnable.set_runnable(true);
        QTest::newRow("python against html") << def::Parameter("p", python) << def::Parameter("p", html) << true
                                             << false << QList<int>{-1} << QList<int>();
        QTest::newRow("sql against python") << def::Parameter("p", sql) << def::Parameter("p", python) << true << false
                                            << QList<int>{-1} << QList<int>();
        QTest::newRow("runnable") << def::Parameter("p", runnable) << def::Parameter("p", html) << true << false
                                  << QList<int>() << QList<int>();
        def::Parameter dropdown("p", def::DropdownSettings()), checkbox("p", def::CheckboxSettings());
        def::ChoiceSettings attrs;
        attrs.choiceSetSettings = def::ChoiceSettings::AttributeSettings();
        dropdown.setChoiceSettings(attrs);
        checkbox.setChoiceSettings(attrs);
        QTest::newRow("attribute choice, dropdown to checkbox")
            << dropdown << checkbox << true << true << QList<int>() << QList<int>{0, 1};
        def::FontSettings font;
        QTest::newRow("equal font") << def::Parameter("p", font) << def::Parameter("p", font) << false << false
                                    << QList<int>() << QList<int>();
    }
    void configuration()
    {
        QFETCH(def::Parameter, before);
        QFETCH(def::Parameter, after);
        QFETCH(bool, present);
        QFETCH(bool, kindDiffers);
        QFETCH(QList<int>, settings);
        QFETCH(QList<int>, choices);
        const auto c = compareConfiguration(before, after);
        // Equal definitions give no result at all, so the remaining checks, which dereference it,
        // are skipped.
        QCOMPARE(c.has_value(), present);
        if (!present)
            return;
        QCOMPARE(c->kindDiffers, kindDiffers);
        QCOMPARE(c->settingsIndices, settings);
        QCOMPARE(c->choiceIndices, choices);
    }

    void visibility()
    {
        def::Parameter b("p", def::TextSettings()), a("p", def::TextSettings());
        QVERIFY(!compareDynamicVisibility(b, a));
        def::DynamicProperty<def::ParamVisibilityState> vb(def::ParamVisibilityState::Visible);
        vb.addClause(def::makeEqualsExpression(QStringLiteral("MODE"), QStringLiteral("A")),
                     def::ParamVisibilityState::Hidden);
        // An independent copy: vb keeps Hidden while va gets Disabled for the same clause, MODE
        // equal to A. The condition and the default state stay alike, leaving the clause's value
        // as the sole difference.
        auto va = vb;
        va.clauses().front().value = def::ParamVisibilityState::Disabled;
        b.setVisibility(vb);
        a.setVisibility(vb);
        QVERIFY(!compareDynamicVisibility(b, a));
        a.setVisibility(va);
        QVERIFY(compareDynamicVisibility(b, a));
    }
};

ZYV_TEST_MAIN(TestParameterComparison)
#include "tst_parametercomparison.moc"
