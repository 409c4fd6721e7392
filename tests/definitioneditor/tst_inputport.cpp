/*
 * Loads small definitions written as JSON, selects input A and compares what the port editor reads
 * back and warns about with the expected values. Selecting a port's frame is what fills the
 * editor, so it comes before any access to the fields. The version-information test works on a
 * bare widget instead, giving it a previous state and then a field text to compare with it.
 */
#include "editorfixture.h"
#include "zyvtest.h"

#include "definitioneditor/qzyvselectionframe.h"
#include "definitioneditor/zqxinputportconfigurationwidget.h"
#include "definitioneditor/zqxportmgrwidget.h"
#include "definitioneditor/zqxversioninfooperation.h"
#include "definitioneditor/zqxversioninfowidget.h"

#include <prompter/qzyvparametercondexpreditorfacade.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

using editortest::Editor;

// The input-port editor (empty fields read back absent, the optional flag, duplicate and visibility
// warnings) and the version-information editor's change test.
class TestInputPort : public QObject
{
    Q_OBJECT

    static PortIdentifier input(const QString& name) { return PortIdentifier(name, name, QString(), true); }

private slots:
    void readsBackWhatItLoaded()
    {
        Editor editor;
        // A stores "optional": false explicitly while B leaves it out, so the test can show that a
        // loaded false still reads back as absent.
        editor.open(editor.write(QStringLiteral("i.zqxj"),
                                 R"({"info": {"name": "I"}, "minimumBuild": 26270, "versions": [{"version": 1,
                                     "inputPorts": [{"name": "A", "optional": false}, {"name": "B"}]}]})"));
        ZqxPortMgrWidget* ports = editor->portManager();
        ports->getFrame(input(QStringLiteral("A")))->select(true);
        ZqxInputPortConfigurationWidget* widget = ports->inputPortEditor();
        QVERIFY(widget->requiredButton()->isChecked());
        QVERIFY(widget->optionalHint()->isHidden());
        ui::xform::def::InputPort back;
        widget->getPortConfig(back);
        QCOMPARE(back.name, QStringLiteral("A"));
        // Empty fields must come back as absent optionals and not as empty strings; otherwise
        // loading and reading a port would add keys it never had.
        QVERIFY(!back.displayNameOptional() && !back.descriptionOptional() && !back.templateNameOptional());
        QVERIFY(!back.optionalOptional()); // Required is never stored as false
        QVERIFY(!back.visibility);

        // The spy starts after loading, so the count covers just the change made here.
        QSignalSpy optionality(widget, &ZqxInputPortConfigurationWidget::portOptionalityChanged);
        widget->optionalButton()->setChecked(true);
        QCOMPARE(optionality.count(), 1);
        QVERIFY(!widget->optionalHint()->isHidden());
        // Reuses the same object, so this also shows that an absent flag is overwritten once
        // Optional is chosen.
        widget->getPortConfig(back);
        QCOMPARE(back.optionalOptional(), std::optional<bool>(true));
    }

    void warnings_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QStringList>("messages");
        const QString duplicate = "This input port already exists. Please change 'Execution Instance Identifier' to be unique.";
        const QString visibility = "This port has an invalid visibility condition. Please edit the conditional visibility configuration.";
        QTest::newRow("valid") << "A" << "" << "" << QStringList();
        // An empty name is left out of the duplicate check.
        QTest::newRow("empty name is no duplicate") << "" << "" << "" << QStringList();
        // Names are compared after trimming, so " B " collides with the second input, B.
        QTest::newRow("duplicate after trimming") << " B " << "" << "" << QStringList{duplicate};
        // Template names are compared on their own: the name A is fine, but BT already belongs to
        // input B.
        QTest::newRow("duplicate template")
            << "A" << "BT" << ""
            << QStringList{"This input port already exists. Please change 'Execution Template Identifier' to be unique."};
        // The name B is a duplicate too, so this row fixes the order of two messages: visibility
        // first, then duplicate.
        QTest::newRow("incomplete condition first") << "B" << "" << "{\"if\": " << QStringList{visibility, duplicate};
    }
    void warnings()
    {
        QFETCH(QString, name);
        QFETCH(QString, templateName);
        QFETCH(QString, condition);
        QFETCH(QStringList, messages);
        Editor editor;
        editor.open(editor.write(QStringLiteral("i.zqxj"),
                                 R"({"info": {"name": "I"}, "minimumBuild": 26270, "versions": [{"version": 1,
                                     "inputPorts": [{"name": "A"}, {"name": "B", "templateName": "BT"}]}]})"));
        ZqxPortMgrWidget* ports = editor->portManager();
        // A is the port being edited, so its own name in the "valid" row must not count as a
        // duplicate.
        ports->getFrame(input(QStringLiteral("A")))->select(true);
        ZqxInputPortConfigurationWidget* widget = ports->inputPortEditor();
        widget->nameEdit()->setText(name);
        widget->templateNameEdit()->setText(templateName);
        widget->visibilityEditor()->setConditionText(condition);
        // Messages are joined with a line break tag; an empty list joins to an empty string,
        // meaning no warning.
        QCOMPARE(widget->getWarningMessage(), messages.join(QStringLiteral("<br>")));
        QCOMPARE(widget->getName(), name.trimmed());
    }

    // An empty warning field equals an absent or empty previous warning; a changed field does not.
    void versionInfoChange_data()
    {
        QTest::addColumn<std::optional<QString>>("previous");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("changed");
        QTest::newRow("absent, empty") << std::optional<QString>() << "" << false;
        // Here the optional holds a value, an empty string. That differs from an absent one, yet
        // neither counts as changed against an empty field.
        QTest::newRow("empty, empty") << std::optional<QString>(QString()) << "" << false;
        QTest::newRow("text, empty") << std::optional<QString>("w") << "" << true;
        QTest::newRow("text, same") << std::optional<QString>("w") << "w" << false;
        QTest::newRow("absent, text") << std::optional<QString>() << "w" << true;
    }
    void versionInfoChange()
    {
        QFETCH(std::optional<QString>, previous);
        QFETCH(QString, field);
        QFETCH(bool, changed);
        ZqxVersionInfoWidget widget;
        // Sets the state that isChanged() compares with, so the field is filled after it: previous
        // "w" with an empty field is a change, "w" with "w" is not.
        widget.initializeChangeLog(1, {QStringLiteral("a")}, previous, {});
        widget.upgradeWarningEdit()->setPlainText(field);
        QCOMPARE(widget.pendingOperation()->isChanged(), changed);
    }
};

ZYV_TEST_MAIN(TestInputPort)
#include "tst_inputport.moc"
