// Reader, writer, feature-type and attribute commands on a generated 10,000-node workspace (a tenth with
// ZYV_BENCH_QUICK=1), with the bundled catalogue: the feature-type information of a transformer's
// dialog over 1,000 feature types; a cached schema asked again; sorting and copying 1,000 attributes,
// each with its undo; the cache form of "Inspect cached features..." handling one modification report;
// the navigator menu of a dataset in a workspace of 200 datasets. Prints min/median/max of the rounds.
#include "benchtiming.h"
#include "chaincanvas.h"
#include "workspacegenerator.h"

#include "actions/copyattributesfromfeaturetypeaction.h"
#include "actions/sortattributesoperation.h"
#include "actions/visualizeaction.h"
#include "catalogue/transformermgr.h"
#include "navigator/tlworkspacedocumentdatasetitem.h"
#include "parameters/tltransformeruicontext.h"
#include "uicore/parsabletext.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using benchtiming::Clock;
using benchtiming::msSince;
using benchtiming::reportFigures;

// The generated workspace on a shown canvas, with a transformer fed by a reader feature type and a
// reader feature type of `wide` attributes beside an empty one.
struct Workspace
{
    Workspace(const WorkspaceShape& shape, int wide)
    {
        WorkspaceGenerator::generate(superDoc, shape);
        TLMainDoc* main = superDoc.mainDocument();
        main->addReader(QStringLiteral("CSV"), QStringLiteral("/in/wide.csv"), QStringLiteral("WIDE"));
        wideNode = main->addFeatureType(QStringLiteral("WIDE"), QStringLiteral("wide"), QPointF(-800, 0));
        for (int a = wide - 1; a >= 0; --a) {
            TLAttribute* attribute = wideNode->recordFeatureType()->addAttribute(
                {QStringLiteral("attr_%1").arg(a), QStringLiteral("varchar(20)"), QString(), QString()});
            attribute->setExposed(true);
        }
        emptyNode = main->addFeatureType(QStringLiteral("WIDE"), QStringLiteral("empty"), QPointF(-800, -200));
        transformer = main->addTransformer(QStringLiteral("AttributeKeeper"), QStringLiteral("Keep"), QPointF(-400, 0));
        transformer->addFeatureType(QStringLiteral("INPUT"), TLObjProps::InputPort);
        transformer->addFeatureType(QStringLiteral("OUTPUT"), TLObjProps::OutputPort);
        main->addFeatureLink(wideNode->recordFeatureType()->port()->id(), transformer->inputs().first()->id());
        canvas = std::make_unique<TLCanvas>(main);
        canvas->resize(1200, 800);
        canvas->show();
        QCoreApplication::processEvents();
    }
    ~Workspace() { canvas.reset(); }
    TLSuperDocOperationStack& stack() { return superDoc.operationStack(); }

    ChainCanvasDelegate delegate;
    TLSuperDoc superDoc{&delegate};
    TLRecordNode* wideNode = nullptr;
    TLRecordNode* emptyNode = nullptr;
    TLTransformerNode* transformer = nullptr;
    std::unique_ptr<TLCanvas> canvas;
};

