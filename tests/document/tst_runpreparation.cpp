#include "zyvtest.h"

#include "documentfixture.h"

#include "app/tlsuperdocmanager.h"
#include "document/documentcontroller.h"
#include "document/documentuserexecutor.h"
#include "engine/translation.h"
#include "log/qzyvlogmanager.h"
#include "log/qzyvlogmessage.h"
#include "mainwindow/tlmainwindow.h"
#include "run/tlactivetranslation.h"
#include "run/tltranswndmgr.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace docfixture;

namespace {

// The main-document settings of a refusal case.
using RunSettings = QList<QPair<QString, QString>>;

// Every message of the application log written while fn runs.
QList<QZYVLogMessage> runPreparationLog(const std::function<void()>& fn)
{
    QList<QZYVLogMessage> lines;
    QObject context;
    QObject::connect(QZYVLogManager::instance(), &QZYVLogManager::messageLogged, &context,
                     [&lines](const QZYVLogMessage& m) { lines.append(m); });
    QZYVLogManager::instance()->flush();
    lines.clear();
    fn();
    QZYVLogManager::instance()->flush();
    return lines;
}

bool runLogHas(const QList<QZYVLogMessage>& lines, const QString& text)
{
    return std::any_of(lines.cbegin(), lines.cend(), [&](const QZYVLogMessage& m) { return m.text == text; });
}

} // namespace

