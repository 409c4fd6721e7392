/*
 * Runs the real Auto-Organize command of a whole editor against a shell script that takes the
 * place of dot. FakeDot points the environment at the script while the command runs, and
 * cancelProgressWhenShown presses Cancel from a timer. The dialogs are answered from a script
 * prepared before the trigger, since trigger returns only when the command is over. Afterwards the
 * recorded boxes and the undo stack show how the command ended.
 */
#include "zyvtest.h"

#include "editorfixture.h"

#include "canvas/tlcanvas.h"
#include "commands/tltoolsautolayoutaction.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "toolkit/tempfiles.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvprogressdialog.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Installs `script` as the product's dot (ZYV_HOME/graphviz/bin/dot) for the life of the object; an empty
// script installs none and leaves no dot on the search path either.
struct FakeDot
{
    // Changes the environment of the whole process, so an object of this type should live no
    // longer than the command it serves. The result of each step is gathered in ok, which the test
    // has to check.
    explicit FakeDot(const QByteArray& script)
    {
        ok = home.isValid() && QDir().mkpath(home.filePath(QStringLiteral("graphviz/bin")));
        if (!script.isEmpty()) {
            QFile dot(home.filePath(QStringLiteral("graphviz/bin/dot")));
            ok = ok && dot.open(QIODevice::WriteOnly) && dot.write("#!/bin/sh\n" + script + "\n") > 0;
            // The file must be closed before it is run: the text has to be written out, and a
            // system may refuse to execute a file that is still open for writing.
            dot.close();
            ok = ok && dot.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        oldHome = qgetenv("ZYV_HOME");
        oldPath = qgetenv("PATH");
        qputenv("ZYV_HOME", home.path().toLocal8Bit());
        // The temporary folder holds no dot at its top level, so a search along this path finds
        // none.
        if (script.isEmpty())
            qputenv("PATH", home.path().toLocal8Bit());
    }
    ~FakeDot()
    {
        qputenv("ZYV_HOME", oldHome);
        // qgetenv gives an empty value for an unset variable too, so an empty old value is
        // restored as unset.
        if (oldHome.isEmpty())
            qunsetenv("ZYV_HOME");
        qputenv("PATH", oldPath);
    }
    QTemporaryDir home;
    QByteArray oldHome;
    QByteArray oldPath;
    bool ok = false;
};

// Presses Cancel of the progress as soon as it shows (asked every few milliseconds, which only happens
// while the event loop runs).
void cancelProgressWhenShown(bool* pressed)
{
    // Owned by the application and deleted by its own callback after the press. The flag behind
    // pressed has to stay alive until then.
    auto* poll = new QTimer(qApp);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, pressed] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<QZYVProgressDialog*>(widget);
            // Other top-level windows can be open, so the dialog is picked by type, visibility and
            // title.
            if (!progress || !progress->isVisible() || progress->windowTitle() != QLatin1String("Auto-Organize..."))
                continue;
            for (QPushButton* button : progress->findChildren<QPushButton*>()) {
                if (button->text() == QLatin1String("Cancel")) {
                    *pressed = true;
                    // The timer is stopped before the click, because the click may run further
                    // events and a second timeout would press again.
                    poll->stop();
                    poll->deleteLater();
                    button->click();
                    return;
                }
            }
        }
    });
    poll->start();
}

} // namespace

