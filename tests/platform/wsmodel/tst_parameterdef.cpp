/*
 * Checks that a user parameter's full definition survives saving, loading and renaming, and that a
 * stored definition which cannot be used is kept and logged. The tests share one setup that puts
 * LEVEL, a plain parameter, and MODE, one with a full definition, into a document. Everything runs
 * in memory: the saver turns a document into text and the loader fills a second document from it.
 * Saving that second document must give the same text again. The failure test edits the text
 * between saving and loading.
 */
#include "zyvtest.h"

#include "wsmodelfixture.h"

#include "params/condition.h"
#include "params/defjson.h"
#include "params/formbuilder.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspacesaver.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace pdef = ui::param::def;

namespace {

// A choice with explicit choices, a default, a visibility condition on another parameter.
pdef::Parameter modeDefinition()
{
    // The GUI line gives type, name and choices at once. Choices are parted by %, each written as
    // value,label, so the values are fast, slow and off.
    pdef::Parameter p = pdef::guitype::FormBuilder::parameterFromType(
        pdef::guitype::Type::fromGuiLine(QStringLiteral("GUI CHOICE MODE fast,Fast%slow,Slow%off,Off Mode:")));
    // The default differs from the value fast that addUserParameters stores, so a value that fell
    // back to the default would show up in the comparison.
    p.setDefaultValue(QVariant(QStringLiteral("slow")));
    // Starts from Hidden; the one clause turns it to Visible when LEVEL equals expert, which is
    // the value addUserParameters gives LEVEL.
    pdef::DynamicProperty<pdef::ParamVisibilityState> visibility(pdef::ParamVisibilityState::Hidden);
    visibility.addClause(pdef::makeEqualsExpression(QStringLiteral("LEVEL"), QStringLiteral("expert")),
                         pdef::ParamVisibilityState::Visible);
    p.setVisibility(visibility);
    return p;
}

// Adds MODE (full definition, group "Options") and LEVEL (plain) as user parameters.
void addUserParameters(TLSuperDoc& sd)
{
    GlobalParameterMgr* mgr = sd.mainDocument()->globalParameterManager();
    TLParameterDef level;
    level.name = QStringLiteral("LEVEL");
    mgr->addGlobalParameter(mgr, QStringLiteral("LEVEL"), QString(), -1, level, 0, nullptr, QStringLiteral("expert"));
    TLParameterDef mode;
    // Hands over the whole definition, whereas LEVEL above gets a bare name. The tests need one
    // parameter of each sort.
    mode.setParameter(modeDefinition());
    mgr->addGlobalParameter(mgr, QStringLiteral("MODE"), QStringLiteral("Options"), -1, mode, 0, nullptr,
                            QStringLiteral("fast"));
}

QStringList choiceValues(const ui::param::model::Parameter* parameter)
{
    // Drops the labels and keeps the order, so the result can be compared with a plain list of
    // strings.
    QStringList values;
    for (const pdef::ChoiceElement& choice : parameter->choices())
        values.append(choice.value());
    return values;
}

} // namespace

class TestParameterDef : public QObject
{
    Q_OBJECT

private slots:
    void choiceUserParameterSurvivesSaveAndLoad();
    void renamingKeepsTheFullDefinitionInStep();
    void unreadableDefinitionIsKeptAndReported_data();
    void unreadableDefinitionIsKeptAndReported();
};

void TestParameterDef::choiceUserParameterSurvivesSaveAndLoad()
{
    TLSuperDoc original;
    addUserParameters(original);
    // Used twice: as the input of the loader and, at the end of the round trip, as the text the
    // loaded document must save to.
    const QByteArray text = WorkspaceSaver::workspaceText(&original);

    TLSuperDoc loaded;
    WorkspaceLoader loader(&loaded, QStringLiteral("choices.zqw"));
    loader.loadFromBuffer(text);
    QVERIFY2(loader.errorString().isEmpty(), qPrintable(loader.errorString()));
    GlobalParameterMgr* mgr = loaded.mainDocument()->globalParameterManager();
    const pdef::Parameter* mode = mgr->getParameterDefinition(QStringLiteral("MODE"));
    // QVERIFY leaves the test when the pointer is null, so the dereference below is not reached.
    QVERIFY(mode);
    QCOMPARE(*mode, modeDefinition());
    QCOMPARE(mgr->parameterDefinition(QStringLiteral("MODE"))->group, QStringLiteral("Options"));
    QCOMPARE(mgr->getParameterValue(QStringLiteral("MODE")), QStringLiteral("fast"));
    QCOMPARE(mgr->parameterGuiTypes().value(QStringLiteral("MODE")).getType(), QStringLiteral("CHOICE"));
    QCOMPARE(WorkspaceSaver::workspaceText(&loaded), text);

    // The user-parameter form: LEVEL at the top, MODE inside the group Options, with its choices.
    ui::param::model::Form* query = mgr->getQuery(kUserParameter);
    QVERIFY(query);
    // At the top level a group stands in for its members: Options is listed and MODE is not.
    QCOMPARE(query->definition().parameterNames(pdef::Form::NameFlag::TopLevel), (QStringList{"LEVEL", "Options"}));
    QCOMPARE(query->definition().groupContaining(QStringLiteral("MODE"))->name(), QStringLiteral("Options"));
    ui::param::model::Parameter* modeField = query->parameterByName(QStringLiteral("MODE"));
    QVERIFY(modeField);
    QCOMPARE(choiceValues(modeField), (QStringList{"fast", "slow", "off"}));
    // The form for server parameters exists but is empty, so user parameters do not leak into the
    // other kind.
    QVERIFY(mgr->getQuery(kServerParameter)->definition().isEmpty());

    // A changed definition gives a new form.
    pdef::Parameter narrower = modeDefinition();
    // Only the default changes, from slow to fast. The form is then asked for again instead of
    // going through the pointer fetched before the change.
    narrower.setDefaultValue(QVariant(QStringLiteral("fast")));
    mgr->setFullParameterDefinition(narrower);
    QCOMPARE(mgr->getQuery(kUserParameter)->definition().findParameterDefinition(QStringLiteral("MODE"))->defaultValue(),
             std::optional<QVariant>(QVariant(QStringLiteral("fast"))));
}