// The controller's run preparation: its refusals, its questions, and a run started for real.
class TestRunPreparation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { loadCatalogue(); }
    void init() { resetInteractions(); }
    void cleanup() { ui::core::SettingsManager::instance()->remove(TLSettingsMgr::kSaveOnRunKey); }

    // Runs that stop before anything starts: the box that says why, the result false, the workspace
    // unchanged.
    void refusals_data()
    {
        QTest::addColumn<RunSettings>("settings");
        QTest::addColumn<bool>("unavailable");
        QTest::addColumn<QString>("answerMatch");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("shown"); // text of the box that must have been shown
        QTest::newRow("profiling an unsaved workspace, No")
            << RunSettings{{QStringLiteral("ENABLE_PERFORMANCE_PROFILING"), QStringLiteral("Yes")}} << false
            << QStringLiteral("Performance profiling") << QStringLiteral("No")
            << QStringLiteral("Performance profiling is enabled, but the workspace is not saved.");
        QTest::newRow("unavailable transformers") << RunSettings{} << true << QString() << QString()
                                                  << QStringLiteral("Unable to run translation with unavailable transformers");
        QTest::newRow("incomplete transformer, Cancel") << RunSettings{} << false << QStringLiteral("Incomplete Transformers")
                                                        << QStringLiteral("Cancel") << QStringLiteral("Incomplete Transformers");
        // Without a translation manager the executor cannot hand the run over: its error is shown.
        QTest::newRow("nowhere to run") << RunSettings{} << false << QStringLiteral("Incomplete Transformers")
                                        << QStringLiteral("Run") << QStringLiteral("Unable to run workspace");
    }

    void refusals()
    {
        QFETCH(RunSettings, settings);
        QFETCH(bool, unavailable);
        QFETCH(QString, answerMatch);
        QFETCH(QString, answer);
        QFETCH(QString, shown);
        Controlled c;
        Sample sample = buildSample(*c.doc);
        TLMainDoc* main = c.doc->mainDocument();
        if (answerMatch == QLatin1String("Incomplete Transformers"))
            main->addTransformer(QStringLiteral("Tester"), QStringLiteral("Check"));
        for (const auto& [name, value] : settings)
            main->setParameterValue(name, value);
        if (unavailable) {
            main->addTransformer(QStringLiteral("NoSuchTransformer"), QStringLiteral("Lost1"));
            main->addTransformer(QStringLiteral("NoSuchTransformer"), QStringLiteral("Lost2"));
            TLSubDoc* sub = c.doc->createSubDocument(QStringLiteral("Cleaner"));
            sub->addSubDocIONode(QStringLiteral("In"), TLSubDocIONode::Input);
            sub->addTransformer(QStringLiteral("NoSuchTransformer"), QStringLiteral("Lost3"));
        }
        if (!answerMatch.isEmpty())
            QZYVInteraction::pushAnswer(answerMatch, answer);
        const QString before = sample.first->getParameterValue(kExpression);
        QSignalSpy started(c.controller.get(), &DocumentController::translationStarted);
        QVERIFY(!c.controller->runTranslation({}));
        QCOMPARE(started.size(), 0);
        QVERIFY(!c.doc->userExecutor());
        const QList<QZYVInteractionRecord> boxes = recordsWith(shown);
        QVERIFY2(!boxes.isEmpty(), qPrintable(shown));
        if (unavailable) {
            const QString detail = boxes.first().informative;
            QVERIFY(detail.indexOf(QLatin1String("Main (2)")) >= 0);
            QVERIFY(detail.indexOf(QLatin1String("Main (2)")) < detail.indexOf(QLatin1String("Cleaner (1)")));
            QCOMPARE(boxes.first().helpTopic, QStringLiteral("tl_zqx_not_available"));
        }
        if (shown == QLatin1String("Unable to run workspace"))
            QVERIFY(boxes.first().informative.startsWith(QLatin1String("Error Detail: ")));
        QCOMPARE(sample.first->getParameterValue(kExpression), before);
    }

    // The questions about where a saved workspace runs from.
    void whereASavedWorkspaceRuns_data()
    {
        QTest::addColumn<bool>("saveOnRun");
        QTest::addColumn<bool>("readOnlyFile");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("answer");
        QTest::newRow("read-only file, save on run") << true << true << QStringLiteral("Run without saving the workspace?")
                                                     << QStringLiteral("No");
        QTest::newRow("read-only folder, no save on run")
            << false << false << QStringLiteral("Cannot run workspace from its current location.") << QStringLiteral("No");
    }

    void whereASavedWorkspaceRuns()
    {
        QFETCH(bool, saveOnRun);
        QFETCH(bool, readOnlyFile);
        QFETCH(QString, question);
        QFETCH(QString, answer);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("roads.zqw"));
        Controlled c;
        Sample sample = buildSample(*c.doc);
        QVERIFY(c.controller->save(path));
        editExpression(*c.doc, sample.first, QStringLiteral("width * 3"));
        QVERIFY(c.doc->operationStack().isModified());
        ui::core::SettingsManager::instance()->setValue(TLSettingsMgr::kSaveOnRunKey, saveOnRun);
        if (readOnlyFile)
            QFile::setPermissions(path, QFileDevice::ReadOwner);
        else
            QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const bool blocked = readOnlyFile ? !QFileInfo(path).isWritable() : !QFileInfo(folder.path()).isWritable();
        QZYVInteraction::pushAnswer(question, answer);
        const bool ran = c.controller->runTranslation({});
        QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (!blocked)
            QSKIP("the file system lets this user write anyway (running as root)");
        QVERIFY(!ran);
        QCOMPARE(recordsWith(question).size(), 1);
        if (!readOnlyFile)
            QVERIFY(recordsWith(question).first().informative.contains(QDir::toNativeSeparators(folder.path())));
    }

    // A whole run of a saved workspace in the editor: notices and command line in the run log, the
    // translation file beside the workspace while it runs, gone afterwards; the workspace unchanged.
    void aRunStartsAndCleansUp()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("roads.zqw"));
        QFile::copy(zyvtest::sourceDir() + QStringLiteral("/examples/roads.csv"), folder.filePath(QStringLiteral("roads.csv")));
        QVERIFY(saveSample(path)); // before the editor starts: saving makes an application object of its own
        Started s;
        QVERIFY(s.ok);
        s.app().superDocManager()->openFile(path, -1);
        QCOMPARE(s.doc().pathName(), path);
        s.doc().mainDocument()->setParameterValue(QStringLiteral("DESTINATION"), QStringLiteral("NULL"));
        TLTransWndMgr* manager = s.app().transWndMgr();
        QSignalSpy ended(manager, &TLTransWndMgr::translationEnded);
        QSignalSpy started(&s.controller(), &DocumentController::translationStarted);
        QZYVInteraction::pushAnswer(QStringLiteral("Incomplete Transformers"), QStringLiteral("Run"));
        bool ran = false;
        const QList<QZYVLogMessage> log = runPreparationLog([&] { ran = s.controller().runTranslation({}); });
        QVERIFY2(ran, qPrintable(QZYVInteraction::last().informative));
        QCOMPARE(started.size(), 1);
        QVERIFY(runLogHas(log, QStringLiteral("Writer output is DISABLED")));
        QVERIFY(runLogHas(log, QStringLiteral("    Command line to run this workspace:")));
        QVERIFY(s.doc().userExecutor());
        // Feature counts are on: the engine is told the counter's channel.
        QVERIFY(!s.doc().userExecutor()->context().logCountServerName.isEmpty());
        QVERIFY(!s.doc().runCommandId().isNull());
        // The run's translation file is made beside the workspace (the engine deletes it once it has read
        // it, which may be before this looks at the folder: the command says where it is).
        TLActiveTranslation* active = manager->activeTranslation();
        QVERIFY(active);
        auto* command = qobject_cast<ui::cmd::RunWorkspace*>(active->translation().data());
        QVERIFY(command);
        QCOMPARE(QFileInfo(command->workspaceFilePath()).absolutePath(), QFileInfo(path).absolutePath());
        QVERIFY(QFileInfo(command->workspaceFilePath()).fileName().startsWith(QLatin1String("tl-xlate-")));
        QVERIFY(ended.wait(60000) || !ended.isEmpty());
        zyvtest::drainEvents();
        QVERIFY(QDir(folder.path()).entryList({QStringLiteral("tl-xlate-*")}, QDir::Files).isEmpty());
        QVERIFY(QFile::exists(path)); // the folder and the workspace stay
        QVERIFY(s.doc().runCommandId().isNull());
    }
};

ZYV_TEST_MAIN(TestRunPreparation)
#include "tst_runpreparation.moc"
