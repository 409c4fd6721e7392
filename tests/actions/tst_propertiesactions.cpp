/*
 * Drives the edit, rename, colour and word-wrap commands on a small linked canvas and checks the
 * document, the undo stack and the dialogs shown. Most commands get their target as a
 * TLObjPropsRecord, either filled in by a real object or made by hand to try combinations without
 * building them on the canvas. Dialogs are answered by scripts pushed before the trigger; a
 * script's handler runs while its dialog is open, so a test can preview colours, throw or trigger
 * again from inside. Each test builds its own canvas and with it its own undo stack, while the
 * scripts and records are shared by the process and cleared in init().
 */
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "actioncanvasfixture.h"

#include "actions/editpropertiesaction.h"
#include "actions/multicommentcoloraction.h"
#include "actions/renameobjectaction.h"
#include "actions/tlrenamecommitter.h"
#include "operations/addannotationoperation.h"
#include "actions/wordwrapcommentaction.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsitem.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlcommentnode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlobjpropsrecord.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QColorDialog>
#include <QTest>

#include <stdexcept>

namespace {

// Lets the object describe itself, as opposed to the hand-made records below. Actions and
// committers are given the record's address, so the tests keep it in a local declared before them,
// which therefore outlives them.
TLObjPropsRecord propertiesRecordOf(const TLObject* object)
{
    TLObjPropsRecord record;
    object->fillInObjectInfo(&record);
    return record;
}

// A hand-made record of an object kind, with the component the user pointed at.
TLObjPropsRecord propertiesKindRecord(TLObjProps::ObjectType type, int role, const QString& name = QStringLiteral("x"),
                            bool missing = false)
{
    TLObjPropsRecord record;
    record.setObjectType(type);
    record.setName(name);
    record.setMissing(missing);
    // The role matters as much as the type: a transformer record with NameRole gives a visible
    // entry, the same record with NoRole a hidden one.
    record.setProperty(TLObjProps::ComponentRoleProperty, role);
    return record;
}

// Answers the next colour dialog with `colours`: each but the last applied while the dialog is open (as
// the dialog's own preview would), the last one chosen.
void answerPropertiesColours(EditPropertiesAction* live, const QList<QColor>& colours, const QString& answer = "Ok")
{
    QZYVScriptedAnswer scripted;
    scripted.match = QStringLiteral("Choose Comment Background Color");
    scripted.answer = answer;
    // Both values are captured by copy because the handler runs later, inside the action's
    // trigger, when this function has long returned. The action behind the pointer has to be alive
    // at that time.
    scripted.handler = [live, colours](QDialog& dialog) {
        // Stops before the last colour. With green, blue and red, i takes the values 0 and 1, and
        // red is left for the picker; with a single colour the condition fails at once and nothing
        // is previewed. The list must not be empty, since last() is called below.
        for (qsizetype i = 0; i + 1 < colours.size(); ++i)
            if (live)
                live->onApplyColor(colours.at(i));
        // The picker gets the last colour whatever the answer is, so a cancelled dialog has a
        // different colour to throw away and the test of cancelling means something.
        if (auto* picker = qobject_cast<QColorDialog*>(&dialog))
            picker->setCurrentColor(colours.last());
        return QString();
    };
    QZYVInteraction::pushAnswer(scripted);
}

} // namespace

