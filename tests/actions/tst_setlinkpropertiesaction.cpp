#include "actioncanvasfixture.h"
#include "zyvtest.h"

#include "actions/setlinkpropertiesaction.h"
#include "canvas/tlcanvas.h"
#include "canvas/tldoccanvasnotifier.h"
#include "editors/qzyvlinkeditorview.h"
#include "editors/qzyvlinkviewdialog.h"
#include "log/qzyvlogmanager.h"
#include "operations/linkaddvertexoperation.h"
#include "operations/linksetstyleoperation.h"
#include "operations/objectdeleteoperation.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QKeyEvent>

#include <functional>
#include <memory>

using ui::core::Colour;
using ui::core::LinkStyle;

namespace {

// A → B → C → D on a shown canvas: three feature connections in a row.
struct LinkChainCanvas
{
    LinkChainCanvas()
    {
        TLMainDoc* main = doc.mainDocument();
        for (int i = 0; i < 4; ++i)
            nodes.append(main->addTransformer(QStringLiteral("Sorter"), QString(QChar(u'A' + i)), QPointF(300 * i, 0)));
        for (int i = 0; i < 3; ++i)
            links.append(main->addFeatureLink(nodes[i]->outputs().first()->id(), nodes[i + 1]->inputs().first()->id()));
        canvas = std::make_unique<TLCanvas>(main);
        canvas->resize(900, 400);
        canvas->show();
        zyvtest::drainEvents();
    }
    ~LinkChainCanvas() { canvas.reset(); }
    TLSuperDocOperationStack& stack() { return doc.operationStack(); }
    unsigned long long id(int link) const { return links.at(link)->id(); }

    ActionCanvasNotifierDelegate delegate;
    TLSuperDoc doc{&delegate};
    QList<TLTransformerNode*> nodes;
    QList<TLFeatLink*> links;
    std::unique_ptr<TLCanvas> canvas;
};

QZYVLinkEditorView* dialogView(QDialog& dialog)
{
    auto* links = qobject_cast<QZYVLinkViewDialog*>(&dialog);
    return links ? qobject_cast<QZYVLinkEditorView*>(links->view()) : nullptr;
}

// A user's edit in the dialog: the field takes the value and the view reports it.
void edit(QDialog& dialog, const QString& name, const QString& value)
{
    dialogView(dialog)->form()->parameterByName(name)->setValue(value);
}

// Answers the style dialog with `answer` after running `work` inside it.
void scriptStyleDialog(const QString& answer, std::function<void(QDialog&)> work)
{
    QZYVScriptedAnswer scripted;
    scripted.match = QStringLiteral("Edit Connection Properties");
    scripted.answer = answer;
    scripted.handler = [work](QDialog& dialog) -> QString {
        work(dialog);
        return QString();
    };
    QZYVInteraction::pushAnswer(scripted);
}

void customColour(QDialog& dialog, const QString& colour)
{
    edit(dialog, QStringLiteral("LINK_STYLE"), QStringLiteral("CUSTOM"));
    edit(dialog, QStringLiteral("COLOUR"), colour);
}

int loggedLines(const QSignalSpy& spy, const QString& part)
{
    QZYVLogManager::instance()->flush();
    int count = 0;
    for (const QList<QVariant>& args : spy)
        count += args.at(0).value<QZYVLogMessage>().text.contains(part) ? 1 : 0;
    return count;
}

} // namespace

