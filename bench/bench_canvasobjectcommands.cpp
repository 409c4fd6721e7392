// Canvas object commands on a shown canvas over a 10,000-node chain (a tenth with ZYV_BENCH_QUICK=1): every
// context form of one node's menu built; Ctrl+E on 1,000 selected nodes and its undo; Ctrl+Shift+I on 500
// selected transformers; the connections of 1,000 nodes hidden. Each with the canvas's update (events
// handled), with the bundled catalogue. Prints min/median/max of several rounds. ZYV_BENCH_ONLY=menu, enable,
// inspectors or links runs that measurement alone (for a profiler); under callgrind, ZYV_BENCH_CALLGRIND=<names>
// counts the instructions of those steps alone (menu, enable, enable-undo, inspectors, links, links-shown), and
// ZYV_BENCH_ROUNDS=R sets the rounds.
#include "benchtiming.h"
#include "callgrindzone.h"
#include "chaincanvas.h"

#include "actions/addannotationnodeaction.h"
#include "actions/changezorderaction.h"
#include "actions/connectsingletransformeraction.h"
#include "actions/connecttransformersaction.h"
#include "actions/duplicateaction.h"
#include "actions/enabledisableaction.h"
#include "actions/nodeexpandcollapseaction.h"
#include "actions/nodetogglecollapseaction.h"
#include "actions/pantonodeaction.h"
#include "actions/setcreatororderaction.h"
#include "actions/setlinkorderaction.h"
#include "actions/showhidefeaturelinkaction.h"
#include "actions/showhideinfonodesaction.h"
#include "actions/tladdremoveaicontextaction.h"
#include "actions/zoomtoobjectaction.h"
#include "canvas/tlcanvas.h"
#include "catalogue/transformermgr.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tldoccanvasnotifier.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsItem>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QMenu>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using benchtiming::CallgrindZone;
using benchtiming::Clock;
using benchtiming::msSince;
using benchtiming::reportFigures;

// The chain with the selection and shortcut helpers of these measurements.
struct CommandCanvas : ChainCanvas
{
    using ChainCanvas::ChainCanvas;
    // The first `count` nodes in the order the chain holds them. Asking for more than there are
    // gives them all, so the result can be shorter than `count`.
    QList<unsigned long long> ids(int count) const
    {
        QList<unsigned long long> result;
        for (int i = 0; i < count && i < int(nodes.size()); ++i)
            result.append(nodes[std::size_t(i)]->id());
        return result;
    }
    // Same nodes and order as ids(), each as the record the canvas hands out for it.
    QList<TLObjProps*> records(int count) const
    {
        QList<TLObjProps*> result;
        for (unsigned long long id : ids(count))
            result.append(canvas->objectInfo(id));
        return result;
    }
    // Replaces the selection with the first `count` nodes; one without a selectable item is passed
    // over. Events are handled before returning, so that work set off by the selection is done
    // before a caller starts its clock.
    void select(int count)
    {
        canvas->scene()->clearSelection();
        for (unsigned long long id : ids(count))
            if (auto* item = canvas->sceneController()->selectableGraphicsItemFromID(id))
                item->setSelected(true);
        QCoreApplication::processEvents();
    }
    // Finds the command by its key among the canvas's own actions, so a measurement triggers the
    // same QAction a key press would. The first match wins. Null means no action has that key, and
    // the callers' loops test for it and then run no rounds.
    QAction* shortcut(const char* keys) const
    {
        for (QAction* action : canvas->actions())
            if (action->shortcuts().contains(QKeySequence(QString::fromLatin1(keys))))
                return action;
        return nullptr;
    }

};

} // namespace

