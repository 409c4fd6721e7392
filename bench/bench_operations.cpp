// Graph edit benchmark: deleting 1,000 linked transformers out of a 10,000-node chain and undoing it
// (with smart delete asked for: with many ports on both sides it reconnects nothing, so the figure is
// the deletion's own), and inserting a transformer
// into a link of a 5,000-node chain by automatic insertion, with its undo; forcing a link style down a
// 20-layer diamond (each link once, not once per path). On a 10,000-node workspace whose 500 user
// parameters are each used by 20 transformers, with 20 instances of a custom transformer: deleting
// a parameter with its undo, a rename, cleaning a chain of 100 unreferenced parameters, swapping a
// dataset to a named connection and connecting a feature type to a FeatureWriter. ZYV_BENCH_QUICK=1
// uses a tenth of the sizes. Prints the median (with min and max for the parameter steps) of several
// rounds.
#include "benchtiming.h"
#include "operations/autoinsertoperation.h"
#include "operations/deleteunreferenceduserparametersoperation.h"
#include "operations/deleteuserparameteroperation.h"
#include "operations/quickconnectoperation.h"
#include "operations/tlswapnamedconnectionoperation.h"
#include "operations/userparameditdefinitionoperation.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlsubdoc.h"
#include "operations/linksetstyleoperation.h"
#include "operations/objectdeleteoperation.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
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

// A chain of `n` transformers, each linked to the next.
std::vector<TLTransformerNode*> chain(TLDoc* doc, int n)
{
    std::vector<TLTransformerNode*> nodes;
    nodes.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        nodes.push_back(doc->addTransformer(QStringLiteral("AttributeManager"), QString(), QPointF(i * 200.0, 0)));
        if (i > 0)
            doc->addFeatureLink(nodes[size_t(i) - 1]->outputs().first()->id(), nodes[size_t(i)]->inputs().first()->id());
    }
    return nodes;
}

void addUserParameter(TLDoc* doc, const QString& name, const QString& value)
{
    TLParameterDef def;
    def.name = name;
    def.defaultValue = value;
    doc->globalParameterManager()->addGlobalParameter(nullptr, name, QString(), -1, def, 0, nullptr, value);
}

// Times `step` then its undo, `rounds` times, each round starting from the same history; prints
// min/median/max of the step alone and of step and undo together.
template <class Make>
void timeStep(TLSuperDoc& sd, const char* what, int rounds, Make make)
{
    std::vector<double> step, both;
    for (int r = 0; r < rounds; ++r) {
        const auto t0 = Clock::now();
        TLSuperDocOperation* op = make();
        op->execute(true);
        const double done = msSince(t0);
        sd.operationStack().undoLast();
        step.push_back(done);
        both.push_back(msSince(t0));
        sd.operationStack().reset();
    }
    std::sort(step.begin(), step.end());
    std::sort(both.begin(), both.end());
    std::printf("%s: %.2f ms (min %.2f, max %.2f); with undo %.2f ms (min %.2f, max %.2f); medians of %d\n", what,
                median(step), step.front(), step.back(), median(both), both.front(), both.back(), rounds);
}

