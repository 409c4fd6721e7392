/*
 * Runs the Parameter Editor as a user would: the sample workspace is copied and opened by command,
 * an object is selected on the canvas, its form is filled in and the Apply button is clicked.
 * Results are read from the undo stack, from the objects and from the workspace text or a reopened
 * file. Queued events must be handled between these steps, so the helpers drain them before they
 * return.
 */
#include "zyvtest.h"

#include "editorfixture.h"

#include "canvas/tlcanvas.h"
#include "editors/qzyvbookmarkeditorview.h"
#include "editors/qzyvcommenteditorview.h"
#include "editors/qzyvlinkeditorview.h"
#include "editors/tlbookmarkdetailsitem.h"
#include "editors/tlcommentdetailsitem.h"
#include "editors/tlfeaturelinkdetailsitem.h"
#include "editors/tlnodedetailsdlg.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvrichedit.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspacesaver.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>

namespace {

// The connections downstream of a connection: those leaving the node it enters, and on from theirs.
int downstreamConnections(const TLFeatLink* link)
{
    QSet<const TLFeatLink*> seen;
    // Connections are taken from the front and added at the back, so the search spreads outwards
    // one node at a time. For A to B, B to C and B to D, starting at the first gives 2.
    QList<const TLFeatLink*> pending{link};
    while (!pending.isEmpty()) {
        const TLFeatLink* next = pending.takeFirst();
        const TLFeatPort* entered = next->toPort();
        const auto* node = entered ? dynamic_cast<const TLNetworkNode*>(entered->topLevelObject()) : nullptr;
        // A connection with no port to enter, or one that enters something other than a network
        // node, leads no further.
        if (!node)
            continue;
        for (const TLFeatPort* out : node->outputs())
            for (const TLFeatLink* further : out->connectedFeatureLinks())
                if (!seen.contains(further) && further != link) {
                    // Marked when queued, not when taken out, so a connection reached along two
                    // paths is counted once and a loop comes to an end. The starting connection is
                    // never added, even if a loop leads back to it.
                    seen.insert(further);
                    pending.append(further);
                }
    }
    return int(seen.size());
}

// If setting up stops early, canvas and dock stay null and shown stays false; tests therefore
// check e.ok, canvas and shown before anything else.
struct ParameterEditorProgram
{
    ParameterEditorProgram()
    {
        if (!e.ok || !QFile::copy(zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw"), path()))
            return;
        // QFile::copy takes over the permissions of its source, so a copy from a read-only source
        // tree could not be written.
        QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QZYVInteraction::pushAnswer(QStringLiteral("Open"), path());
        e.command(QStringLiteral("FileOpen"))->trigger();
        view = e.window()->superView();
        view->setActiveDocument(e.doc().mainDocument());
        canvas = view->currentCanvas();
        // Build > Show Parameter Editor.
        for (QAction* action : e.window()->findChildren<QAction*>())
            if (action->text().remove(QLatin1Char('&')) == QLatin1String("Show Parameter Editor") && !shown) {
                // The menu text is compared without its '&' mnemonic. Only the first match is
                // triggered, and shown records for the tests that the action was found.
                action->trigger();
                shown = true;
            }
        zyvtest::drainEvents();
        dock = e.window()->nodeDetailsDlg();
    }
    QString path() const { return dir.filePath(QStringLiteral("sample.zqw")); }
    // Draining first delivers changes that are still pending; draining afterwards lets the dock
    // follow, so that currentItem() belongs to the new selection.
    void select(unsigned long long id)
    {
        zyvtest::drainEvents();
        canvas->selectObjects({id});
        zyvtest::drainEvents();
    }
    // The form must have a parameter of this name, since the result is used without a check.
    void set(ui::param::model::Form* form, const QString& name, const QString& value)
    {
        form->parameterByName(name)->setValue(value);
        zyvtest::drainEvents();
    }
    void apply()
    {
        QTest::mouseClick(dock->applyButton(), Qt::LeftButton);
        zyvtest::drainEvents();
    }
    // The complete workspace as text, which lets a test compare everything before an edit and
    // after its undo.
    QByteArray text() { return WorkspaceSaver::workspaceText(&e.doc()); }

    // Declared before the editor and so destroyed after it: the directory stays until the editor
    // that opened a file in it is gone.
    QTemporaryDir dir;
    EditorFixture e;
    TLSuperDocView* view = nullptr;
    TLCanvas* canvas = nullptr;
    TLNodeDetailsDlg* dock = nullptr;
    bool shown = false;
};

} // namespace

// The Parameter Editor in the whole editor, on the sample workspace: a connection set to Thick for all
// downstream connections is one "Change Link Style" step whose counts the view showed, and the style is
// there when the saved workspace is read again; an annotation's and a bookmark's edits each make one
// step that undo takes back to the very workspace text before.
class TestParameterEditorProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QZYVInteraction::clear();
        // Drops the stored value so that a test does not start from what an earlier one left under
        // this key.
        ui::core::SettingsManager::instance()->remove(QZYVLinkEditorView::kSettingTrellanLinkStyles);
    }