int countFeatureTypes(const TLSuperDoc& sd)
{
    return int(sd.mainDocument()->recordNodes().size());
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    benchtiming::useHeadlessTestMode(home.path());
    QApplication app(argc, argv);
    ui::core::SettingsManager::instance()->setTestMode(true);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    const int rounds = quick ? 3 : 9;
    TransformerMgr::instance().loadTransformers();

    WorkspaceShape shape = workspaceShapeFromEnvironment(quick);
    shape.datasets = quick ? 4 : 40; // 25 feature types each: 1,000
    Workspace w(shape, quick ? 100 : 1000);
    std::printf("dataset and attribute commands: %d nodes, %d feature types, %d rounds\n",
                int(w.superDoc.mainDocument()->getAllNetworkNodes().size()), countFeatureTypes(w.superDoc), rounds);

    // The feature-type information a transformer's dialog asks for: every feature type with SQLite types.
    {
        std::vector<double> figures;
        int entries = 0;
        for (int r = 0; r < rounds; ++r) {
            TLTransformerUIContext context(w.transformer);
            const auto start = Clock::now();
            entries = int(context.getFeatureTypeInfo().size());
            figures.push_back(msSince(start));
        }
        std::printf("  (%d feature types in the answer)\n", entries);
        reportFigures("getFeatureTypeInfo, 1,000 feature types", figures, 100);
    }

    // A cached schema asked for again: no engine command, a copy from the process-wide cache.
    {
        const QString store = home.filePath(QStringLiteral("cache.kdq"));
        QFile file(store);
        if (file.open(QIODevice::WriteOnly)) {
            QByteArray attributes;
            for (int a = 0; a < 200; ++a)
                attributes += QByteArray(a ? "," : "") + "{\"name\":\"a" + QByteArray::number(a) + "\",\"type\":\"buffer\"}";
            file.write("{\"featureType\":\"ft\",\"attributes\":[" + attributes + "],\"geometry\":\"point\"}\n");
            file.close();
        }
        const auto first = Clock::now();
        const int read = int(TLTransformerUIContext::schemaFromKDQ({store}).attributeNames.size());
        const double firstMs = msSince(first);
        std::vector<double> figures;
        for (int r = 0; r < rounds * 10; ++r) {
            const auto start = Clock::now();
            TLTransformerUIContext::schemaFromKDQ({store});
            figures.push_back(msSince(start));
        }
        std::printf("  (first read through the engine: %.2f ms, %d attributes)\n", firstMs, read);
        reportFigures("cached schema, asked again", figures, 1);
        std::vector<double> fresh;
        for (int r = 0; r < rounds; ++r) {
            const auto start = Clock::now();
            TLTransformerUIContext::performReadSchema({store});
            fresh.push_back(msSince(start));
        }
        reportFigures("  a fresh read of that store (one command)", fresh, 0);
    }

    // Sorting 1,000 attributes, and its undo.
    {
        std::vector<double> done, undone;
        for (int r = 0; r < rounds; ++r) {
            auto start = Clock::now();
            (new SortAttributesOperation(w.superDoc.mainDocument(), w.wideNode->recordFeatureType()->id()))->execute(false);
            done.push_back(msSince(start));
            start = Clock::now();
            w.stack().undo();
            undone.push_back(msSince(start));
        }
        reportFigures("sort 1,000 attributes", done, 50);
        reportFigures("  its undo", undone, 50);
    }

    // Copy Attributes From Feature Type of 1,000 attributes (the choice of the source answered), and its undo.
    {
        std::vector<double> done, undone;
        for (int r = 0; r < rounds; ++r) {
            CopyAttributesFromFeatureTypeAction action(w.canvas.get(), w.emptyNode->id(), nullptr);
            QZYVScriptedAnswer answer;
            answer.match = QStringLiteral("Copy Attributes");
            answer.answer = QStringLiteral("Ok");
            answer.values.insert(QStringLiteral("CHOICEMAC"), ui::core::zyvParsableTextEncode(QStringLiteral("wide [WIDE]")));
            QZYVInteraction::pushAnswer(answer);
            auto start = Clock::now();
            action.trigger();
            done.push_back(msSince(start));
            const int copied = int(w.emptyNode->recordFeatureType()->attributes().size());
            start = Clock::now();
            w.stack().undo();
            undone.push_back(msSince(start));
            if (r == 0)
                std::printf("  (%d attributes copied)\n", copied);
        }
        reportFigures("copy 1,000 attributes from a feature type", done, 50);
        reportFigures("  its undo", undone, 50);
    }

    // The cache form's handling of one modification report (attribute edits on 1,000 other objects),
    // with 100 selected objects to follow.
    {
        QList<unsigned long long> ids;
        const QList<TLNetworkNode*> nodes = w.superDoc.mainDocument()->getAllNetworkNodes();
        for (int i = 0; i < 100 && i < nodes.size(); ++i)
            ids.append(nodes.at(i)->id());
        std::unique_ptr<VisualizeAction> form(VisualizeAction::newViewCache(w.canvas.get(), ids, nullptr));
        TLDocAppNotifier::ModificationSet report;
        for (int i = 100; i < 1100 && i < nodes.size(); ++i)
            report.insert(nodes.at(i)->id(), TLObjProps::Modifications(0x10));
        std::vector<double> figures;
        for (int r = 0; r < rounds * 10; ++r) {
            const auto start = Clock::now();
            form->onObjectsModified(report);
            figures.push_back(msSince(start));
        }
        reportFigures("cache form, one report of 1,000 objects", figures, 1);
    }

    // The navigator menu of a dataset in a workspace of 200 datasets (5 feature types each).
    {
        WorkspaceShape many = workspaceShapeFromEnvironment(quick);
        many.datasets = quick ? 20 : 200;
        many.featureTypesPerDataset = 5;
        TLSuperDoc sd;
        WorkspaceGenerator::generate(sd, many);
        TLMainDoc* main = sd.mainDocument();
        const QStringList keywords = main->keywords();
        std::vector<double> figures;
        for (int r = 0; r < rounds; ++r) {
            DatasetMgr* dataset = main->datasetMgr(keywords.at(keywords.size() / 2 + r % 2));
            TLWorkspaceDocumentDatasetItem item(dataset, nullptr);
            const auto start = Clock::now();
            std::unique_ptr<QMenu> menu = item.contextMenu();
            figures.push_back(msSince(start));
            if (r == 0)
                std::printf("  (%d datasets; the menu holds %d entries)\n", int(keywords.size()), int(menu->actions().size()));
        }
        reportFigures("dataset menu, 200 datasets", figures, 50);
    }
    return 0;
}