void parameterSteps(bool quick, int rounds)
{
    const int parameters = quick ? 50 : 500;
    const int instances = 20;
    const int nodes = parameters * 20 + instances + 2;
    const int chainLength = 100;
    TLSuperDoc sd;
    TLMainDoc* doc = sd.mainDocument();
    for (int p = 0; p < parameters; ++p)
        addUserParameter(doc, QStringLiteral("P_%1").arg(p), QStringLiteral("value %1").arg(p));
    const std::vector<TLTransformerNode*> all = chain(doc, nodes - instances - 2);
    const int usesPerParameter = int(all.size()) / parameters;
    for (size_t i = 0; i < all.size(); ++i)
        all[i]->setParameterValue(QStringLiteral("ATTR_TABLE"),
                                  QStringLiteral("x,$(P_%1)").arg(qsizetype(i) / usesPerParameter % parameters));
    TLSubDoc* sub = sd.createSubDocument(QStringLiteral("Custom"));
    addUserParameter(sub, QStringLiteral("CP"), QStringLiteral("default"));
    sub->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("Inner"), QPointF())
        ->setParameterValue(QStringLiteral("ATTR_TABLE"), QStringLiteral("$(CP)"));
    for (int i = 0; i < instances; ++i)
        doc->addSubDocTransformer(sub, false, QPointF(i * 200.0, 400));
    sub->autoPublishParameters();
    for (TLTransformerNode* instance : sub->instances())
        instance->setParameterValue(QStringLiteral("CP"), QStringLiteral("own"));
    GlobalParameterMgr* mgr = doc->globalParameterManager();
    std::printf("parameter workspace: %d nodes, %d user parameters each used by %d transformers, %d instances\n",
                int(doc->transformerNodes().size()) + 2, parameters, int(mgr->getOwners(QStringLiteral("P_1")).size()),
                instances);

    const QString deleted = QStringLiteral("P_%1").arg(parameters / 2);
    timeStep(sd, "delete a user parameter used by its transformers", rounds,
             [&] { return new DeleteUserParameterOperation(doc, deleted); });
    timeStep(sd, "delete a custom transformer's parameter (20 instances)", rounds,
             [&] { return new DeleteUserParameterOperation(sub, QStringLiteral("CP")); });
    timeStep(sd, "rename a user parameter used by its transformers", rounds, [&] {
        const TLParameterDef old = *mgr->parameterDefinition(QStringLiteral("P_1"));
        TLParameterDef renamed = old;
        renamed.setName(QStringLiteral("P_1_RENAMED"));
        return new UserParamEditDefinitionOperation(doc, {renamed}, {old}, nullptr);
    });

    // A chain of unreferenced parameters, each referring to the next.
    for (int c = chainLength; c >= 1; --c)
        addUserParameter(doc, QStringLiteral("C_%1").arg(c),
                         c == chainLength ? QStringLiteral("end") : QStringLiteral("$(C_%1)").arg(c + 1));
    timeStep(sd, "clean a chain of 100 unreferenced parameters", rounds,
             [&] { return new DeleteUnreferencedUserParametersOperation(doc); });
    for (int c = 1; c <= chainLength; ++c)
        mgr->deleteParameter(QStringLiteral("C_%1").arg(c));

    DatasetMgr* dataset = doc->addReader(QStringLiteral("POSTGIS"), QStringLiteral("roads"), QStringLiteral("DB_1"));
    for (const char* name : {"DB_1_HOST", "DB_1_PORT", "DB_1_USER_NAME", "DB_1_PASSWORD"}) {
        TLParameterDef def;
        def.name = QString::fromLatin1(name);
        dataset->addFormatParameter(def, QStringLiteral("v"), -1);
    }
    timeStep(sd, "swap a dataset to a named connection", rounds, [&] {
        return new TLSwapNamedConnectionOperation(doc, QStringLiteral("DB_1"), QStringLiteral("DB_1_"),
                                                  QList<QString>{"DB_1_HOST", "DB_1_PORT", "DB_1_USER_NAME",
                                                                 "DB_1_PASSWORD"},
                                                  QStringLiteral("GUI NAMED_DB_CONNECTION DB_1_CONNECTION POSTGIS Connection:"),
                                                  QStringLiteral("Roads DB"));
    });

    TLTransformerNode* writer = doc->addTransformer(QStringLiteral("FeatureWriter"), QStringLiteral("Writer"),
                                                    QPointF(0, 800), TLObject::INVALID_ID, 1, 1);
    writer->setParameterValue(QStringLiteral("FORMAT"), QStringLiteral("SQLITE3"));
    writer->refreshInputs(false);
    TLTransformerNode* last = all.back();
    for (int a = 0; a < 20; ++a)
        last->outputs().first()->featureType()->addAttribute(
            zqw::AttributeDef{QStringLiteral("attr_%1").arg(a), QStringLiteral("zyv_int32"), QString(), QString()});
    timeStep(sd, "connect a feature type to a FeatureWriter", rounds, [&] {
        return new QuickConnectOperation(doc, last->outputs().first(), writer->inputs().first());
    });
    auto* connect = new QuickConnectOperation(doc, last->outputs().first(), writer->inputs().first());
    connect->execute(true);
    if (!writer->getParameterValue(QStringLiteral("WRITER_FEATURE_TYPE_PARAMS")).contains(QLatin1String("ftp_user_attributes")))
        std::printf("unexpected: the FeatureWriter has no entry for the connected feature type\n");
}

} // namespace

