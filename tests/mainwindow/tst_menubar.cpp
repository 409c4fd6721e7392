#include "zyvtest.h"

#include "editorfixture.h"

#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvaction.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QMenu>
#include <QMenuBar>

namespace {

QString portable(QKeySequence::StandardKey key)
{
    return QKeySequence(key).toString(QKeySequence::PortableText);
}

// One line per entry, refreshed as the menu refreshes before it opens: "id | text | keys | on/off"
// (hidden entries say so), "---" for a separator, "[title]" then the indented entries of a submenu.
void dumpMenu(QMenu* menu, const QString& indent, QStringList& lines)
{
    Q_EMIT menu->aboutToShow();
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            lines << indent + QStringLiteral("---");
        } else if (QMenu* sub = action->menu()) {
            lines << indent + QLatin1Char('[') + sub->title() + QLatin1Char(']');
            dumpMenu(sub, indent + QStringLiteral("  "), lines);
        } else {
            lines << indent
                    + QStringList{action->objectName(), action->text(),
                                  action->shortcut().toString(QKeySequence::PortableText),
                                  QLatin1String(action->isEnabled() ? "on" : "off")
                                      + QLatin1String(action->isVisible() ? "" : " hidden")}
                          .join(QStringLiteral(" | "));
        }
    }
}

QStringList dumpOf(QMenu* menu)
{
    QStringList lines;
    dumpMenu(menu, QString(), lines);
    return lines;
}

} // namespace

class TestMenuBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void topLevelEntriesInOrder();
    void fileMenuOnACanvasTab();
    void fileMenuOnTheStartPage();
    void transformersSubmenu();
    void shortcutSetFollowsStateWithoutTheMenu();
};

void TestMenuBar::topLevelEntriesInOrder()
{
    EditorFixture e;
    QVERIFY(e.ok);
    QStringList titles;
    for (QAction* action : e.window()->menuBar()->actions())
        titles << (action->menu() ? action->menu()->title() : action->objectName());
    QCOMPARE(titles,
             (QStringList{"&File", "&Edit", "&View", "&Build", "&Run", "&Organize", "&Deploy", "&Utilities", "&Help",
                          "FileExit"}));
    QAction* exit = e.command(QStringLiteral("FileExit"));
    QCOMPARE(exit->text(), QStringLiteral("E&xit ZYV Trellan"));
    QCOMPARE(exit->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    QCOMPARE(exit->menuRole(), QAction::QuitRole);
    QVERIFY(e.window()->editMenu()->actions().isEmpty() || !e.window()->editMenu()->separatorsCollapsible());
}

void TestMenuBar::fileMenuOnACanvasTab()
{
    EditorFixture e;
    QVERIFY(e.ok);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    QVERIFY(!e.window()->superView()->isStartPageActive());

    // An unchanged workspace without readers: nothing to save, nothing to export.
    const QStringList clean{
        "FileNew | &New | " + portable(QKeySequence::New) + " | on",
        "FileOpen | &Open... | " + portable(QKeySequence::Open) + " | on",
        "FileClose | &Close |  | on",
        "---",
        "---",
        "FileSave | &Save | " + portable(QKeySequence::Save) + " | off",
        "FileSaveAs | Save &As... | " + portable(QKeySequence::SaveAs) + " | on",
        "---",
        "FileExportCustomFormat | Export As C&ustom Format... |  | off",
        "---",
        "---",
    };
    QCOMPARE(dumpOf(e.window()->fileMenu()).join(QLatin1Char('\n')), clean.join(QLatin1Char('\n')));

    // A change makes Save available; Export As Custom Format wants a reader.
    e.doc().mainDocument()->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("Changed"));
    e.doc().operationStack().setModified(true);
    const QStringList changed = dumpOf(e.window()->fileMenu());
    QCOMPARE(changed.at(5), "FileSave | &Save | " + portable(QKeySequence::Save) + " | on");
    QCOMPARE(changed.at(8), QStringLiteral("FileExportCustomFormat | Export As C&ustom Format... |  | off"));

    QAction* save = e.command(QStringLiteral("FileSave"));
    QCOMPARE(save->toolTip(), "Save (" + portable(QKeySequence::Save) + ")");
    QCOMPARE(save->statusTip(), QStringLiteral("Save the active workspace"));
}

void TestMenuBar::fileMenuOnTheStartPage()
{
    EditorFixture e;
    QVERIFY(e.ok);
    e.doc().operationStack().setModified(true);
    e.window()->superView()->showStartTab(true);
    QVERIFY(e.window()->superView()->isStartPageActive());
    const QStringList lines = dumpOf(e.window()->fileMenu());
    // Document commands wait for a document tab; New, Open and Close do not.
    QCOMPARE(lines.at(0).section(QStringLiteral(" | "), 3), QStringLiteral("on"));
    QCOMPARE(lines.at(1).section(QStringLiteral(" | "), 3), QStringLiteral("on"));
    QCOMPARE(lines.at(5).section(QStringLiteral(" | "), 3), QStringLiteral("off"));
    QCOMPARE(lines.at(6).section(QStringLiteral(" | "), 3), QStringLiteral("off"));
    QCOMPARE(lines.at(8).section(QStringLiteral(" | "), 3), QStringLiteral("off"));
}

void TestMenuBar::transformersSubmenu()
{
    EditorFixture e;
    QVERIFY(e.ok);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    zyvtest::drainEvents();
    // The custom-transformer entries are hidden on the main workspace's canvas; the custom-transformer
    // loop is offered only while data-processing loops are off.
    QStringList expected{
        "[Tr&ansformers]",
        "  TransformersAddTransformer | Add &Transformer... | / | on",
        "  ---",
        "  InsertTransformerInput | Insert Transformer &Input |  | off hidden",
        "  InsertTransformerOutput | Insert Transformer &Output |  | off hidden",
        "---",
    };
    if (!ui::core::SettingsManager::dataProcessingLoopsEnabled())
        expected.insert(5, "  InsertTransformerLoop | Insert Transformer &Loop... |  | off hidden");
    QCOMPARE(dumpOf(e.window()->buildMenu()).mid(0, expected.size()).join(QLatin1Char('\n')),
             expected.join(QLatin1Char('\n')));
}

void TestMenuBar::shortcutSetFollowsStateWithoutTheMenu()
{
    EditorFixture e;
    QVERIFY(e.ok);
    QStringList ids;
    for (QZYVAction* command : e.window()->shortcutActions())
        ids << command->objectName();
    ids.sort();
    // Save As has a key only where the platform gives it one.
    const bool saveAsKey = !QKeySequence(QKeySequence::SaveAs).isEmpty();
    QCOMPARE(ids.join(QLatin1Char(' ')),
             QLatin1String(saveAsKey ? "FileExit FileNew FileOpen FileSave FileSaveAs TransformersAddTransformer"
                                     : "FileExit FileNew FileOpen FileSave TransformersAddTransformer"));

    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    QAction* save = e.command(QStringLiteral("FileSave"));
    e.window()->updateActionStates();
    QVERIFY(!save->isEnabled());
    e.doc().operationStack().setModified(true);
    e.window()->updateActionStates();
    QVERIFY(save->isEnabled());
}

ZYV_TEST_MAIN(TestMenuBar)
#include "tst_menubar.moc"