    void connectionStyleSavedAndReopened()
    {
        ParameterEditorProgram p;
        QVERIFY(p.e.ok && p.canvas && p.shown);
        QVERIFY(p.dock->isVisible());
        TLFeatLink* link = nullptr;
        int downstream = 0;
        for (TLFeatLink* candidate : p.e.doc().mainDocument()->featureLinks()) {
            const int count = downstreamConnections(candidate);
            // Keeps the connection with the most downstream connections; on a tie the earlier one
            // stays. With counts 0, 3, 3 the second is chosen, and link stays null if all are 0.
            if (count > downstream) {
                link = candidate;
                downstream = count;
            }
        }
        // More than one is required so that the downstream count cannot be mistaken for the 1
        // selected connection in the text below.
        QVERIFY(link && downstream > 1);
        p.select(link->id());
        auto* item = qobject_cast<TLFeatureLinkDetailsItem*>(p.dock->currentItem());
        QVERIFY(item);
        p.set(item->linkView()->form(), QZYVLinkEditorView::kLinkStyleMacro, QStringLiteral("Thick"));
        p.set(item->linkView()->form(), QStringLiteral("DIRECTION"), QStringLiteral("Downstream_Force"));
        // The selected connection is not part of the downstream number, which matches
        // downstreamConnections(). With 5 downstream the text has a 1 in its first line and a 5 in
        // its second.
        QCOMPARE(item->linkView()->affectedLinksText(),
                 QStringLiteral("1 Selected Connections<br>%1 Downstream Connections<br>").arg(downstream));
        // Taken after the form was filled in, so the single new step belongs to the click on
        // Apply.
        const int steps = p.e.doc().operationStack().count();
        p.apply();
        QCOMPARE(p.e.doc().operationStack().count(), steps + 1);
        QCOMPARE(p.e.doc().operationStack().undoText(), QStringLiteral("Change Link Style"));
        QCOMPARE(link->linkStyleName(), QStringLiteral("Thick"));
        // The reopened workspace has objects of its own, so the connection is found there by its
        // persistent id, not by the pointer.
        const TLObjProps::PersistentID pid = link->persistentID();

        QZYVInteraction::pushAnswer(QStringLiteral("Save As"), p.dir.filePath(QStringLiteral("saved.zqw")));
        p.e.command(QStringLiteral("FileSaveAs"))->trigger();
        TLSuperDoc reopened;
        WorkspaceLoader loader(&reopened, p.dir.filePath(QStringLiteral("saved.zqw")));
        QVERIFY2(loader.loadFile(true, false, -1), qPrintable(loader.errorString()));
        auto* again = dynamic_cast<TLFeatLink*>(reopened.mainDocument()->objectWithPersistentID(pid));
        QVERIFY(again);
        QCOMPARE(again->linkStyleName(), QStringLiteral("Thick"));
        QCOMPARE(again->penWidth(), link->penWidth());
    }

    void annotationAndBookmarkUndoExactly()
    {
        ParameterEditorProgram p;
        QVERIFY(p.e.ok && p.canvas && p.shown);
        TLMainDoc* main = p.e.doc().mainDocument();
        QVERIFY(!main->bookmarkNodes().isEmpty());
        TLAnnotationNode* note = nullptr;
        for (TLNode* node : main->getNodes(TLObjProps::Annotation))
            if (!note)
                note = dynamic_cast<TLAnnotationNode*>(node);
        QVERIFY(note);
        // Taken before anything is selected, so the later comparisons also show that selecting and
        // showing an object leave the text alone.
        const QByteArray before = p.text();
        QVERIFY(!before.isEmpty());

        p.select(note->id());
        auto* comment = qobject_cast<TLCommentDetailsItem*>(p.dock->currentItem());
        QVERIFY(comment);
        p.set(comment->commentView()->form(), QZYVCommentEditorView::kColourMacro, QStringLiteral("10,20,30,200"));
        // The note's text goes through the rich text editor rather than the form, yet it must land
        // in the same undo step as the colour.
        comment->commentView()->textEditor()->setHtml(QStringLiteral("A <i>new</i> note"));
        zyvtest::drainEvents();
        const int steps = p.e.doc().operationStack().count();
        p.apply();
        QCOMPARE(p.e.doc().operationStack().count(), steps + 1);
        QCOMPARE(p.e.doc().operationStack().undoText(), QStringLiteral("Edit Annotation Parameters"));
        // Without this check the comparison after the undo would also pass if Apply had changed
        // nothing.
        QVERIFY(p.text() != before);
        p.e.doc().operationStack().undoLast();
        zyvtest::drainEvents();
        QCOMPARE(p.text(), before);

        TLBookmarkNode* bookmark = main->bookmarkNodes().first();
        p.select(bookmark->id());
        auto* mark = qobject_cast<TLBookmarkDetailsItem*>(p.dock->currentItem());
        QVERIFY(mark);
        p.set(mark->bookmarkView()->form(), QZYVBookmarkEditorView::kNameMacro, QStringLiteral("Renamed"));
        p.set(mark->bookmarkView()->form(), QZYVBookmarkEditorView::kColourMacro, QStringLiteral("Green"));
        p.apply();
        // The undone annotation step gives way to the bookmark's.
        QCOMPARE(p.e.doc().operationStack().count(), steps + 1);
        // With 4 steps at the start, the annotation made a fifth that was undone, and the
        // bookmark's step is now the fifth, not a sixth.
        QCOMPARE(p.e.doc().operationStack().undoText(), QStringLiteral("Edit Bookmark Parameters"));
        QCOMPARE(bookmark->paletteColourName(), QStringLiteral("Green"));
        p.e.doc().operationStack().undoLast();
        zyvtest::drainEvents();
        // Compared with the same first text, so the annotation's undo and the bookmark's must both
        // have restored everything.
        QCOMPARE(p.text(), before);
    }
};

ZYV_TEST_MAIN(TestParameterEditorProgram)
#include "tst_parametereditorprogram.moc"
