/*
 * Builds one nested form and compares the order in which walkParameters() visits its definitions
 * under each scope. The same form also serves to check that look-up by name agrees with the
 * complete walk and that changes made during a walk stay in the form.
 */
#include "zyvtest.h"

#include "params/defform.h"
#include "params/parameterschema.h"

using namespace ui::param::def;

// Walking a form's parameter definitions: groups before their members, and table columns only
// when asked, so that a complete walk reaches every definition the form's look-up finds.
class TestParameterWalk : public QObject
{
    Q_OBJECT

    static Form formWithGroupAndTable()
    {
        // Built from the inside out, so each Parameter receives settings that are already filled.
        TableSettings table;
        table.columns.emplace_back(Parameter(QStringLiteral("COLUMN_A"), TextSettings()));
        table.columns.emplace_back(Parameter(QStringLiteral("COLUMN_B"), TextSettings()));
        GroupSettings group;
        group.members.emplace_back(Parameter(QStringLiteral("TABLE"), table));
        // Stands behind the table so that the expected order can show the columns coming before
        // the table's next sibling.
        group.members.emplace_back(Parameter(QStringLiteral("AFTER"), TextSettings()));
        Form form;
        form.append(Parameter(QStringLiteral("FIRST"), TextSettings()));
        form.append(Parameter(QStringLiteral("GROUP"), group));
        return form;
    }

    static QStringList walked(const Form& form, WalkScope scope)
    {
        QStringList names;
        walkParameters(
            form.parameters(), [&](const Parameter& p) { names.append(p.name()); }, scope);
        return names;
    }

private Q_SLOTS:
    void formParametersOnlyByDefault()
    {
        const Form form = formWithGroupAndTable();
        // TABLE is listed because it is a member of the group; only its columns are left out in
        // this scope.
        QCOMPARE(walked(form, WalkScope::FormParameters), (QStringList{"FIRST", "GROUP", "TABLE", "AFTER"}));
    }

    void tableColumnsFollowTheirTable()
    {
        const Form form = formWithGroupAndTable();
        const QStringList all = walked(form, WalkScope::WithTableColumns);
        QCOMPARE(all, (QStringList{"FIRST", "GROUP", "TABLE", "COLUMN_A", "COLUMN_B", "AFTER"}));
        // Every definition the look-up finds is reached by the complete walk.
        for (const QString& name : all)
            QVERIFY(form.findParameterDefinition(name));
        QVERIFY(form.findParameterDefinition(QStringLiteral("COLUMN_B")));
    }

    void schemaNamesAreTheDefinitionRecords()
    {
        namespace schema = zqw::internal::_v0::parameter::schema;
        // The settings come from the schema namespace but are asked for by the name from the def
        // namespace, so the check holds only while both names mean the same record.
        const Parameter choice(QStringLiteral("CHOICE"), schema::DropdownSettings::makeDefault());
        QVERIFY(choice.holds<DropdownSettings>());
        const schema::ChoiceElement element = makeChoiceElement(QStringLiteral("a"), QStringLiteral("A"));
        QCOMPARE(element.display(), QStringLiteral("A"));
    }

    void mutableWalkReachesColumns()
    {
        Form form = formWithGroupAndTable();
        // The callback takes a mutable reference, and the result is read back through the form's
        // own look-up. If the walk handed out copies, the prompt of COLUMN_A would not become
        // column_a.
        walkParameters(
            form.parameters(), [](Parameter& p) { p.setPrompt(p.name().toLower()); }, WalkScope::WithTableColumns);
        QCOMPARE(form.findParameterDefinition(QStringLiteral("COLUMN_A"))->prompt(), QStringLiteral("column_a"));
    }
};

ZYV_TEST_MAIN(TestParameterWalk)
#include "tst_parameterwalk.moc"
