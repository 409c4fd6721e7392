// The navigator over a large workspace: 5,000 transformers (the generated shape), the Transformers
// folder expanded. Figures: the rebuild after one edit (an undo step: the tree is rebuilt and the
// folder opened again), expanding the folder in a fresh tree, and one search (the tree rebuilt with
// its result groups). Medians of several rounds, in ms of wall time.
// Also: "Referenced By" of a user parameter that many transformers use (the owners gathered, one item
// per owner built and its row read, as expanding the item shows them), with min / median / max.
// Also: one edit and its undo on the 10,000-node workspace of catalogue transformers, each step executed
// on the history and the tree brought up to date by the model's own rebuild, as in the running program
// (the Transformers folder open); min / median / max. Under callgrind ZYV_BENCH_CALLGRIND=navigator_edit
// counts those steps alone.
// ZYV_BENCH_QUICK=1 runs a small workspace once.

#include "benchtiming.h"
#include "callgrindzone.h"
#include "workspacegenerator.h"

#include "catalogue/transformermgr.h"
#include "operations/objectdeleteoperation.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include "document/documentcontroller.h"
#include "navigator/tlworkspacedocumentmodel.h"
#include "navigator/tlworkspacedocumentreferenceresourceitem.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

#include <QApplication>
#include <QTreeView>

#include <cstdio>
#include <memory>
#include <vector>

using namespace benchtiming;

namespace {

QModelIndex benchTransformersRow(const QAbstractItemModel& model)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        if (index.data().toString().startsWith(TLTransformerNode::getContext()))
            return index;
    }
    return {};
}

void run(int nodes, int rounds)
{
    DocumentController controller;
    TLSuperDoc sd(&controller);
    WorkspaceShape shape;
    shape.nodes = nodes + shape.datasets * shape.featureTypesPerDataset + shape.bookmarks + shape.annotations + 2 * shape.customTransformers;
    shape.links = nodes;
    WorkspaceGenerator::generate(sd, shape);
    TLMainDoc* main = sd.mainDocument();

    std::vector<double> refresh, expand, search;
    for (int round = 0; round < rounds; ++round) {
        QTreeView view;
        auto* model = new TLWorkspaceDocumentModel(*main, &view);
        view.setModel(model);
        view.resize(400, 800);

        auto start = Clock::now();
        view.expand(benchTransformersRow(*model));
        const int rows = model->rowCount(benchTransformersRow(*model));
        for (int i = 0; i < rows; ++i)
            model->index(i, 0, benchTransformersRow(*model)).data();
        expand.push_back(msSince(start));

        // One edit: a rename, and the tree rebuilt with the folder opened again.
        const QList<TLTransformerNode*> transformers = main->transformerNodes();
        TLTransformerNode* t = transformers.value(transformers.size() / 2);
        t->setName(t->name() + QStringLiteral("_x"));
        start = Clock::now();
        model->reset();
        view.expand(benchTransformersRow(*model));
        for (int i = 0; i < view.height() / 16 && i < rows; ++i)
            model->index(i, 0, benchTransformersRow(*model)).data();
        refresh.push_back(msSince(start));

        start = Clock::now();
        model->setEmbeddedSearch(QStringLiteral("Transformer_1"));
        model->reset();
        model->rowCount(model->index(model->rowCount() - 1, 0));
        search.push_back(msSince(start));
        model->setEmbeddedSearch(QString());
    }
    std::printf("%6d transformers: refresh after one edit %.1f ms, expanding the folder %.1f ms, search %.1f ms "
                "(medians of %d)\n",
                int(main->transformerNodes().size()), median(refresh), median(expand), median(search), rounds);
    std::fflush(stdout);
}

void runReferences(int owners, int rounds)
{
    DocumentController controller;
    TLSuperDoc sd(&controller);
    TLMainDoc* main = sd.mainDocument();
    GlobalParameterMgr* globals = main->globalParameterManager();
    TLParameterDef user;
    user.name = QStringLiteral("SHARED");
    user.guiType = QStringLiteral("TEXT");
    user.prompt = QStringLiteral("Shared");
    globals->addGlobalParameter(globals, user.name, QString(), -1, user, 0, nullptr, QStringLiteral("5"));
    for (int i = 0; i < owners; ++i) {
        TLTransformerNode* node = main->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("Uses_%1").arg(i));
        TLParameterDef def;
        def.name = QStringLiteral("WIDTH");
        def.guiType = QStringLiteral("TEXT");
        def.prompt = QStringLiteral("Width");
        node->addParameter(def, QStringLiteral("$(SHARED)"));
    }
    std::vector<double> times;
    int shown = 0;
    for (int round = 0; round < rounds; ++round) {
        const auto start = Clock::now();
        TLWorkspaceDocumentReferenceResourceItem refs(*main, QStringLiteral("SHARED"),
                                                      ui::param::def::guitype::ParameterResourceType::Parameter, nullptr);
        shown = refs.childCount();
        for (int i = 0; i < shown; ++i)
            refs.childItem(i)->display();
        times.push_back(msSince(start));
    }
    std::sort(times.begin(), times.end());
    std::printf("%6d owners: Referenced By gathered and its rows built %.1f / %.1f / %.1f ms (min / median / max of %d)\n",
                shown, times.front(), median(times), times.back(), rounds);
    std::fflush(stdout);
}

// Runs the events until the model has rebuilt its tree once more than `before`.
void benchAwaitReset(const int& resets, int before)
{
    while (resets == before)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void runEditUndo(const WorkspaceShape& shape, int rounds)
{
    DocumentController controller;
    TLSuperDoc sd(&controller);
    WorkspaceGenerator::generate(sd, shape);
    TLMainDoc* main = sd.mainDocument();
    QTreeView view;
    auto* model = new TLWorkspaceDocumentModel(*main, &view);
    view.setModel(model);
    view.resize(400, 800);
    view.expand(benchTransformersRow(*model));
    int resets = 0;
    QObject::connect(model, &QAbstractItemModel::modelReset, &view, [&] {
        ++resets;
        view.expand(benchTransformersRow(*model));
    });

    std::vector<double> edit, undo;
    const QList<TLTransformerNode*> transformers = main->transformerNodes();
    for (int round = 0; round < rounds; ++round) {
        const unsigned long long id = transformers.value((round * 37) % transformers.size())->id();
        CallgrindZone zone("navigator_edit");
        int before = resets;
        auto start = Clock::now();
        auto* op = new ObjectDeleteOperation(main, QList<unsigned long long>{id}, false);
        op->setDescription(QStringLiteral("Delete"));
        op->execute(false);
        benchAwaitReset(resets, before);
        edit.push_back(msSince(start));
        before = resets;
        start = Clock::now();
        sd.operationStack().undo();
        benchAwaitReset(resets, before);
        undo.push_back(msSince(start));
    }
    std::printf("%6d transformers (catalogue types), Transformers folder open:\n", int(transformers.size()));
    reportFigures("  delete one transformer + the tree's rebuild", edit, 0);
    reportFigures("  its undo + the tree's rebuild", undo, 0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    run(quick ? 500 : 5000, quick ? 1 : 7);
    runReferences(quick ? 500 : 5000, quick ? 1 : 9);
    // The catalogue only now: the figures above are of transformers it does not hold, as they always were.
    TransformerMgr::instance().loadTransformers();
    WorkspaceShape shape = workspaceShapeFromEnvironment(quick);
    shape.transformerTypes = TransformerMgr::instance().getVisibleTransformers();
    runEditUndo(shape, quick ? 1 : 7);
    return 0;
}