int main(int argc, char** argv)
{
    // Automatic insertion makes pop-up actions, which need the GUI application.
    QApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    const int nodes = quick ? 1000 : 10000;
    const int removed = quick ? 100 : 1000;
    const int chainLength = quick ? 500 : 5000;
    const int rounds = 5;

    {
        TLSuperDoc sd;
        TLMainDoc* doc = sd.mainDocument();
        const std::vector<TLTransformerNode*> all = chain(doc, nodes);
        // Every tenth node: each removal reconnects its neighbours.
        QList<unsigned long long> ids;
        for (int i = 1; ids.size() < removed; i += nodes / removed)
            ids.append(all[size_t(i)]->id());
        std::vector<double> del, undo;
        for (int r = 0; r < rounds; ++r) {
            const auto t0 = Clock::now();
            auto* op = new ObjectDeleteOperation(doc, ids, true);
            op->execute(true);
            del.push_back(msSince(t0));
            if (doc->transformerNodes().size() != nodes - removed)
                std::printf("unexpected: %lld nodes left\n", qlonglong(doc->transformerNodes().size()));
            const auto t1 = Clock::now();
            sd.operationStack().undoLast();
            undo.push_back(msSince(t1));
            // Drop the undone step, so that every round starts from the same history.
            sd.operationStack().reset();
        }
        std::printf("delete %d of %d nodes: %.1f ms; undo: %.1f ms (medians of %d)\n", removed, nodes,
                    median(del), median(undo), rounds);
    }
    {
        TLSuperDoc sd;
        TLMainDoc* doc = sd.mainDocument();
        const std::vector<TLTransformerNode*> all = chain(doc, chainLength);
        TLFeatLink* middle = all[size_t(chainLength / 2)]->inputs().first()->connectedFeatureLinks().first();
        const unsigned long long linkId = middle->id();
        std::vector<double> insert, undo;
        for (int r = 0; r < rounds; ++r) {
            TLTransformerNode* n = doc->addTransformer(QStringLiteral("Tester"), QString(), QPointF(0, 500));
            const auto t0 = Clock::now();
            auto* op = new AutoInsertOperation(doc, n->id(), {linkId});
            op->execute(true);
            insert.push_back(msSince(t0));
            if (doc->linkWithID(linkId) || n->inputs().first()->connectedFeatureLinks().size() != 1)
                std::printf("unexpected: the link was not replaced\n");
            const auto t1 = Clock::now();
            sd.operationStack().undoLast();
            undo.push_back(msSince(t1));
            sd.operationStack().reset();
            doc->deleteObject(n->id());
        }
        std::printf("auto-insert into a %d-node chain: %.2f ms; undo: %.2f ms (medians of %d)\n", chainLength,
                    median(insert), median(undo), rounds);
    }
    {
        // A diamond of 20 layers of two transformers, each linked to both of the next layer: 76 links,
        // 71 of them downstream of the first link (itself included) along 2^18 paths. Forcing a style
        // downstream restyles each of those once.
        TLSuperDoc sd;
        TLMainDoc* doc = sd.mainDocument();
        const int layers = 20;
        std::vector<std::vector<TLTransformerNode*>> grid(static_cast<size_t>(layers), std::vector<TLTransformerNode*>());
        for (int l = 0; l < layers; ++l)
            for (int k = 0; k < 2; ++k)
                grid[size_t(l)].push_back(doc->addTransformer(QStringLiteral("AttributeManager"), QString(),
                                                              QPointF(l * 200.0, k * 100.0)));
        for (int l = 0; l + 1 < layers; ++l)
            for (TLTransformerNode* from : grid[size_t(l)])
                for (TLTransformerNode* to : grid[size_t(l) + 1])
                    doc->addFeatureLink(from->outputs().first()->id(), to->inputs().first()->id());
        const unsigned long long first =
            grid[0][0]->outputs().first()->connectedFeatureLinks().first()->id();
        const ui::core::LinkStyle style(QStringLiteral("Red"), ui::core::Colour<int>(255, 0, 0),
                                        ui::core::Colour<int>(255, 0, 0), ui::core::LinkStyle::kSolidLine,
                                        ui::core::LinkStyle::kThickWidth);
        std::vector<double> propagate, undo;
        int restyled = 0;
        for (int r = 0; r < rounds; ++r) {
            const auto t0 = Clock::now();
            auto* op = new LinkSetStyleOperation(doc, {first}, style, LinkSetStyleOperation::DownstreamForce);
            op->execute(true);
            propagate.push_back(msSince(t0));
            restyled = int(op->savedStyles().size());
            const auto t1 = Clock::now();
            sd.operationStack().undoLast();
            undo.push_back(msSince(t1));
            sd.operationStack().reset();
        }
        std::printf("force a style down a %d-layer diamond: %d links in %.2f ms; undo: %.2f ms (medians of %d)\n",
                    layers, restyled, median(propagate), median(undo), rounds);
    }
    parameterSteps(quick, 9);
    return 0;
}
