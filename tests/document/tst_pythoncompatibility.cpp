/*
 * Checks how the controller compares a transformer's Python and Quarnis requirements with the
 * workspace's settings. Each row sets the workspace value, builds a transformer configuration with
 * given requirements and queues an answer only where a question is expected. It then compares the
 * returned verdict, the workspace value afterwards and the recorded questions. The undo stack
 * shows whether accepting a change was recorded as a step.
 */
#include "zyvtest.h"

#include "documentfixture.h"

#include "catalogue/compoundtransformercfg.h"
#include "catalogue/compoundtransformernetwork.h"
#include "catalogue/transformercfg.h"
#include "catalogue/transformerdefinition.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

using namespace docfixture;

namespace {

// Parameter names on the main document. The Python name is also used on a custom transformer's
// network, where it holds that transformer's own setting.
const QString kPython = QStringLiteral("PYTHON_COMPATIBILITY");
const QString kQuarnis = QStringLiteral("QUARNIS_COMPATIBILITY");

// A transformer configuration with these requirements.
std::unique_ptr<TransformerCfg> pycompatCfg(const QString& python, const QString& quarnis, bool applies = true)
{
    // The definition is shared, not copied: the custom transformer test takes it from a finished
    // configuration through sharedDefinition(). With applies set to false the Python requirement
    // is ignored, whatever its text.
    auto info = std::make_shared<TransformerDefinition::Info>();
    info->pythonApplies = applies;
    auto definition = std::make_shared<TransformerDefinition>();
    definition->info = info;
    definition->pythonCompatibility = python;
    definition->quarnisCompatibility = quarnis;
    return std::make_unique<TransformerCfg>(definition);
}

} // namespace

// Whether a transformer fits the workspace's Python and Quarnis settings: what passes without a question,
// what is asked, and what Yes changes (one undo step each) or No leaves alone.
class TestPythonCompatibility : public QObject
{
    Q_OBJECT

private slots:
    // Questions are counted from zero in every row, so records and answers of the row before must
    // be gone.
    void init() { resetInteractions(); }

    void python_data()
    {
        QTest::addColumn<QString>("workspace");
        QTest::addColumn<QString>("required");
        QTest::addColumn<bool>("applies");
        QTest::addColumn<QString>("answer"); // empty: no question
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("after");
        // 27 against python39 would be a conflict, and only the flag lets it through without a
        // question.
        QTest::newRow("not applicable") << "python39" << "27" << false << "" << true << "python39";
        QTest::newRow("no requirement") << "python39" << "" << true << "" << true << "python39";
        // Equal texts pass even for 27, a version that is refused further down when it is a custom
        // transformer's own setting.
        QTest::newRow("equal texts") << "27" << "27" << true << "" << true << "27";
        // The requirement need not be met exactly: 36 is accepted by a python311 workspace, and
        // the stored value is left as it is.
        QTest::newRow("potentially compatible") << "python311" << "36" << true << "" << true << "python311";
        // What Yes stores is not the text of the requirement: 36 is asked for and python39 is
        // written. An empty workspace value does not count as a match here.
        QTest::newRow("yes stores the effective version") << "" << "36" << true << "Yes" << true << "python39";
        // The reverse of the compatible row: the workspace is at 3.9 and the transformer wants
        // 3.11, so there is a question, and No refuses the transformer.
        QTest::newRow("no") << "python39" << "311" << true << "No" << false << "python39";
    }
    void python()
    {
        QFETCH(QString, workspace);
        QFETCH(QString, required);
        QFETCH(bool, applies);
        QFETCH(QString, answer);
        QFETCH(bool, accepted);
        QFETCH(QString, after);
        Controlled c;
        TLMainDoc* main = c.doc->mainDocument();
        main->setParameterValue(kPython, workspace, false);
        // Counted after the workspace value has been set, so the later comparison sees only steps
        // added by the check itself.
        const int steps = c.doc->operationStack().count();
        if (!answer.isEmpty())
            QZYVInteraction::pushAnswer(QStringLiteral("Python Version Compatibility Mismatch"), answer);
        const auto cfg = pycompatCfg(required, QString(), applies);
        // Only the version that Yes stores has a display name here; the question is expected to
        // show it as 'Python 3.9'.
        const QHash<QString, QString> names{{QStringLiteral("python39"), QStringLiteral("Python 3.9")}};

        QCOMPARE(c.controller->checkPythonCompatibility(cfg.get(), c.doc.get(), names), accepted);

        QCOMPARE(main->getParameterValue(kPython), after);
        const QList<QZYVInteractionRecord> asked = recordsWith(QStringLiteral("Python Version Compatibility Mismatch"));
        QCOMPARE(asked.size(), answer.isEmpty() ? 0 : 1);
        if (answer.isEmpty())
            return;
        // The script answers with Yes and No although the buttons carry other labels: Yes stands
        // for the change, No for Cancel.
        QCOMPARE(asked.first().buttons, (QStringList{QStringLiteral("Change Python Compatibility"), QStringLiteral("Cancel")}));
        QVERIFY2(asked.first().text.startsWith(QStringLiteral("This transformer requires 'Python ")), qPrintable(asked.first().text));
        // Yes adds exactly one step and No adds none. Undoing that step must give back the
        // starting value, which is empty in the Yes row.
        QCOMPARE(c.doc->operationStack().count(), steps + (answer == QLatin1String("Yes") ? 1 : 0));
        if (answer == QLatin1String("Yes")) {
            QVERIFY2(asked.first().informative.contains(QStringLiteral("'Python 3.9'")), qPrintable(asked.first().informative));
            QCOMPARE(c.doc->operationStack().undoText(), QStringLiteral("Change Python Compatibility"));
            c.doc->operationStack().undoLast();
            QCOMPARE(main->getParameterValue(kPython), workspace);
        }
    }

