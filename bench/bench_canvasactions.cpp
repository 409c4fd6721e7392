// Connection style benchmark on a shown canvas over a 10,000-node chain (a tenth with ZYV_BENCH_QUICK=1):
// in the style dialog of the first connection with "All Downstream Connections", a colour change that
// re-applies the live preview to every connection downstream, and a change of direction that re-applies
// and recounts along the chain (and the recount alone, as the Parameter Editor's count makes it);
// "All Upstream and Downstream Connections" applied from the middle of a 5,000-connection chain, and its
// undo; the dialog built and shown. The colour change is timed alone and with the canvas following it.
// The dialog runs in test mode, scripted from inside. Prints min/median/max of several rounds.
#include "benchtiming.h"
#include "chaincanvas.h"

#include "actions/setlinkpropertiesaction.h"
#include "canvas/tlcanvas.h"
#include "canvas/tldoccanvasnotifier.h"
#include "editors/qzyvlinkeditorview.h"
#include "editors/qzyvlinkviewdialog.h"
#include "operations/linksetstyleoperation.h"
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

#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using benchtiming::Clock;
using benchtiming::median;
using benchtiming::msSince;

// The figures must hold at least one value, because the ends returned by min_element and
// max_element are dereferenced. The target is text printed beside the figures; it is not compared
// with them.
void print(const char* what, const std::vector<double>& figures, const char* target)
{
    std::printf("%-62s min %8.2f  median %8.2f  max %8.2f ms  (%zu rounds; target %s)\n", what,
                *std::min_element(figures.begin(), figures.end()), median(figures),
                *std::max_element(figures.begin(), figures.end()), figures.size(), target);
}

// Both casts can fail: a dialog of another class, or a link dialog holding another kind of view,
// gives null.
QZYVLinkEditorView* viewOf(QDialog& dialog)
{
    auto* links = qobject_cast<QZYVLinkViewDialog*>(&dialog);
    return links ? qobject_cast<QZYVLinkEditorView*>(links->view()) : nullptr;
}

