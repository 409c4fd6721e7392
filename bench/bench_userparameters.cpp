// The navigator's user-parameter actions over a large workspace: the generated 10,000-node shape with
// 500 user parameters, each transformer's first setting referring to one of them. Figures (min, median,
// max of wall time): Apply to… from the candidate list to the dialog shown, Replace across 1,000 usages
// done and undone, the copy closure of a 500-parameter reference chain, and the "Edit User Parameter
// Default Values" form from the trigger to the dialog shown. Each dialog is answered Cancel by the test
// mode's interaction layer as it shows. ZYV_BENCH_QUICK=1 runs a small workspace twice.

#include "benchtiming.h"
#include "workspacegenerator.h"

#include "actions/copyglobalparameteraction.h"
#include "actions/editglobalparametersaction.h"
#include "actions/replaceparameteraction.h"
#include "actions/userparameterapplytoaction.h"
#include "catalogue/transformermgr.h"
#include "document/documentcontroller.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace benchtiming;

namespace {

void addUserParameter(GlobalParameterMgr* mgr, const QString& name, const QString& value)
{
    TLParameterDef def;
    def.name = name;
    def.guiType = QStringLiteral("TEXT");
    def.prompt = name;
    mgr->addGlobalParameter(mgr, name, QString(), -1, def, 0, nullptr, value);
}

void run(int nodes, int userParameters, int usages, int chain, int rounds)
{
    DocumentController controller;
    TLSuperDoc sd(&controller);
    WorkspaceShape shape;
    shape.nodes = nodes;
    shape.links = nodes;
    shape.userParameters = userParameters;
    // Catalogue transformers, so that their parameters can take a user parameter.
    shape.transformerTypes = {QStringLiteral("Logger"), QStringLiteral("Sorter"), QStringLiteral("AttributeKeeper")};
    WorkspaceGenerator::generate(sd, shape);
    TLMainDoc* main = sd.mainDocument();
    GlobalParameterMgr* mgr = main->globalParameterManager();

    // Replace: OLD referred to by `usages` transformer settings, NEW to take its place.
    addUserParameter(mgr, QStringLiteral("OLD"), QStringLiteral("old"));
    addUserParameter(mgr, QStringLiteral("NEW"), QStringLiteral("new"));
    int referring = 0;
    for (TLTransformerNode* t : main->transformerNodes()) {
        if (referring == usages)
            break;
        if (t->name().startsWith(QLatin1Char('T'))) {
            t->setParameterValue(QStringLiteral("SETTING_1"), QStringLiteral("$(OLD)"), false);
            ++referring;
        }
    }
    // The copy closure: the generated parameters as a chain, PARAM_0 referring to PARAM_1, and so on.
    for (int i = 0; i + 1 < chain; ++i)
        mgr->setParameterValue(QStringLiteral("PARAM_%1").arg(i), QStringLiteral("$(PARAM_%1)").arg(i + 1), false);

    const qsizetype candidates = UserParameterApplyToAction(main, QStringLiteral("PARAM_1"), nullptr).candidates().size();
    std::vector<double> applyList, apply, replace, replaceUndo, copy, editAll;
    qsizetype copied = 0;
    for (int round = 0; round < rounds; ++round) {
        QZYVInteraction::pushAnswer(QStringLiteral("Apply Parameter"), QStringLiteral("Cancel"));
        UserParameterApplyToAction applyTo(main, QStringLiteral("PARAM_1"), nullptr);
        auto start = Clock::now();
        applyTo.candidates();
        applyList.push_back(msSince(start));
        start = Clock::now();
        applyTo.onTriggered();
        apply.push_back(msSince(start));

        ReplaceParameterAction replaceAction(main, kUserParameter, QStringLiteral("OLD"), nullptr);
        replaceAction.presetReplacement = QStringLiteral("NEW");
        start = Clock::now();
        replaceAction.onTriggered();
        replace.push_back(msSince(start));
        start = Clock::now();
        sd.operationStack().undo();
        replaceUndo.push_back(msSince(start));

        start = Clock::now();
        CopyGlobalParameterAction copyAction(main, {QStringLiteral("PARAM_0")}, nullptr);
        copy.push_back(msSince(start));
        copied = copyAction.names().size();

        QZYVInteraction::pushAnswer(QStringLiteral("Edit User Parameter Defaults"), QStringLiteral("Cancel"));
        EditGlobalParametersAction editAction(mgr, QString(), nullptr);
        start = Clock::now();
        editAction.onTriggered();
        editAll.push_back(msSince(start));
    }
    int refs = 0;
    for (TLTransformerNode* t : main->transformerNodes())
        refs += t->getParameterValue(QStringLiteral("SETTING_1")) == QLatin1String("$(OLD)");
    std::printf("%d objects, %d user parameters, %d usages of the replaced one (%d after undo), a chain of %d "
                "(%lld copied; the walk stops at 100 visits), %lld apply-to candidates, %d rounds; %d dialogs left unanswered\n",
                int(main->objectCount()), int(mgr->getParameters(kUserParameter).size()), referring, refs, chain,
                static_cast<long long>(copied), static_cast<long long>(candidates), rounds, int(QZYVInteraction::unexpected().size()));
    reportFigures("Apply to: candidates to dialog shown", apply, 200);
    reportFigures("  of which the candidate list", applyList, 0);
    reportFigures("Replace across the usages: do", replace, 100);
    reportFigures("Replace across the usages: undo", replaceUndo, 100);
    reportFigures("Copy closure of the chain", copy, 10);
    reportFigures("Edit User Parameter Default Values shown", editAll, 200);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    useHeadlessTestMode(home.path());
    QApplication app(argc, argv);
    TransformerMgr::instance().loadTransformers();
    if (qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1) {
        run(1500, 50, 100, 50, 2);
        return 0;
    }
    run(10000, 500, 1000, 500, 9);
    return 0;
}