// The rename, properties, annotation colour and word-wrap commands of the canvas's context menus and
// edit requests.
class TestPropertiesActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { zyvtest::loadCatalogue(); }
    void init() { QZYVInteraction::clear(); }
    // Runs after each data row and turns a dialog that nobody expected into a failure, even if the
    // test's own checks did not look at the dialogs.
    void cleanup() { QVERIFY2(QZYVInteraction::unexpected().isEmpty(), "a dialog no script answered"); }

    // What each object kind offers: texts, visibility, icon and the Enter shortcut.
    void propertiesEntry_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("missing");
        // The kind of port, where -1 means that the property is not set on the record at all. 0 is
        // a real value, used by the input port row.
        QTest::addColumn<int>("io");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enter");
        const int name = TLObjProps::NameRole, props = TLObjProps::PropertiesRole;
        QTest::newRow("transformer") << int(TLObjProps::Transformer) << name << "T" << false << -1 << true
                                     << "&Properties..." << false;
        // Being missing changes the text only; the entry stays visible, so the user can still look
        // at the raw properties.
        QTest::newRow("missing transformer") << int(TLObjProps::Transformer) << name << "T" << true << -1 << true
                                             << "Error and Raw &Properties" << false;
        // The Enter shortcut goes with PropertiesRole. The rows with that role expect it, even the
        // hidden one, and those with NameRole or NoRole do not.
        QTest::newRow("properties component") << int(TLObjProps::RecordNode) << props << "roads" << false << -1
                                              << true << "&Properties..." << true;
        QTest::newRow("attribute") << int(TLObjProps::OutputAttribute) << props << "name" << false << -1 << true
                                   << "&Edit Attribute..." << true;
        QTest::newRow("attribute value") << int(TLObjProps::InputAttribute) << props << "name" << false << -1
                                         << true << "&Edit Value..." << true;
        // Differs from the "attribute" row in its name only. The list braces hide the entry, but
        // text and shortcut stay those of an ordinary attribute.
        QTest::newRow("list attribute") << int(TLObjProps::OutputAttribute) << props << "names{}.a" << false << -1
                                        << false << "&Edit Attribute..." << true;
        QTest::newRow("output port") << int(TLObjProps::SubDocumentIONode) << name << "Out" << false << 1 << true
                                     << "&Properties..." << false;
        QTest::newRow("loop port") << int(TLObjProps::SubDocumentIONode) << name << "Back" << false << 2 << true
                                   << "Set Input to &Loop to..." << false;
        QTest::newRow("input port outside a custom transformer")
            << int(TLObjProps::SubDocumentIONode) << name << "In" << false << 0 << false << "&Properties..." << false;
        QTest::newRow("annotation") << int(TLObjProps::Annotation) << name << "note" << false << -1 << true
                                    << "Set Background Color..." << false;
        QTest::newRow("connection") << int(TLObjProps::FeatureLink) << name << "" << false << -1 << false
                                    << "&Properties..." << false;
        QTest::newRow("no component") << int(TLObjProps::Transformer) << int(TLObjProps::NoRole) << "T" << false
                                      << -1 << false << "&Properties..." << false;
    }
    void propertiesEntry()
    {
        QFETCH(int, type);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(bool, missing);
        QFETCH(int, io);
        QFETCH(bool, visible);
        QFETCH(QString, text);
        QFETCH(bool, enter);
        LinkedActionCanvas f;
        TLObjPropsRecord record = propertiesKindRecord(TLObjProps::ObjectType(type), role, name, missing);
        if (io >= 0)
            record.setProperty(TLObjProps::SubDocumentIOTypeProperty, io);
        // Nothing is triggered or refreshed between this line and the checks, so text, shortcut,
        // icon and visibility must all be settled by the constructor.
        EditPropertiesAction action(f.canvas.get(), &record, nullptr);
        QCOMPARE(action.objectName(), QStringLiteral("EditProperties"));
        QCOMPARE(action.isVisible(), visible);
        QCOMPARE(action.text(), text);
        // Compared as a yes or no, so a row with false demands merely that the shortcut is not
        // Enter, not that there is none.
        QCOMPARE(action.shortcut() == QKeySequence(QStringLiteral("Enter")), enter);
        QCOMPARE(action.isEnabled(), visible); // a hidden action cannot be triggered
        QVERIFY(!action.icon().isNull());
    }

    // F2's entry: "&Rename", "&Edit" for an annotation's text, none for a port.
    void renameEntry_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("text");
        QTest::newRow("transformer") << "transformer" << true << "&Rename";
        QTest::newRow("annotation") << "annotation" << true << "&Edit";
        QTest::newRow("port") << "port" << false << "&Rename";
    }
    void renameEntry()
    {
        QFETCH(QString, object);
        QFETCH(bool, visible);
        QFETCH(QString, text);
        LinkedActionCanvas f;
        TLObjectID id = f.a->id();
        if (object == QLatin1String("annotation"))
            id = f.doc.mainDocument()->addComment(QStringLiteral("note"), QPointF(0, 300))->id();
        else if (object == QLatin1String("port"))
            id = f.a->outputs().first()->id();
        // Lets pending events run first, so that a note added just above has its graphics item
        // when the scene is asked for it.
        zyvtest::drainEvents();
        TLGraphicsItem* item = f.canvas->sceneController()->graphicsItemForID(id);
        // The rename action takes the graphics item itself instead of a record, so the test has to
        // end here if there is none.
        QVERIFY(item);
        RenameObjectAction action(item, nullptr);
        QCOMPARE(action.objectName(), QStringLiteral("RenameNodeAction"));
        QCOMPARE(action.shortcut(), QKeySequence(Qt::Key_F2));
        QCOMPARE(action.isVisible(), visible);
        QCOMPARE(action.text(), text);
    }

    // A committed rename is one step named after the object's kind; committed while the object's insert
    // step is still open, it joins that step, and one undo takes both back.
    void renameCommits()
    {
        LinkedActionCanvas f;
        TLObjPropsRecord record = propertiesRecordOf(f.a);
        TLRenameCommitter committer(f.canvas.get(), &record, false, nullptr);
        committer.commitTextChange(QStringLiteral("Renamed"));
        QCOMPARE(f.a->name(), QStringLiteral("Renamed"));
        QCOMPARE(f.doc.operationStack().count(), 1);
        QCOMPARE(f.doc.operationStack().undoText(), QStringLiteral("Rename Transformer"));

        TLDoc* doc = f.doc.mainDocument();
        auto* insert = new AddAnnotationOperation(doc, false, 0, QPointF(0, 400));
        insert->setDescription(QStringLiteral("Insert Annotation"));
        insert->execute(false);
        const QList<TLNode*> notes = doc->getNodes(TLObjProps::Annotation);
        QCOMPARE(notes.size(), 1);
        TLObjPropsRecord note = propertiesRecordOf(notes.first());
        TLRenameCommitter noteCommitter(f.canvas.get(), &note, false, nullptr);
        // The stack holds the transformer's rename at index 0 and the insert at index 1, hence
        // operation(1). With any other count the index is not touched and nullptr is passed; the
        // checks on count and undo text below then fail. The cast is needed because operation()
        // gives a const pointer while the committer wants to extend the step.
        noteCommitter.setExistingOperation(f.doc.operationStack().count() == 2
                                               ? const_cast<TLSuperDocOperation*>(f.doc.operationStack().operation(1))
                                               : nullptr);
        noteCommitter.commitTextChange(QStringLiteral("Hello"));
        QCOMPARE(notes.first()->name(), QStringLiteral("Hello"));
        // Still two steps, and the last one keeps the insert's text: the new name went into the
        // open step instead of forming a third.
        QCOMPARE(f.doc.operationStack().count(), 2);
        QCOMPARE(f.doc.operationStack().undoText(), QStringLiteral("Insert Annotation"));
        f.doc.operationStack().undoLast();
        // Asks the document again instead of using the pointer in notes, which may not be valid
        // once the insert is undone. The transformer's rename is a step of its own and has to
        // survive this undo.
        QVERIFY(doc->getNodes(TLObjProps::Annotation).isEmpty());
        QCOMPARE(f.a->name(), QStringLiteral("Renamed"));
    }

    // The background colour: the note's own colour again adds nothing; a new one is one step; colours
    // applied while the dialog is open change that one step; cancelled, nothing.
    void annotationColour_data()
    {
        QTest::addColumn<QList<QColor>>("colours");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QColor>("result");
        const QColor own = TLCommentNode::defaultColor();
        QTest::newRow("same colour") << QList<QColor>{own} << "Ok" << 0 << own;
        QTest::newRow("new colour") << QList<QColor>{QColor(Qt::red)} << "Ok" << 1 << QColor(Qt::red);
        QTest::newRow("previewed then chosen") << QList<QColor>{QColor(Qt::green), QColor(Qt::blue), QColor(Qt::red)}
                                               << "Ok" << 1 << QColor(Qt::red);
        QTest::newRow("cancelled") << QList<QColor>{QColor(Qt::red)} << "Cancel" << 0 << own;
    }
    void annotationColour()
    {
        QFETCH(QList<QColor>, colours);
        QFETCH(QString, answer);
        QFETCH(int, steps);
        QFETCH(QColor, result);
        LinkedActionCanvas f;
        TLCommentNode* note = f.doc.mainDocument()->addComment(QStringLiteral("note"), QPointF(0, 300));
        // Emptied after the note is made, so that the counts below cover the colour change alone.
        f.doc.operationStack().reset();
        const TLObjPropsRecord record = propertiesRecordOf(note);
        EditPropertiesAction action(f.canvas.get(), &record, nullptr);
        answerPropertiesColours(&action, colours, answer);
        action.onTriggered();
        QCOMPARE(f.doc.operationStack().count(), steps);
        // Compares the packed rgba() values because QColor's own equality also looks at the colour
        // spec, which could differ for the same visible colour.
        QCOMPARE(note->colourValue().toQColor().rgba(), result.rgba());
        if (steps) {
            QCOMPARE(f.doc.operationStack().undoText(), QStringLiteral("Change Annotation Background Color"));
            f.doc.operationStack().undoLast();
            // A single undo leads back to the default even in the row with two previews. Had green
            // or blue become a step or replaced the remembered old colour, this would end at one
            // of them.
            QCOMPARE(note->colourValue().toQColor().rgba(), TLCommentNode::defaultColor().rgba());
        }
    }

    // Three annotations, two of which already have the colour: one step with one change; the same
    // colour again adds nothing.
    void severalAnnotations()
    {
        LinkedActionCanvas f;
        TLDoc* doc = f.doc.mainDocument();
        QList<TLCommentNode*> notes;
        for (int i = 0; i < 3; ++i)
            notes.append(doc->addComment(QStringLiteral("note %1").arg(i), QPointF(0, 300 + 100 * i)));
        // Notes 0 and 2 are red beforehand and red is chosen later, which leaves note 1 as the
        // only one to change.
        notes[0]->setColour(ui::core::Colour<int>(255, 0, 0), true);
        notes[2]->setColour(ui::core::Colour<int>(255, 0, 0), true);
        f.doc.operationStack().reset();
        QList<TLObjPropsRecord> records;
        for (TLCommentNode* note : notes)
            records.append(propertiesRecordOf(note));
        records.append(propertiesRecordOf(f.a)); // not an annotation: left out
        // The addresses are taken in a second pass, when records is complete. append() may move
        // the elements of a QList, so pointers collected while it was still growing could dangle.
        QList<const TLObjProps*> objects;
        for (const TLObjPropsRecord& r : records)
            objects.append(&r);
        MultiCommentColorAction action(f.canvas.get(), objects, nullptr);
        QVERIFY(action.isVisible());
        QCOMPARE(action.colours().keys(), (QList<unsigned long long>{notes[0]->id(), notes[1]->id(), notes[2]->id()}));
        // No live action is passed, because the helper previews through EditPropertiesAction and
        // this is another class. With one colour there is no preview anyway.
        answerPropertiesColours(nullptr, {QColor(Qt::red)});
        action.onTriggered();
        // The dialog opened on the colour of the note with the smallest identifier.
        QCOMPARE(QZYVInteraction::records().size(), 1);
        QCOMPARE(f.doc.operationStack().count(), 1);
        QCOMPARE(f.doc.operationStack().undoText(), QStringLiteral("Change Comment Background Color"));
        const auto* step = dynamic_cast<const TLSuperDocCompoundOperation*>(f.doc.operationStack().operation(0));
        QVERIFY(step);
        // Three notes were handed over, yet the compound step contains one operation: the two that
        // were red already are not recorded as changes.
        QCOMPARE(step->operationCount(), 1);
        QCOMPARE(notes[1]->colourValue().toQColor(), QColor(Qt::red));
        // Called directly, without a dialog. By now all three notes are red, so there is nothing
        // to put into a step, and an empty one must not appear on the stack.
        action.onApplyColor(QColor(Qt::red));
        QCOMPARE(f.doc.operationStack().count(), 1);

        const TLObjPropsRecord transformer = propertiesRecordOf(f.a);
        QVERIFY(!MultiCommentColorAction(f.canvas.get(), {&transformer}, nullptr).isVisible());
    }

    // Word wrap switched off and undone: the note wraps again at the size it had.
    void wordWrapOffAndUndo()
    {
        LinkedActionCanvas f;
        TLAnnotationNode* note = f.doc.mainDocument()->addAnnotation(QStringLiteral("a long note"));
        note->setWordWrap(true);
        note->setSize(QSizeF(120, 60));
        // Word wrap and size were set directly as the starting state. Clearing the stack makes the
        // switch below the only step that can be undone.
        f.doc.operationStack().reset();
        const TLObjPropsRecord record = propertiesRecordOf(note);
        WordWrapCommentAction action(f.canvas.get(), &record, nullptr);
        QVERIFY(action.isCheckable());
        QVERIFY(action.isChecked());
        QCOMPARE(action.text(), QStringLiteral("Word Wrap"));
        // QAction::setChecked() emits toggled() but not triggered(), so the command has to act on
        // the change of its checked state.
        action.setChecked(false);
        QCOMPARE(f.doc.operationStack().undoText(), QStringLiteral("Disable Word Wrap in Annotation"));
        QVERIFY(!note->isWordWrap());
        f.doc.operationStack().undoLast();
        QVERIFY(note->isWordWrap());
        // Checked apart from the flag: restoring word wrap without the size would leave the note
        // wrapping at another width.
        QCOMPARE(note->storedSize(), QSizeF(120, 60));

        const TLObjPropsRecord transformer = propertiesRecordOf(f.a);
        QVERIFY(!WordWrapCommentAction(f.canvas.get(), &transformer, nullptr).isVisible());
    }

    // A dialog that throws leaves no mark behind: the next trigger opens the dialog again. While one
    // trigger is handled, a second one opens nothing.
    void oneDialogAtATime()
    {
        LinkedActionCanvas f;
        TLBookmarkNode* bookmark = f.doc.mainDocument()->addBookmark(QStringLiteral("Area"), QRectF(-50, 50, 600, 200));
        const TLObjPropsRecord record = propertiesRecordOf(bookmark);
        EditPropertiesAction action(f.canvas.get(), &record, nullptr);
        QVERIFY(action.isVisible());

        QZYVScriptedAnswer throwing;
        throwing.match = QStringLiteral("Edit Bookmark Parameters");
        throwing.answer = QStringLiteral("Cancel");
        throwing.handler = [](QDialog&) -> QString { throw std::runtime_error("dialog failed"); };
        QZYVInteraction::pushAnswer(throwing);
        // The exception passes from the handler through onTriggered() up to here, and the mark has
        // to be cleared on the way. It is queried through a static method and so is not tied to
        // one action: left set, it would keep later edit actions from opening their dialogs too.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, action.onTriggered());
        QVERIFY(!EditPropertiesAction::isHandlingTrigger());

        // A baseline instead of an assumed 0, since the dialog that threw may or may not have left
        // a record.
        const qsizetype before = QZYVInteraction::records().size();
        // No list has this size, so the comparison with before also fails if the handler never
        // ran.
        qsizetype nested = -1;
        QZYVScriptedAnswer reentrant;
        reentrant.match = QStringLiteral("Edit Bookmark Parameters");
        reentrant.answer = QStringLiteral("Cancel");
        // Capturing by reference works here because the handler runs inside action.onTriggered()
        // below, while the locals are still alive.
        reentrant.handler = [&](QDialog&) {
            // A second trigger behind the open dialog (a double-click) opens no second one.
            EditPropertiesAction second(f.canvas.get(), &record, nullptr);
            second.onTriggered();
            nested = QZYVInteraction::records().size();
            return QString();
        };
        QZYVInteraction::pushAnswer(reentrant);
        action.onTriggered();
        QCOMPARE(nested, before); // the handler ran: the dialog opened, and the second trigger showed nothing
        // A dialog is recorded only after its handler has returned. That is why the count inside
        // the handler still equals before and is one higher here.
        QCOMPARE(QZYVInteraction::records().size(), before + 1);
        QVERIFY(!EditPropertiesAction::isHandlingTrigger());
    }

    // Any other object opens through its own edit entry: a transformer's parameters dialog.
    void transformerOpensItsParameters()
    {
        LinkedActionCanvas f;
        const TLObjPropsRecord record = propertiesRecordOf(f.b);
        EditPropertiesAction action(f.canvas.get(), &record, nullptr);
        QZYVInteraction::pushAnswer(QStringLiteral("Parameters"), QStringLiteral("Cancel"));
        action.onTriggered();
        // A single record shows that the parameters dialog opens directly, with no properties
        // dialog in front of it. The name in its title then proves that it belongs to the object
        // of the record and not to another node of the canvas.
        QCOMPARE(QZYVInteraction::records().size(), 1);
        QVERIFY(QZYVInteraction::records().first().title.contains(QLatin1String("'B'")));
    }
};

ZYV_TEST_MAIN(TestPropertiesActions)
#include "tst_propertiesactions.moc"
