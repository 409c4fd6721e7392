// Parameter form benchmark: a generated 200-parameter transformer form (texts, numbers, choices, check
// boxes, groups and active choices that switch members) built into a query dialog and shown; one edit of
// a controlling choice with the conditions of every field evaluated again; and the run prompt over 500
// user parameters (form, context and dialog made, the dialog answered by the script). ZYV_BENCH_QUICK=1
// runs fewer rounds. Prints medians. Runs offscreen, in test mode, with a HOME of its own.
#include "benchtiming.h"
#include "document/documentcontroller.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "params/modelform.h"
#include "prompter/qzyvparameter.h"
#include "prompter/qzyvquerydialog.h"
#include "prompter/qzyvqueryview.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlsuperdoc.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <memory>

using benchtiming::Clock;
using benchtiming::median;
using benchtiming::msSince;

namespace {

// 200 parameters: ten groups of twenty, each group led by an active choice that switches half its
// members on.
QStringList formsBenchLines()
{
    QStringList lines;
    for (int g = 0; g < 10; ++g) {
        QStringList members;
        QStringList switched;
        for (int i = 0; i < 20; ++i)
            members.append(QStringLiteral("P%1_%2").arg(g).arg(i));
        for (int i = 1; i < 20; i += 2)
            switched.append(members.at(i));
        lines.append(QStringLiteral("GUI DISCLOSUREGROUP G%1 %2 Group %1").arg(g).arg(members.join(QLatin1Char('%'))));
        lines.append(QStringLiteral("GUI ACTIVECHOICE %1 Off%On,%2 Mode %3:")
                         .arg(members.first(), switched.join(QLatin1Char(',')))
                         .arg(g));
        lines.append(QStringLiteral("DEFAULT_VALUE %1 Off").arg(members.first()));
        for (int i = 1; i < 20; ++i) {
            const QString& name = members.at(i);
            switch (i % 5) {
            case 0: lines.append(QStringLiteral("GUI INTEGER %1 Count %1:").arg(name)); break;
            case 1: lines.append(QStringLiteral("GUI CHOICE %1 a%b%c%d Pick %1:").arg(name)); break;
            case 2: lines.append(QStringLiteral("GUI CHECKBOX %1 Yes%No Flag %1:").arg(name)); break;
            case 3: lines.append(QStringLiteral("GUI OPTIONAL FLOAT %1 Ratio %1:").arg(name)); break;
            default: lines.append(QStringLiteral("GUI TEXT %1 Text %1:").arg(name)); break;
            }
            lines.append(QStringLiteral("DEFAULT_VALUE %1 %2").arg(name, i % 5 == 2 ? QStringLiteral("No") : QStringLiteral("1")));
        }
    }
    return lines;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::core::SettingsManager::instance()->setTestMode(true);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    const int rounds = quick ? 3 : 9;

    const QStringList lines = formsBenchLines();
    std::vector<double> build, edit;
    for (int r = 0; r < rounds; ++r) {
        auto t = Clock::now();
        auto* form = new ui::param::model::Form(lines, nullptr, nullptr);
        auto* view = new QZYVQueryView(form);
        auto dialog = std::make_unique<QZYVQueryDialog>(view);
        dialog->show();
        QApplication::processEvents();
        build.push_back(msSince(t));

        QZYVParameter* mode = view->parameterNamed(QStringLiteral("P4_0"));
        for (int e = 0; e < 10; ++e) {
            t = Clock::now();
            mode->setToValue(e % 2 ? QStringLiteral("Off") : QStringLiteral("On"));
            edit.push_back(msSince(t));
        }
        dialog.reset();
    }
    std::printf("200-parameter transformer form, dialog built and shown: %.1f ms (median of %d)\n", median(build),
                rounds);
    std::printf("one edit of an active choice, every condition evaluated again: %.2f ms (median of %zu)\n",
                median(edit), edit.size());

    // The run prompt over 500 user parameters, every one asked for.
    auto controller = std::make_unique<DocumentController>();
    auto superDoc = std::make_unique<TLSuperDoc>(controller.get());
    GlobalParameterMgr* manager = superDoc->mainDocument()->globalParameterManager();
    for (int i = 0; i < 500; ++i) {
        TLParameterDef def;
        def.name = QStringLiteral("UP_%1").arg(i);
        def.guiType = i % 3 ? QStringLiteral("TEXT") : QStringLiteral("INTEGER");
        def.prompt = QStringLiteral("User parameter %1:").arg(i);
        def.optional = i % 2;
        manager->addGlobalParameter(manager, def.name, QString(), -1, def, 0, nullptr, QString::number(i));
    }
    std::vector<double> prompt;
    for (int r = 0; r < rounds; ++r) {
        QZYVInteraction::pushAnswer(QStringLiteral("Translation Parameter Values"), QStringLiteral("Cancel"));
        TLSuperDocCompoundOperation* edits = nullptr;
        const auto t = Clock::now();
        controller->editParameterGroups({manager}, DocumentController::All, edits, false);
        prompt.push_back(msSince(t));
        QZYVInteraction::clearRecords();
    }
    std::printf("run prompt over 500 user parameters, form and dialog made: %.1f ms (median of %d)\n", median(prompt),
                rounds);
    superDoc.reset();
    return 0;
}