int main(int argc, char** argv)
{
    qputenv("ZYV_TEST_MODE", "1");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    const int nodes = quick ? 1000 : 10000;
    // An unset variable or one that is not a number reads as 0, which leaves the choice to the
    // line below.
    const int asked = qEnvironmentVariableIntValue("ZYV_BENCH_ROUNDS");
    // A positive request wins over quick mode: with ZYV_BENCH_ROUNDS=5 there are 5 rounds either
    // way, otherwise 3 in a quick run and 9 in a full one.
    const int rounds = asked > 0 ? asked : quick ? 3 : 9;
    // The bundled catalogue, so that the nodes and the inspectors are known transformers, as users have them.
    TransformerMgr::instance().loadTransformers();
    std::printf("canvas object commands: %d-node chain, %d rounds, %d catalogued transformers\n", nodes, rounds,
                int(TransformerMgr::instance().getVisibleTransformers().size()));
    CommandCanvas f(nodes);
    const QByteArray only = qgetenv("ZYV_BENCH_ONLY");
    // An empty filter lets every measurement run. Otherwise the name must match in full, so a
    // misspelt one runs none of them.
    const auto measured = [&only](const char* name) { return only.isEmpty() || only == name; };

    // The context forms a node's menu holds, built for one node in the middle of the chain.
    if (measured("menu")) {
        // Index 5,000 of 10,000 nodes, or 500 of 1,000 in a quick run: a node with neighbours on
        // both sides, unlike the ends of the chain.
        TLTransformerNode* node = f.nodes[f.nodes.size() / 2];
        const QList<unsigned long long> one{node->id()};
        TLObjProps* record = f.canvas->objectInfo(node->id());
        // Needs a node with at least one output, since the first is taken without a test.
        const unsigned long long output = node->outputs().first()->id();
        std::vector<double> built;
        for (int r = 0; r < rounds; ++r) {
            const auto t0 = Clock::now();
            // Declared before the menu, so it is destroyed after it: the zone still spans the
            // destruction of the menu, while the time is taken at the end of the loop body, before
            // that.
            const CallgrindZone zone("menu");
            QMenu menu;
            // Both forms of a paired command are built, here and in the loops below.
            // QMenu::addAction() does not take ownership of an action it is given, hence the menu
            // as each action's last argument.
            for (bool enable : {true, false})
                menu.addAction(new EnableDisableAction(f.canvas.get(), one, TLObjProps::Node, enable, QString(), &menu));
            menu.addAction(new DuplicateAction(f.canvas.get(), {record}, &menu));
            for (bool front : {true, false})
                menu.addAction(new ChangeZOrderAction(front, f.canvas.get(), one, &menu));
            menu.addAction(new ZoomToObjectAction(f.canvas.get(), record, &menu));
            menu.addAction(new PanToNodeAction(f.canvas.get(), node, &menu, &menu));
            menu.addAction(new AddAnnotationNodeAction(f.canvas.get(), {record}, -1, &menu));
            menu.addAction(new ShowHideInfoNodesAction(f.canvas.get(), {record}, &menu));
            for (bool hide : {true, false})
                menu.addAction(new ShowHideFeatureLinkAction(f.canvas.get(), {record}, hide, &menu));
            for (const char* type : {"Logger", "Inspector"})
                menu.addAction(new ConnectTransformersAction(QString::fromLatin1(type), f.canvas.get(), one, QPointF(), &menu));
            menu.addAction(new ConnectSingleTransformerAction(QStringLiteral("Junction"), f.canvas.get(), one, &menu));
            menu.addAction(new NodeToggleCollapseAction(f.canvas.get(), node->id(), &menu));
            menu.addAction(new NodeExpandCollapseAction(f.canvas.get(), {record}, &menu));
            menu.addAction(new SetLinkOrderAction(f.superDoc.mainDocument(), output, &menu));
            menu.addAction(new SetCreatorOrderAction(f.superDoc.mainDocument(), &menu));
            for (auto kind : {TLAddRemoveAIContextAction::Add, TLAddRemoveAIContextAction::Remove})
                menu.addAction(new TLAddRemoveAIContextAction({node->id()}, f.canvas.get(), kind, &menu));
            // The menu is filled but not shown, so the figure is the cost of making the actions
            // and adding them.
            built.push_back(msSince(t0));
        }
        reportFigures("all context forms of one node's menu", built, 5);
    }

    // Ctrl+E on 1,000 selected nodes, and its undo.
    if (measured("enable")) {
        // In a quick run this is the whole chain, in a full run a tenth of it.
        const int count = std::min(1000, nodes);
        QAction* toggle = f.shortcut("Ctrl+E");
        std::vector<double> done, undone;
        for (int r = 0; toggle && r < rounds; ++r) {
            // The selection is made afresh in each round and before the clock starts, so its cost
            // stays out of the figure.
            f.select(count);
            const auto t0 = Clock::now();
            {
                // The inner block ends the zone before the time is stored, which keeps the
                // bookkeeping out of the instruction count.
                const CallgrindZone zone("enable");
                toggle->trigger();
                QCoreApplication::processEvents();
            }
            done.push_back(msSince(t0));
            const auto t1 = Clock::now();
            {
                const CallgrindZone zone("enable-undo");
                // Besides being measured, the undo puts the nodes back as they were, so every
                // round toggles from the same state.
                f.stack().undoLast();
                QCoreApplication::processEvents();
            }
            undone.push_back(msSince(t1));
        }
        // The last step has been undone by now, so its text is found on the redo side.
        std::printf("  Ctrl+E steps: %d (first undo text: %s)\n", f.stack().count(), qPrintable(f.stack().redoText()));
        reportFigures("Ctrl+E on 1,000 nodes", done, 50);
        reportFigures("  its undo", undone, 50);
        // Leaves an empty history for the measurement that follows.
        f.stack().reset();
    }

    // Ctrl+Shift+I on 500 selected transformers (an inspector on each output), undone between rounds.
    if (measured("inspectors")) {
        // The quick chain has 1,000 nodes, so 500 are selected in both modes.
        const int count = std::min(500, nodes);
        QAction* inspectors = f.shortcut("Ctrl+Shift+I");
        std::vector<double> done, stepped;
        int added = 0;
        for (int r = 0; inspectors && r < rounds; ++r) {
            f.select(count);
            // Counted after selecting and before the clock starts; the difference after the step
            // gives the number of inspectors.
            const int before = int(f.superDoc.mainDocument()->transformerNodes().size());
            const auto t0 = Clock::now();
            {
                const CallgrindZone zone("inspectors");
                inspectors->trigger();
                // Taken between the trigger and the event handling, from the same t0 as `done`.
                // The gap between the two figures is therefore the canvas's update.
                stepped.push_back(msSince(t0));
                QCoreApplication::processEvents();
            }
            done.push_back(msSince(t0));
            // Has to be read before the undo, which takes the added inspectors away again.
            added = int(f.superDoc.mainDocument()->transformerNodes().size()) - before;
            // Without this the workspace would grow by the added inspectors in each round, and
            // later rounds would measure a larger one. It is not timed.
            f.stack().undoLast();
            QCoreApplication::processEvents();
        }
        std::printf("  inspectors added: %d\n", added);
        reportFigures("Ctrl+Shift+I on 500 transformers", done, 200);
        reportFigures("  of which the step (before the canvas's update)", stepped, 200);
        f.stack().reset();
    }

    // The connections of 1,000 nodes hidden, then shown again.
    if (measured("links")) {
        const int count = std::min(1000, nodes);
        // Looked up once before the loop, so finding the records is not part of the hiding figure.
        const QList<TLObjProps*> records = f.records(count);
        std::vector<double> hidden, shown;
        for (int r = 0; r < rounds; ++r) {
            const auto t0 = Clock::now();
            {
                const CallgrindZone zone("links");
                // The action is a temporary without a parent, made, triggered and destroyed in one
                // statement; building it is part of the figure. The events that follow bring in
                // the canvas's update.
                ShowHideFeatureLinkAction(f.canvas.get(), records, true, nullptr).trigger();
                QCoreApplication::processEvents();
            }
            hidden.push_back(msSince(t0));
            const auto t1 = Clock::now();
            {
                const CallgrindZone zone("links-shown");
                // Showing is the opposite command, not an undo, and it returns the connections to
                // view for the next round. The records are looked up again here, so this figure
                // includes that lookup.
                ShowHideFeatureLinkAction(f.canvas.get(), f.records(count), false, nullptr).trigger();
                QCoreApplication::processEvents();
            }
            shown.push_back(msSince(t1));
        }
        reportFigures("hiding the connections of 1,000 nodes", hidden, 50);
        reportFigures("  showing them again", shown, 50);
    }
    return 0;
}