class TestSetLinkPropertiesAction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QZYVInteraction::clear();
        ui::core::SettingsManager::instance()->remove(QZYVLinkEditorView::kSettingTrellanLinkStyles);
    }

    void construction()
    {
        LinkChainCanvas f;
        SetLinkPropertiesAction action(f.canvas.get(), {f.id(0)}, nullptr);
        QCOMPARE(action.objectName(), QStringLiteral("setLinkProperties"));
        QCOMPARE(action.text(), QStringLiteral("Properties..."));
        QCOMPARE(action.shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)}));
        QCOMPARE(action.shortcutContext(), Qt::WidgetWithChildrenShortcut);
        QVERIFY(action.isVisible() && action.isEnabled());
        QVERIFY(!action.fromSelection());
        QVERIFY(SetLinkPropertiesAction(f.canvas.get(), nullptr).fromSelection());
        action.setReadOnly(true);
        QVERIFY(!action.isVisible());
    }

    // Three edits in the dialog and OK: one undo step, the last style on the canvas; undo gives the
    // connection back its own look. The dialog's OK is available throughout (the colour field takes
    // whole numbers).
    void threeChangesOneStep()
    {
        LinkChainCanvas f;
        const LinkStyle before = f.links[0]->linkStyle();
        SetLinkPropertiesAction action(f.canvas.get(), {f.id(0)}, nullptr);
        const int steps = f.stack().count();
        QList<QColor> seen;
        scriptStyleDialog(QStringLiteral("Ok"), [&](QDialog& dialog) {
            for (const QString& colour : {QStringLiteral("255,0,0,255"), QStringLiteral("0,255,0,255"),
                                          QStringLiteral("0,0,255,255")}) {
                customColour(dialog, colour);
                seen.append(f.links[0]->colour()); // shown at once
            }
            edit(dialog, QStringLiteral("PEN_WIDTH"), QStringLiteral("Thick"));
        });
        action.onTriggered();
        QCOMPARE(QZYVInteraction::last().answer, QStringLiteral("Ok"));
        QCOMPARE(seen, (QList<QColor>{QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)}));
        QCOMPARE(f.stack().count(), steps + 1);
        QCOMPARE(f.stack().undoText(), QStringLiteral("Change Link Style"));
        QCOMPARE(f.links[0]->colour(), QColor(0, 0, 255));
        QCOMPARE(f.links[0]->penWidth(), 8);
        QVERIFY(!action.view() && !action.preview()); // idle again
        f.stack().undoLast();
        QCOMPARE(f.links[0]->linkStyle(), before);
    }

    // Cancel takes the preview back: the connection keeps its style, the history its length.
    void cancelRestores()
    {
        LinkChainCanvas f;
        const LinkStyle before = f.links[1]->linkStyle();
        SetLinkPropertiesAction action(f.canvas.get(), {f.id(1)}, nullptr);
        scriptStyleDialog(QStringLiteral("Cancel"), [&](QDialog& dialog) {
            customColour(dialog, QStringLiteral("255,0,0,255"));
            edit(dialog, QStringLiteral("DIRECTION"), QStringLiteral("AllConnected_Force"));
            QCOMPARE(f.links[2]->colour(), QColor(255, 0, 0));
            QCOMPARE(dialogView(dialog)->affectedLinksText(),
                     QStringLiteral("1 Selected Connections<br>1 Upstream Connections<br>1 Downstream Connections"));
        });
        action.onTriggered();
        QCOMPARE(f.stack().index(), 0);
        for (const TLFeatLink* link : f.links)
            QCOMPARE(link->linkStyle(), before);
    }

    // A step the stack takes while the dialog is open (the Parameter Editor commits) is never undone in
    // the preview's place: Cancel leaves both and says why in the log.
    void stepPushedBetweenIsKept()
    {
        LinkChainCanvas f;
        SetLinkPropertiesAction action(f.canvas.get(), {f.id(0)}, nullptr);
        QSignalSpy logged(QZYVLogManager::instance(), &QZYVLogManager::messageLogged);
        scriptStyleDialog(QStringLiteral("Cancel"), [&](QDialog& dialog) {
            customColour(dialog, QStringLiteral("255,0,0,255"));
            auto* vertex = new LinkAddVertexOperation(f.doc.mainDocument(), f.id(2), 0, QPointF(700, 40));
            vertex->setDescription(QStringLiteral("Elsewhere"));
            vertex->execute(false);
        });
        action.onTriggered();
        QCOMPARE(f.stack().count(), 2);
        QCOMPARE(f.stack().index(), 2);
        QCOMPARE(f.stack().undoText(), QStringLiteral("Elsewhere"));
        QCOMPARE(f.links[2]->points().size(), 1);
        QCOMPARE(f.links[0]->colour(), QColor(255, 0, 0));
        QCOMPARE(loggedLines(logged, QStringLiteral("Elsewhere")), 1);
    }

    // A change made after another step came in is applied as a new step, never by re-applying the
    // preview under that step.
    void changeAfterAnotherStepIsANewStep()
    {
        LinkChainCanvas f;
        SetLinkPropertiesAction action(f.canvas.get(), {f.id(0)}, nullptr);
        scriptStyleDialog(QStringLiteral("Ok"), [&](QDialog& dialog) {
            customColour(dialog, QStringLiteral("255,0,0,255"));
            auto* vertex = new LinkAddVertexOperation(f.doc.mainDocument(), f.id(2), 0, QPointF(700, 40));
            vertex->setDescription(QStringLiteral("Elsewhere"));
            vertex->execute(false);
            customColour(dialog, QStringLiteral("0,0,255,255"));
        });
        action.onTriggered();
        QCOMPARE(f.stack().lastDescriptions(3),
                 (QStringList{QStringLiteral("Change Link Style"), QStringLiteral("Elsewhere"),
                              QStringLiteral("Change Link Style")}));
        QCOMPARE(f.links[0]->colour(), QColor(0, 0, 255));
        f.stack().undoLast();
        QCOMPARE(f.links[0]->colour(), QColor(255, 0, 0));
    }

    // The details item's objects change while a preview is shown: the preview leaves the old connection
    // and is applied to the new ones, still one step.
    void setObjectIdsMovesThePreview()
    {
        LinkChainCanvas f;
        const QColor original = f.links[0]->colour();
        SetLinkPropertiesAction action(f.canvas.get(), {f.id(0)}, nullptr);
        scriptStyleDialog(QStringLiteral("Ok"), [&](QDialog& dialog) {
            customColour(dialog, QStringLiteral("255,0,0,255"));
            QCOMPARE(f.links[0]->colour(), QColor(255, 0, 0));
            action.setObjectIds({f.id(0)}); // the same ids: nothing happens
            QCOMPARE(f.stack().count(), 1);
            action.setObjectIds({f.id(1), f.id(2)});
            QCOMPARE(f.links[0]->colour(), original);
            QCOMPARE(f.links[1]->colour(), QColor(255, 0, 0));
            QCOMPARE(f.links[2]->colour(), QColor(255, 0, 0));
            QVERIFY(dialogView(dialog)->affectedLinksText().startsWith(QStringLiteral("2 Selected Connections")));
        });
        action.onTriggered();
        QCOMPARE(f.stack().index(), 1);
        QCOMPARE(f.stack().undoText(), QStringLiteral("Change Link Style"));
        f.stack().undoLast();
        for (const TLFeatLink* link : f.links)
            QCOMPARE(link->colour(), original);
    }

    // A first change that changes nothing (the connection already has that style) leaves no step, and
    // the stack drops it: the next change builds a fresh preview. OK without a change leaves no step.
    void previewThatChangedNothing()
    {
        LinkChainCanvas f;
        const LinkStyle thick = ui::core::SettingsManager::builtInLinkStyles().at(1);
        f.links[0]->setLinkStyle(thick);
        SetLinkPropertiesAction action(f.canvas.get(), {f.id(0)}, nullptr);
        scriptStyleDialog(QStringLiteral("Ok"), [&](QDialog& dialog) {
            edit(dialog, QStringLiteral("PEN_WIDTH"), QStringLiteral("ExtraThick")); // still "Thick" chosen
            QCOMPARE(f.stack().count(), 0);
            QVERIFY(!action.preview());
            QCOMPARE(dialogView(dialog)->affectedLinksText(), QStringLiteral("1 Selected Connections<br><br>"));
            customColour(dialog, QStringLiteral("1,2,3,255"));
            QCOMPARE(f.stack().count(), 1);
            QVERIFY(action.preview());
        });
        action.onTriggered();
        QCOMPARE(f.stack().count(), 1);
        QCOMPARE(f.links[0]->colour(), QColor(1, 2, 3));

        scriptStyleDialog(QStringLiteral("Ok"), [](QDialog&) {});
        action.onTriggered();
        QCOMPARE(f.stack().count(), 1);
        // A connection that was never styled, OK without a change: still no step.
        SetLinkPropertiesAction plain(f.canvas.get(), {f.id(1)}, nullptr);
        scriptStyleDialog(QStringLiteral("Ok"), [](QDialog&) {});
        plain.onTriggered();
        QCOMPARE(QZYVInteraction::last().answer, QStringLiteral("Ok"));
        QCOMPARE(f.stack().count(), 1);
        QVERIFY(!f.links[1]->colour().isValid());
    }

    // An invalid style is never applied; the counts stay as they were.
    void invalidStyleAppliesNothing()
    {
        LinkChainCanvas f;
        const LinkStyle before = f.links[0]->linkStyle();
        SetLinkPropertiesAction action(f.canvas.get(), {f.id(0)}, nullptr);
        scriptStyleDialog(QStringLiteral("Cancel"), [&](QDialog& dialog) {
            customColour(dialog, QStringLiteral("300,0,0,255"));
            edit(dialog, QStringLiteral("DIRECTION"), QStringLiteral("Downstream_Force"));
            QCOMPARE(dialogView(dialog)->affectedLinksText(), QStringLiteral("1 Selected Connections<br><br>"));
        });
        action.onTriggered();
        QCOMPARE(f.stack().count(), 0);
        QCOMPARE(f.links[0]->linkStyle(), before);
    }

    // The canvas's Enter/Return: the dialog for the selected feature connections only; with none
    // selected nothing opens.
    void canvasFormTakesTheSelectedConnections()
    {
        LinkChainCanvas f;
        f.canvas->selectObjects({f.id(0), f.nodes[3]->id(), f.id(2)});
        zyvtest::drainEvents();
        QString message;
        scriptStyleDialog(QStringLiteral("Cancel"),
                          [&](QDialog& dialog) { message = dialogView(dialog)->affectedLinksText(); });
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(f.canvas.get(), &enter);
        QVERIFY(enter.isAccepted());
        QCOMPARE(QZYVInteraction::records().size(), 1);
        QCOMPARE(message, QStringLiteral("2 Selected Connections<br><br>"));

        QZYVInteraction::clear();
        f.canvas->selectObjects({f.nodes[1]->id()});
        zyvtest::drainEvents();
        SetLinkPropertiesAction fromSelection(f.canvas.get(), nullptr);
        fromSelection.onTriggered();
        QVERIFY(QZYVInteraction::records().isEmpty());
    }

    // On a read-only canvas the dialog shows the style and applies nothing.
    void readOnlyCanvasChangesNothing()
    {
        LinkChainCanvas f;
        f.canvas->toggleReadOnly();
        QVERIFY(f.canvas->isReadOnly());
        const LinkStyle before = f.links[0]->linkStyle();
        SetLinkPropertiesAction action(f.canvas.get(), {f.id(0)}, nullptr);
        QVERIFY(action.isEnabled());
        bool readOnly = false;
        scriptStyleDialog(QStringLiteral("accept"), [&](QDialog& dialog) {
            readOnly = dialogView(dialog)->isReadOnly();
            customColour(dialog, QStringLiteral("255,0,0,255"));
        });
        action.onTriggered();
        QVERIFY(readOnly);
        QCOMPARE(f.stack().count(), 0);
        QCOMPARE(f.links[0]->linkStyle(), before);
    }

    // A connection deleted while the dialog is open leaves the set: the next change reaches only the
    // others, without touching the deleted one or failing.
    void connectionDeletedWhileOpen()
    {
        LinkChainCanvas f;
        SetLinkPropertiesAction action(f.canvas.get(), {f.id(0), f.id(1)}, nullptr);
        const unsigned long long gone = f.id(1);
        scriptStyleDialog(QStringLiteral("Ok"), [&](QDialog& dialog) {
            customColour(dialog, QStringLiteral("255,0,0,255"));
            auto* removal = new ObjectDeleteOperation(f.doc.mainDocument(), QList<unsigned long long>{gone}, false);
            removal->setDescription(QStringLiteral("Delete Connection"));
            removal->execute(false);
            customColour(dialog, QStringLiteral("0,0,255,255"));
            QVERIFY(dialogView(dialog)->affectedLinksText().startsWith(QStringLiteral("1 Selected Connections")));
        });
        action.onTriggered();
        QVERIFY(!f.doc.mainDocument()->linkWithID(gone));
        QCOMPARE(f.links[0]->colour(), QColor(0, 0, 255));
        QCOMPARE(f.stack().undoText(), QStringLiteral("Change Link Style"));
    }

    // Reset takes the preview back and shows the plain count; a later change starts a new preview.
    void resetTakesThePreviewBack()
    {
        LinkChainCanvas f;
        const QColor original = f.links[0]->colour();
        SetLinkPropertiesAction action(f.canvas.get(), {f.id(0)}, nullptr);
        scriptStyleDialog(QStringLiteral("Ok"), [&](QDialog& dialog) {
            edit(dialog, QStringLiteral("DIRECTION"), QStringLiteral("Downstream_Force"));
            customColour(dialog, QStringLiteral("255,0,0,255"));
            QCOMPARE(f.links[2]->colour(), QColor(255, 0, 0));
            action.onReset();
            QCOMPARE(f.links[0]->colour(), original);
            QCOMPARE(f.links[2]->colour(), original);
            QCOMPARE(dialogView(dialog)->affectedLinksText(), QStringLiteral("1 Selected Connections<br>0 Downstream Connections<br>"));
            customColour(dialog, QStringLiteral("0,255,0,255"));
        });
        action.onTriggered();
        QCOMPARE(f.stack().index(), 1);
        QCOMPARE(f.links[2]->colour(), QColor(0, 255, 0));
    }

    // Saving the custom style over a named one on OK: the list and every connection of that name take
    // the new definition outside the history; the dialog's own change is the one undo step.
    void saveAndReplaceANamedStyle()
    {
        LinkChainCanvas f;
        const Colour<int> blue(0, 0, 255);
        const LinkStyle named(QStringLiteral("Blue"), blue, blue, LinkStyle::kSolidLine, LinkStyle::kNormalWidth);
        ui::core::SettingsManager::instance()->setValue(
            ui::core::kStatValText, QZYVLinkEditorView::kSettingTrellanLinkStyles,
            ui::core::SettingsManager::toJsonLinkStyles(ui::core::SettingsManager::builtInLinkStyles() << named));
        f.links[2]->setLinkStyle(named);
        const LinkStyle before = f.links[0]->linkStyle();
        SetLinkPropertiesAction action(f.canvas.get(), {f.id(0)}, nullptr);
        QZYVInteraction::pushAnswer(QStringLiteral("replace 'Blue'"), QStringLiteral("Replace Style"));
        scriptStyleDialog(QStringLiteral("Ok"), [&](QDialog& dialog) {
            customColour(dialog, QStringLiteral("0,128,0,255"));
            edit(dialog, QStringLiteral("SAVE_GRP"), QStringLiteral("YES"));
            edit(dialog, QStringLiteral("SAVE_NAME"), QStringLiteral("Blue"));
        });
        action.onTriggered();
        QCOMPARE(f.stack().count(), 1);
        QCOMPARE(f.links[0]->colour(), QColor(0, 128, 0));
        QCOMPARE(f.links[0]->linkStyleName(), QStringLiteral("Blue"));
        QCOMPARE(f.links[2]->colour(), QColor(0, 128, 0));
        f.stack().undoLast();
        QCOMPARE(f.links[0]->linkStyle(), before);
        QCOMPARE(f.links[2]->colour(), QColor(0, 128, 0)); // restyled outside the history
        QCOMPARE(ui::core::SettingsManager::getLinkStyles().last().colour(), Colour<int>(0, 128, 0, 255));
    }
};

ZYV_TEST_MAIN(TestSetLinkPropertiesAction)
#include "tst_setlinkpropertiesaction.moc"
