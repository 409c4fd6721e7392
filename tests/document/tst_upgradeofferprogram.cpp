/*
 * Checks, by running the zyvtrellan program under a JSON script, that an embedded definition older
 * than the installed one is offered for upgrade and that the upgrade can be undone. The test first
 * puts both inputs on disk, the installed definition below the run's home folder and a workspace
 * in a temporary folder, and then starts the program. Its verdict rests on what the run leaves
 * behind: exit code, step errors, the dialog log and two workspace records. One helper builds both
 * definitions, so they share identity and ports and differ in the transformer between them.
 */
#include "zyvscriptedrun.h"
#include "zyvtest.h"

#include "documentfixture.h"

#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdocsaver.h"
#include "wsmodel/xmlcomponentwriter.h"

#include <QBuffer>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace docfixture;

namespace {

// A custom transformer's network: its input, one transformer, its output.
TLSubDoc* upgradeFillDefinition(TLSuperDoc& doc, const QString& transformer, const QString& name)
{
    TLSubDoc* sub = doc.createSubDocument(QStringLiteral("Reshaper"));
    // The hand-written header of the installed file repeats this GUID; the shared identity makes
    // the two definitions versions of the same thing.
    sub->setGUID(QStringLiteral("g-reshaper"));
    // The port names must agree with the INPUT_PORT and OUTPUT_PORT lines of the installed file.
    sub->addSubDocIONode(QStringLiteral("In"), TLSubDocIONode::Input, QPointF(0, 0));
    sub->addTransformer(transformer, name, QPointF(200, 0));
    sub->addSubDocIONode(QStringLiteral("Out"), TLSubDocIONode::Output, QPointF(400, 0));
    return sub;
}

} // namespace

// A workspace embedding version 1 of a custom transformer, opened in the running editor while the user's
// transformer folder holds version 2 of the same definition: the editor offers the upgrade; Yes makes it
// the workspace's first undo step, which Ctrl+Z takes back.
class TestUpgradeOfferProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test function, so the catalogue is loaded before
    // documents are built in the test process.
    void initTestCase() { loadCatalogue(); }

    void offeredAcceptedAndUndone()
    {
        // Created ahead of the files because its home folder decides where the installed
        // definition has to lie.
        zyvtest::ScriptedRun run;
        const QString dataHome = run.home.path() + QStringLiteral("/.local/share");
        // Must name the same folder the definition is written to below, or the program would look
        // for installed transformers elsewhere.
        run.extra.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        {
            // Version 2, installed: its body holds "Check" where the embedded copy holds "Order".
            TLSuperDoc source;
            TLSubDoc* newer = upgradeFillDefinition(source, QStringLiteral("Tester"), QStringLiteral("Check"));
            QByteArray clip;
            QBuffer buffer(&clip);
            buffer.open(QIODevice::WriteOnly);
            XMLComponentWriter writer(&buffer, source.documentType());
            TLSuperDocSaver saver(&source, writer, false);
            // Kept in a variable because both set iterators have to come from the same list.
            const QList<TLObject*> objects = newer->topLevelObjects();
            QVERIFY(saver.saveClip(QSet<TLObject*>(objects.cbegin(), objects.cend()), newer));
            // The clip becomes the body of a hand-assembled definition file. VERSION 2 makes it
            // newer than the embedded copy, and trimmed() lets BODY_BEGIN and BODY_END enclose the
            // clip without blank lines.
            const QByteArray file = "ZQX0001\n#! TITLE=\"Reshaper\"\n#! GUID=\"g-reshaper\"\n\n"
                                    "# TRANSFORMER_BEGIN Reshaper\nVERSION 2\nINPUT_PORT In\nOUTPUT_PORT Out\n"
                                    "BODY_BEGIN\n" + clip.trimmed() + "\nBODY_END\n# TRANSFORMER_END\n";
            const QString folder = dataHome + QStringLiteral("/zyv/Transformers");
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(zyvtest::writeAll(folder + QStringLiteral("/Reshaper.zqx"), file));
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("embedded.zqw"));
        {
            // The block ends this document's life before the program opens the saved file.
            Controlled c;
            TLSubDoc* embedded = upgradeFillDefinition(*c.doc, QStringLiteral("Sorter"), QStringLiteral("Order"));
            c.doc->mainDocument()->addSubDocTransformer(embedded, false, QPointF(300, 0));
            QVERIFY(c.controller->save(path));
        }
        // The first record shows the state after the accepted offer, the second the state after
        // Ctrl+Z. The view takes the focus before the shortcut is sent.
        const QJsonArray script{QJsonObject{{"record", "workspace"}}, QJsonObject{{"focus", "GraphicsView_Main"}},
                                QJsonObject{{"shortcut", "Ctrl+Z"}}, QJsonObject{{"record", "workspace"}},
                                QJsonObject{{"quit", 0}}};
        QVERIFY2(run.run("zyvtrellan", {path}, script,
                         {QJsonObject{{"match", "has been modified since this workspace was saved"}, {"answer", "Yes"}}}),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        // Failed script steps are checked apart from the exit code, and their joined texts become
        // the failure message.
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join(QLatin1Char('\n'))));

        // Each matching dialog becomes one string of text, informative text and answer, so a
        // single comparison also fails on a second offer or on none.
        QStringList offers;
        for (const QJsonObject& line : run.lines("dialogs.jsonl"))
            if (line.value("text").toString().contains(QLatin1String("has been modified since this workspace was saved")))
                offers.append(line.value("text").toString() + QLatin1Char('|') + line.value("informative").toString()
                              + QLatin1Char('|') + line.value("answer").toString());
        QCOMPARE(offers, QStringList{"The custom transformer 'Reshaper' has been modified since this workspace was saved."
                                     "|Would you like to upgrade to the new definition?|Yes"});

        const auto transformers = [](const QJsonObject& record) {
            QStringList names;
            for (const QJsonValue& node : record.value("transformers").toArray())
                names.append(node.toObject().value("name").toString());
            return names;
        };
        const QList<QJsonObject> workspaces = run.recorded("workspace");
        QCOMPARE(workspaces.size(), 2);
        QCOMPARE(workspaces[0].value("undo").toArray(), QJsonArray{"Upgrade Embedded Custom Transformer"});
        QVERIFY(transformers(workspaces[0]).contains(QStringLiteral("Check")));
        QVERIFY(!transformers(workspaces[0]).contains(QStringLiteral("Order")));
        // An empty undo list here, after exactly one entry in the first record, shows that the
        // upgrade was the only step.
        QCOMPARE(workspaces[1].value("undo").toArray(), QJsonArray());
        QVERIFY(transformers(workspaces[1]).contains(QStringLiteral("Order")));
    }
};

ZYV_TEST_MAIN(TestUpgradeOfferProgram)
#include "tst_upgradeofferprogram.moc"
