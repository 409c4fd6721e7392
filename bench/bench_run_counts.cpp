// Feature-count benchmark: a report of 5,000 keys (the output ports and links of a chain of 2,500
// transformers) applied on the GUI thread by the feature counter, up to the workspace's change
// notification: the goal is at most 5 ms. Each round's report changes every count. Median of 20 rounds
// (ZYV_BENCH_QUICK=1: 3 rounds).
#include "benchtiming.h"
#include "run/tlfeaturecounter.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tldocappnotifier.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

#include <QtWidgets/QApplication>

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    const int rounds = quick ? 3 : 20;
    constexpr int kTransformers = 2500;

    TLSuperDoc superDoc;
    TLDoc* doc = superDoc.mainDocument();
    QList<QByteArray> keys;
    TLTransformerNode* previous = nullptr;
    for (int i = 0; i < kTransformers; ++i) {
        TLTransformerNode* t = doc->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("T%1").arg(i), QPointF(i * 200, 0));
        keys.append(TLFeatureCounter::countKey(t->outputs().first()));
        if (previous)
            keys.append(TLFeatureCounter::countKey(doc->addFeatureLink(previous->outputs().first()->id(), t->inputs().first()->id())));
        previous = t;
    }
    keys.append("LINK -1 0"); // 5,000 keys
    int notified = 0;
    QObject::connect(doc->appNotifier(), &TLDocAppNotifier::objectsModified, [&notified](const auto& modified) {
        notified += int(modified.size());
    });
    TLFeatureCounter counter;
    counter.setDocumentSource([&superDoc] { return &superDoc; });
    std::vector<double> ms;
    for (int round = 0; round < rounds; ++round) {
        TLFeatureCounter::Report report;
        report.reserve(keys.size());
        for (const QByteArray& key : std::as_const(keys))
            report.insert(key, 1);
        const auto start = benchtiming::Clock::now();
        counter.updateFeatureCount(report);
        ms.push_back(benchtiming::msSince(start));
    }
    std::printf("count report of %lld keys applied on the GUI thread: median %.2f ms (goal <= 5 ms), %d rounds, %d objects "
                "reported modified\n",
                static_cast<long long>(keys.size()), benchtiming::median(ms), rounds, notified);
    return 0;
}
