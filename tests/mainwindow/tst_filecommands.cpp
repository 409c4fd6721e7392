#include "zyvtest.h"

#include "editorfixture.h"
#include "zyvtestfiles.h"

#include "commands/tlinserttransformeraction.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

QStringList transformerNames(TLSuperDoc& doc)
{
    QStringList names;
    for (const TLTransformerNode* node : doc.mainDocument()->transformerNodes())
        names << node->name();
    names.sort();
    return names;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The saved text without the one line that records when it was saved.
QByteArray withoutSaveDate(QByteArray bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeIf([](const QByteArray& line) { return line.startsWith("#! LAST_SAVE_DATE"); });
    return lines.join('\n');
}

int recordsMentioning(const QString& text)
{
    int count = 0;
    for (const QZYVInteractionRecord& record : QZYVInteraction::records())
        count += record.text.contains(text) || record.informative.contains(text);
    return count;
}

} // namespace

class TestFileCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void newInsertSaveCloseOpen();
    void exitWithUnsavedChangesAsks_data();
    void exitWithUnsavedChangesAsks();
    void badFilesLeaveTheWorkspaceAsItWas_data();
    void badFilesLeaveTheWorkspaceAsItWas();
};

void TestFileCommands::init()
{
    QZYVInteraction::clear();
}

void TestFileCommands::newInsertSaveCloseOpen()
{
    EditorFixture e;
    QVERIFY(e.ok);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("made from the menus.zqw"));

    e.command(QStringLiteral("FileNew"))->trigger();
    TLSuperDocView* view = e.window()->superView();
    view->setActiveDocument(e.doc().mainDocument());
    QVERIFY(view->currentCanvas());

    // Two transformers, the second one connected to the first (the selection after the insertion).
    TLInsertTransformerAction first(QStringLiteral("Sorter"), false, view, -1, 0, QPointF(100, 100), nullptr);
    TLInsertTransformerAction second(QStringLiteral("AttributeManager"), false, view, -1, 0, QPointF(400, 100),
                                     nullptr);
    zyvtest::drainEvents();
    QVERIFY(first.isEnabled());
    first.trigger();
    zyvtest::drainEvents();
    second.trigger();
    QCOMPARE(transformerNames(e.doc()), (QStringList{"AttributeManager", "Sorter"}));
    QCOMPARE(e.doc().operationStack().count(), 2);
    QCOMPARE(e.doc().mainDocument()->featureLinks().size(), 1);

    QZYVInteraction::pushAnswer(QStringLiteral("Save As"), path);
    QAction* saveAs = e.command(QStringLiteral("FileSaveAs"));
    saveAs->trigger();
    QVERIFY(QFile::exists(path));
    QVERIFY(!e.doc().operationStack().isModified());
    const QByteArray saved = fileBytes(path);

    e.command(QStringLiteral("FileClose"))->trigger();
    QVERIFY(transformerNames(e.doc()).isEmpty());

    QZYVInteraction::pushAnswer(QStringLiteral("Open"), path);
    e.command(QStringLiteral("FileOpen"))->trigger();
    QCOMPARE(e.doc().pathName(), path);
    QCOMPARE(transformerNames(e.doc()), (QStringList{"AttributeManager", "Sorter"}));
    QCOMPARE(e.doc().mainDocument()->featureLinks().size(), 1);
    QCOMPARE(fileBytes(path), saved);

    // Saved again unchanged, the file says the same.
    const QString again = dir.filePath(QStringLiteral("again.zqw"));
    QZYVInteraction::pushAnswer(QStringLiteral("Save As"), again);
    saveAs->trigger();
    QCOMPARE(withoutSaveDate(fileBytes(again)), withoutSaveDate(saved));
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
}

void TestFileCommands::exitWithUnsavedChangesAsks_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("closed");
    QTest::newRow("cancel keeps the window") << "Cancel" << false;
    QTest::newRow("discard closes it") << "No" << true;
}

void TestFileCommands::exitWithUnsavedChangesAsks()
{
    QFETCH(QString, answer);
    QFETCH(bool, closed);
    EditorFixture e;
    QVERIFY(e.ok);
    e.window()->show();
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    TLInsertTransformerAction insert(QStringLiteral("Sorter"), false, e.window()->superView(), -1, 0, QPointF(50, 50),
                                     nullptr);
    insert.onTriggered();
    QVERIFY(e.doc().operationStack().isModified());

    QZYVInteraction::pushAnswer(QStringLiteral("Save changes"), answer);
    e.command(QStringLiteral("FileExit"))->trigger();
    QCOMPARE(recordsMentioning(QStringLiteral("Save changes")), 1);
    QCOMPARE(e.window()->isVisible(), !closed);
    QCOMPARE(transformerNames(e.doc()).size(), closed ? 0 : 1);
}

void TestFileCommands::badFilesLeaveTheWorkspaceAsItWas_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("drop");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing, from the menu") << "missing" << false << "does not exist";
    QTest::newRow("missing, dropped") << "missing" << true << "does not exist";
    QTest::newRow("folder, dropped") << "folder" << true << "is a folder";
    QTest::newRow("malformed, from the menu") << "malformed" << false << "malformed.zqw";
    QTest::newRow("unreadable, from the menu") << "unreadable" << false << "cannot be read";
}

void TestFileCommands::badFilesLeaveTheWorkspaceAsItWas()
{
    QFETCH(QString, kind);
    QFETCH(bool, drop);
    QFETCH(QString, message);
    EditorFixture e;
    QVERIFY(e.ok);
    QTemporaryDir dir;
    QString path = dir.filePath(kind + QStringLiteral(".zqw"));
    if (kind == QLatin1String("folder")) {
        path = dir.filePath(QStringLiteral("a folder"));
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("malformed")) {
        QVERIFY(zyvtest::writeAll(path, "ZQW0001\n<workspace><unclosed>\n"));
    } else if (kind == QLatin1String("unreadable")) {
        QVERIFY(zyvtest::writeAll(path, "ZQW0001\n"));
        QFile::setPermissions(path, QFileDevice::WriteOwner);
        if (QFileInfo(path).isReadable())
            QSKIP("running with rights that read every file");
    }
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    TLInsertTransformerAction insert(QStringLiteral("Sorter"), false, e.window()->superView(), -1, 0, QPointF(50, 50),
                                     nullptr);
    insert.onTriggered();
    e.doc().operationStack().setModified(false); // nothing to ask about when the document is let go

    if (drop) {
        e.window()->onFilesDropped({path});
    } else {
        QZYVInteraction::pushAnswer(QStringLiteral("Open"), path);
        e.command(QStringLiteral("FileOpen"))->trigger();
    }
    QVERIFY2(recordsMentioning(message) >= 1, qPrintable(QZYVInteraction::last().text));
    QVERIFY(QZYVInteraction::last().text.contains(QFileInfo(path).fileName())
            || QZYVInteraction::last().informative.contains(QFileInfo(path).fileName()));
    QCOMPARE(transformerNames(e.doc()), QStringList{"Sorter"});
}

ZYV_TEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