// Sets the parameter as the dialog's own form holds it, so whatever the form does on a change runs
// inside this call and falls within the caller's timing. The dialog must be a link dialog whose
// form has a parameter of that name, since nothing on the way is tested for null.
void edit(QDialog& dialog, const QString& name, const QString& value)
{
    viewOf(dialog)->form()->parameterByName(name)->setValue(value);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("ZYV_TEST_MODE", "1");
    // Qt picks its platform plugin while QApplication is constructed, so the variable has to be
    // set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    const int nodes = quick ? 1000 : 10000;
    const int shorter = quick ? 500 : 5000;
    const int rounds = quick ? 3 : 9;
    std::printf("connection style benchmark: %d-node chain (%d connections), %d rounds\n", nodes, nodes - 1, rounds);

    {
        // This canvas lives only in this block, so the long chain is gone before the second block
        // builds its own.
        ChainCanvas f(nodes);
        std::vector<double> reapply, reapplyShown, direction, recount;
        int downstream = 0;
        // The action starts from the first connection, so the downstream choice takes in the chain
        // behind it. It is a local because the handler below asks it for its live preview.
        SetLinkPropertiesAction action(f.canvas.get(), {f.links.front()->id()}, nullptr);
        QZYVScriptedAnswer scripted;
        scripted.match = QStringLiteral("Edit Connection Properties");
        scripted.answer = QStringLiteral("Cancel");
        // Runs while the dialog is open, inside onTriggered(). It captures the vectors, the action
        // and the counter by reference, so all of them have to outlive that call.
        scripted.handler = [&](QDialog& dialog) -> QString {
            // Brings the dialog to the state every round starts from: a custom style, applied
            // downstream, in 200,0,0. Events are handled before the loop so that this preparation
            // is not charged to the first round.
            edit(dialog, QStringLiteral("LINK_STYLE"), QStringLiteral("CUSTOM"));
            edit(dialog, QStringLiteral("DIRECTION"), QStringLiteral("Downstream_Force"));
            edit(dialog, QStringLiteral("COLOUR"), QStringLiteral("200,0,0,255"));
            QCoreApplication::processEvents();
            for (int r = 0; r < rounds; ++r) {
                const auto t0 = Clock::now();
                // The colour alternates so that each round makes a real change: round 0 sets
                // 0,0,200 over the prepared 200,0,0, round 1 sets 200,0,0 again, and so on.
                edit(dialog, QStringLiteral("COLOUR"), r % 2 ? QStringLiteral("200,0,0,255") : QStringLiteral("0,0,200,255"));
                reapply.push_back(msSince(t0));
                QCoreApplication::processEvents();
                // Measured from the same t0, so this figure contains the one above plus the event
                // handling.
                reapplyShown.push_back(msSince(t0));
                const auto t1 = Clock::now();
                // Only the switch to all connected is timed. The switch back to downstream is left
                // out, but it is needed so that the next round's colour change again covers the
                // downstream connections alone.
                edit(dialog, QStringLiteral("DIRECTION"), QStringLiteral("AllConnected_Force"));
                direction.push_back(msSince(t1));
                QCoreApplication::processEvents();
                edit(dialog, QStringLiteral("DIRECTION"), QStringLiteral("Downstream_Force"));
                QCoreApplication::processEvents();
                const auto t2 = Clock::now();
                // By now the direction is downstream again, so `down` is the count for that
                // setting. Without a preview the counters stay 0, and the printed downstream
                // number would show it.
                int selected = 0, up = 0, down = 0;
                if (LinkSetStyleOperation* preview = action.preview())
                    preview->numAffectedLinks(selected, up, down);
                recount.push_back(msSince(t2));
                downstream = down;
            }
            return QString();
        };
        // The answer has to be queued before the action is triggered, since the dialog opens
        // within that call. The handler is set before the push so that the queued answer includes
        // it.
        QZYVInteraction::pushAnswer(scripted);
        action.onTriggered();
        std::printf("  downstream of the first connection: %d\n", downstream);
        print("style change re-applied to every connection downstream", reapply, "50 ms");
        print("  the same with the canvas's update", reapplyShown, "-");
        print("direction change: re-applied and recounted along the chain", direction, "30 ms");
        print("recount alone (numAffectedLinks along the chain)", recount, "30 ms");

        std::vector<double> shown;
        for (int r = 0; r < rounds; ++r) {
            const auto t0 = Clock::now();
            auto* view = new QZYVLinkEditorView(f.canvas.get(), {f.links.front()}, nullptr);
            QZYVLinkViewDialog dialog(view, TLFeatLink::helpContext(), nullptr);
            dialog.show();
            QCoreApplication::processEvents();
            // Taken before the dialog is hidden and destroyed, so the figure covers building,
            // showing and the first events only.
            shown.push_back(msSince(t0));
            dialog.hide();
        }
        print("style dialog built and shown (one connection)", shown, "200 ms");
    }
    {
        // A chain has one connection fewer than nodes, so 5,001 nodes give the 5,000 connections
        // named in the output.
        ChainCanvas f(shorter + 1);
        const ui::core::Colour<int> red(255, 0, 0);
        const ui::core::LinkStyle style(QString(), red, red, ui::core::LinkStyle::kDashLine,
                                        ui::core::LinkStyle::kThickWidth);
        // With 5,000 connections this is index 2,500, so the style has to spread in both
        // directions.
        const unsigned long long middle = f.links.at(f.links.size() / 2)->id();
        std::vector<double> apply, undo;
        int restyled = 0;
        for (int r = 0; r < rounds; ++r) {
            // Building the operation is part of the figure, as is the event handling after it.
            const auto t0 = Clock::now();
            auto* op = new LinkSetStyleOperation(f.superDoc.mainDocument(), {middle}, style,
                                                 LinkSetStyleOperation::AllConnectedForce);
            op->setDescription(QStringLiteral("Change Link Style"));
            op->execute(true);
            QCoreApplication::processEvents();
            apply.push_back(msSince(t0));
            // Read before the undo and the stack's reset; op is not used after them.
            restyled = int(op->savedStyles().size());
            const auto t1 = Clock::now();
            // The undo also restores the old styles, so the next round changes them anew instead
            // of applying a style already in place.
            f.stack().undoLast();
            QCoreApplication::processEvents();
            undo.push_back(msSince(t1));
            // Empties the history outside both timings, so that steps do not pile up from round to
            // round.
            f.stack().reset();
        }
        std::printf("  restyled from the middle of a %d-connection chain: %d\n", shorter, restyled);
        print("apply \"All Upstream and Downstream\" (with the canvas's update)", apply, "200 ms");
        print("its undo (with the canvas's update)", undo, "200 ms");
    }
    return 0;
}