void TestParameterDef::renamingKeepsTheFullDefinitionInStep()
{
    TLSuperDoc sd;
    addUserParameters(sd);
    GlobalParameterMgr* mgr = sd.mainDocument()->globalParameterManager();
    mgr->renameParameter(QStringLiteral("MODE"), QStringLiteral("SPEED"));
    const pdef::Parameter* speed = mgr->getParameterDefinition(QStringLiteral("SPEED"));
    QVERIFY(speed);
    // The name is held twice, as the manager's key and inside the definition, and a rename has to
    // change both.
    QCOMPARE(speed->name(), QStringLiteral("SPEED"));
    // A condition that is still there shows the definition was carried over, not rebuilt as a
    // plain one.
    QVERIFY(speed->visibility().has_value());
    QVERIFY(!mgr->getParameterDefinition(QStringLiteral("MODE")));
    // Taking a name that is used makes it unique, full definition included.
    TLParameterDef copy = *mgr->parameterDefinition(QStringLiteral("SPEED"));
    // With an empty name argument the manager goes by the name in the definition. SPEED is in use,
    // so the returned name is the one to look up.
    const QString added = mgr->addGlobalParameter(mgr, QString(), QString(), -1, copy);
    QCOMPARE(mgr->getParameterDefinition(added)->name(), added);
}

void TestParameterDef::unreadableDefinitionIsKeptAndReported_data()
{
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QString>("reason");
    // The closing brace is missing, so parsing fails. The next row parses, but to an array.
    QTest::newRow("broken JSON") << QStringLiteral("{\"name\":\"LEVEL\"") << QStringLiteral("cannot be read");
    QTest::newRow("not an object") << QStringLiteral("[1,2]") << QStringLiteral("not a JSON object");
    // The empty definition tells the test to write an unknown type into the element instead.
    QTest::newRow("unknown GUI type") << QString() << QStringLiteral("unknown GUI type NO_SUCH_TYPE");
    // This definition is well formed, so only comparing its name with LEVEL can reject it.
    const QJsonObject other = pdef::json::parameterToJson(pdef::Parameter(QStringLiteral("OTHER"), pdef::TextSettings()));
    QTest::newRow("another name") << QString::fromUtf8(QJsonDocument(other).toJson(QJsonDocument::Compact))
                                  << QStringLiteral("names the parameter OTHER");
}

// A definition that does not read stays in the file as written, the parameter keeps its plain
// definition and value, and the log names the file, the line and the reason.
void TestParameterDef::unreadableDefinitionIsKeptAndReported()
{
    QFETCH(QString, definition);
    QFETCH(QString, reason);
    TLSuperDoc original;
    addUserParameters(original);
    QByteArray text = WorkspaceSaver::workspaceText(&original);
    const QByteArray marker = "<global name=\"LEVEL\"";
    const int at = int(text.indexOf(marker));
    QVERIFY(at > 0);
    const int line = int(text.left(at).count('\n')) + 1;
    // The new attribute goes in front of the first "/>" after the marker. Escaping turns the
    // quotes in the JSON into entities; unescaped, the first one would end the attribute early.
    if (definition.isEmpty()) // a GUI type of no known kind instead
        text.insert(int(text.indexOf("/>", at)), " type=\"NO_SUCH_TYPE a%b\"");
    else
        text.insert(int(text.indexOf("/>", at)), " definition=\"" + definition.toHtmlEscaped().toUtf8() + "\"");

    TLSuperDoc loaded;
    QString error;
    // Keeps the messages that mention LEVEL, so other log output does not upset the count of one.
    const QStringList reports =
        wsfixture::loadLogging(loaded, QStringLiteral("odd.zqw"), text, &error).filter(QStringLiteral("LEVEL"));
    // A definition that cannot be used is reported in the log and does not make the load fail.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports.first().contains(QStringLiteral("odd.zqw, line %1").arg(line)), qPrintable(reports.first()));
    QVERIFY2(reports.first().contains(reason), qPrintable(reports.first()));

    GlobalParameterMgr* mgr = loaded.mainDocument()->globalParameterManager();
    // Holds the text as it was before escaping. In the row with the unknown type it is empty, and
    // guiType keeps the odd type instead.
    QCOMPARE(mgr->parameterDefinition(QStringLiteral("LEVEL"))->unreadDefinition, definition);
    if (definition.isEmpty())
        QCOMPARE(mgr->parameterDefinition(QStringLiteral("LEVEL"))->guiType, QStringLiteral("NO_SUCH_TYPE a%b"));
    QCOMPARE(mgr->getParameterValue(QStringLiteral("LEVEL")), QStringLiteral("expert"));
    // The fallback is compared by type key with a fresh text parameter, so LEVEL must act as plain
    // text.
    QCOMPARE(mgr->getParameterDefinition(QStringLiteral("LEVEL"))->typeKey(),
             pdef::Parameter(QStringLiteral("LEVEL"), pdef::TextSettings()).typeKey());
    // Equality covers the inserted attribute too: it must come back at the same place with the
    // same escaping.
    QCOMPARE(WorkspaceSaver::workspaceText(&loaded), text);
}

ZYV_TEST_MAIN(TestParameterDef)
#include "tst_parameterdef.moc"