// Auto-Organize's exchange with dot when dot misbehaves: it hangs (Cancel, time limit), prints nothing,
// fails or is missing. The editor stays responsive, says what went wrong and makes no step.
class TestAutoOrganizeProcess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Answers and records are kept outside the test object, so leftovers of one row would
    // otherwise count in the next.
    void init() { QZYVInteraction::clear(); }

    void misbehavingDot_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("timeout");
        QTest::addColumn<QString>("title");       // the failure box ("": none)
        QTest::addColumn<QString>("informative"); // what it begins with
        // With exec the sleep takes over the shell's process, so ending the process the editor
        // started ends the sleep as well. No box is expected after Cancel.
        QTest::newRow("hangs, cancelled") << QByteArray("exec sleep 60") << true << 0 << "" << "";
        QTest::newRow("hangs past the time limit")
            << QByteArray("exec sleep 60") << false << 1 << "Auto-Layout Processing Failure"
            << "Graphviz's dot did not finish within 1 second(s)";
        // A successful exit code with nothing on standard output still counts as a failure, and
        // the box quotes standard error.
        QTest::newRow("prints nothing") << QByteArray("echo 'no layout today' >&2; exit 0") << false << 0
                                        << "Auto-Layout Processing Failure" << "no layout today";
        // A non-zero exit code leads to a different title from the row above.
        QTest::newRow("exits 1") << QByteArray("echo 'syntax error in line 1' >&2; exit 1") << false << 0
                                 << "Auto-Layout Output Read Failure" << "syntax error in line 1";
        // An empty script makes FakeDot install nothing; the box then comes without further
        // details.
        QTest::newRow("missing") << QByteArray() << false << 0 << "Auto-Layout Processing Failure" << "";
    }
    void misbehavingDot()
    {
        QFETCH(QByteArray, script);
        QFETCH(bool, cancel);
        QFETCH(int, timeout);
        QFETCH(QString, title);
        QFETCH(QString, informative);
        EditorFixture e;
        QVERIFY(e.ok);
        e.window()->superView()->setActiveDocument(e.doc().mainDocument());
        QList<TLObjectID> ids;
        for (int i = 0; i < 3; ++i)
            ids << e.doc().mainDocument()->addTransformer(QStringLiteral("Tester"), QStringLiteral("N%1").arg(i))->id();
        zyvtest::drainEvents();
        e.window()->superView()->currentCanvas()->selectObjects({});
        auto* settings = ui::core::SettingsManager::instance();
        if (timeout > 0)
            settings->setValue(QStringLiteral("AutoOrganizeTimeoutSeconds"), timeout);
        if (!title.isEmpty())
            QZYVInteraction::pushAnswer(title, QStringLiteral("Ok"));
        bool pressed = false;
        // Has to be armed before the trigger, because the progress dialog exists only while
        // trigger runs.
        if (cancel)
            cancelProgressWhenShown(&pressed);
        {
            // The block ends the fake's life right after the command, so the old environment is
            // back before the checks.
            FakeDot dot(script);
            QVERIFY(dot.ok);
            QAction* organize = refreshedCommand(e, QStringLiteral("ToolsAutolayout"));
            QVERIFY(organize->isEnabled());
            organize->trigger();
        }
        // Puts the default back before the checks, as a failing check returns from the function
        // and would leave the one-second limit to later rows.
        settings->setValue(QStringLiteral("AutoOrganizeTimeoutSeconds"), TLToolsAutolayoutAction::kDefaultTimeoutSeconds);
        QCOMPARE(pressed, cancel);
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        if (title.isEmpty()) {
            QCOMPARE(QZYVInteraction::records().size(), 0);
        } else {
            QCOMPARE(QZYVInteraction::records().size(), 1);
            const QZYVInteractionRecord box = QZYVInteraction::last();
            QCOMPARE(box.title, title);
            QCOMPARE(box.text, QStringLiteral("Auto-Layout has failed. Please contact Vornix Support."));
            // Every text starts with an empty string, so the row that expects no details needs a
            // comparison of its own.
            QVERIFY2(informative.isEmpty() ? box.informative.isEmpty() : box.informative.startsWith(informative),
                     qPrintable(box.informative));
        }
        // The nodes were added straight to the document, without a step, so a count of 0 means
        // that the command added none either.
        QCOMPARE(e.doc().operationStack().count(), 0);
    }

    // With the dump setting on, the command writes its graph text to a file. A workspace without a
    // path must give "untitled.dot" in the temporary folder, and no file named just ".dot" in the
    // current one.
    void neverSavedDumpGoesToTheTemporaryFolder()
    {
        EditorFixture e;
        QVERIFY(e.ok);
        QVERIFY(e.doc().pathName().isEmpty());
        e.window()->superView()->setActiveDocument(e.doc().mainDocument());
        for (int i = 0; i < 2; ++i)
            e.doc().mainDocument()->addTransformer(QStringLiteral("Tester"), QStringLiteral("N%1").arg(i));
        zyvtest::drainEvents();
        const QString dump = QDir(vxk::zyvTempDir()).filePath(QStringLiteral("untitled.dot"));
        // A dump from an earlier run would satisfy the existence check below.
        QFile::remove(dump);
        const QString stray = QDir::current().filePath(QStringLiteral(".dot"));
        // Such a file may already be there for other reasons, so the test compares before and
        // after instead of demanding its absence.
        const bool strayBefore = QFileInfo::exists(stray);
        auto* settings = ui::core::SettingsManager::instance();
        settings->setValue(QStringLiteral("TESTENV_TLDumpGraphVizOnly"), true);
        refreshedCommand(e, QStringLiteral("ToolsAutolayout"))->trigger();
        // The setting lives in a shared instance and would otherwise turn later layouts into
        // dumps.
        settings->setValue(QStringLiteral("TESTENV_TLDumpGraphVizOnly"), false);
        QVERIFY(QFileInfo::exists(dump));
        QCOMPARE(QFileInfo::exists(stray), strayBefore);
        QFile text(dump);
        QVERIFY(text.open(QIODevice::ReadOnly));
        QVERIFY(text.readAll().contains("digraph"));
        QFile::remove(dump);
        QCOMPARE(e.doc().operationStack().count(), 0);
    }
};

ZYV_TEST_MAIN(TestAutoOrganizeProcess)
#include "tst_autoorganizeprocess.moc"