    // A custom transformer whose own Python setting is unusable is refused before any comparison; one
    // without a setting of its own is not.
    void customTransformerOwnSetting_data()
    {
        QTest::addColumn<QString>("own");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("unsupported") << "27" << false;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("legacy Python 3") << "36" << true;
    }
    void customTransformerOwnSetting()
    {
        QFETCH(QString, own);
        QFETCH(bool, accepted);
        Controlled c;
        c.doc->mainDocument()->setParameterValue(kPython, QStringLiteral("python311"), false);
        auto network = std::make_unique<CompoundTransformerNetwork>(QStringLiteral("Cleaner"));
        // The setting has to be made before the network is moved into the configuration;
        // afterwards the local pointer is null.
        network->setParameterValue(kPython, own);
        // No requirements of its own, so a refusal can only come from the setting on the network.
        const auto plain = pycompatCfg(QString(), QString());
        CompoundTransformerCfg custom(plain->sharedDefinition(), std::move(network));
        QCOMPARE(c.controller->checkPythonCompatibility(&custom, c.doc.get(), {}), accepted);
        // Searched by a phrase that the title checked below does not contain. No answer is queued
        // for this message, as there is nothing to choose.
        const QList<QZYVInteractionRecord> warned = recordsWith(QStringLiteral("unsupported Python Compatibility"));
        QCOMPARE(warned.size(), accepted ? 0 : 1);
        if (!accepted) {
            QCOMPARE(warned.first().title, QStringLiteral("Unsupported Python Version Compatibility"));
            // The stored form 27 is turned into a readable version for the user.
            QVERIFY(warned.first().text.contains(QStringLiteral("(Python 2.7)")));
        }
    }

    void quarnis_data()
    {
        QTest::addColumn<QString>("workspace");
        QTest::addColumn<QString>("required");
        QTest::addColumn<QString>("python"); // the transformer's Python requirement
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("after");
        // An empty workspace value accepts any requirement here and stays empty, unlike the empty
        // Python setting above, which leads to a question.
        QTest::newRow("workspace automatic") << "" << "quarnis36" << "" << "" << true << "";
        QTest::newRow("nothing required") << "quarnis34" << "" << "" << "" << true << "quarnis34";
        QTest::newRow("equal") << "quarnis36" << "quarnis36" << "" << "" << true << "quarnis36";
        // NOT_SET is treated like an empty requirement: the Quarnis value is then derived from the
        // Python one. python311 gives quarnis36, which equals the workspace value.
        QTest::newRow("derived from Python, equal") << "quarnis36" << "NOT_SET" << "python311" << "" << true << "quarnis36";
        // The same derivation from python311 against quarnis34: now there is a conflict, and Yes
        // stores the derived quarnis36.
        QTest::newRow("derived from Python, yes") << "quarnis34" << "" << "python311" << "Yes" << true << "quarnis36";
        // An explicit requirement is used directly, without a Python version to derive it from.
        QTest::newRow("conflict, no") << "quarnis34" << "quarnis40" << "" << "No" << false << "quarnis34";
    }
    void quarnis()
    {
        QFETCH(QString, workspace);
        QFETCH(QString, required);
        QFETCH(QString, python);
        QFETCH(QString, answer);
        QFETCH(bool, accepted);
        QFETCH(QString, after);
        Controlled c;
        TLMainDoc* main = c.doc->mainDocument();
        main->setParameterValue(kQuarnis, workspace, false);
        if (!answer.isEmpty())
            QZYVInteraction::pushAnswer(QStringLiteral("Quarn Quarnis Compatibility Mismatch"), answer);
        const auto cfg = pycompatCfg(python, required);
        // Only one of the values has a display name: the other is shown as it is.
        const QHash<QString, QString> names{{QStringLiteral("quarnis36"), QStringLiteral("Quarn Quarnis <3.6>")}};

        QCOMPARE(c.controller->checkQuarnisCompatibility(cfg.get(), c.doc.get(), names), accepted);

        QCOMPARE(main->getParameterValue(kQuarnis), after);
        const QList<QZYVInteractionRecord> asked = recordsWith(QStringLiteral("Quarn Quarnis Compatibility Mismatch"));
        QCOMPARE(asked.size(), answer.isEmpty() ? 0 : 1);
        if (answer == QLatin1String("Yes")) {
            // The message is rich text, so a display name has to be escaped: <3.6> must arrive as
            // &lt;3.6&gt;, or it would be taken for a tag and vanish from the dialog.
            QCOMPARE(asked.first().informative,
                     QStringLiteral("Transformer requires Quarn Quarnis Compatibility of <b>Quarn Quarnis &lt;3.6&gt;</b>, "
                                    "but workspace's Quarn Quarnis Compatibility is set to <b>quarnis34</b>.<br><br>Would "
                                    "you like to change the workspace's Quarn Quarnis Capability to <b>Quarn Quarnis "
                                    "&lt;3.6&gt;</b>?"));
            QCOMPARE(c.doc->operationStack().undoText(), QStringLiteral("Change Quarn Quarnis Compatibility"));
        }
    }
};

ZYV_TEST_MAIN(TestPythonCompatibility)
#include "tst_pythoncompatibility.moc"
