// Compare mode end to end, on two generated 10,000-node workspaces (the right one with 1 % of its nodes
// edited: added and deleted transformers, parameter edits, an attribute on writer feature types).
//
// In the process, headless and in test mode, each round starts the whole editor as the command line
// `zyvtrellan --compare left.zqw right.zqw` does and measures until the comparison is shown and painted
// once (goal 2.5 s, the progress dialog's 600 ms floor included), then edits one parameter on the left and
// measures until the re-comparison is shown and painted (goal 1.5 s). Each figure is split into its parts:
//   start     editor start-up up to the comparison's task
//   load      reading both files (on the loader's thread)
//   model     comparison forms and the comparison result (on the loader's thread)
//   wait      the completion step waiting for the progress dialog's floor
//   views     the comparison tab with its views built and first shown (the canvases' first show included)
//   paint     the first frame of the window
// A last figure launches the program itself (`--compare … -IMMEDIATE-SHUTDOWN`) and takes the time to its
// exit. Prints medians. ZYV_BENCH_QUICK=1: 1,000 nodes, one round; ZYV_BENCH_NODES=N: N nodes.
//
// Then, on the comparison shown, the views' own figures (min, median and max over repeats):
//   cards       the main document's card model and card proxy built over its summary model (100 ms)
//   type filter "Transformers" only, or every kind again, in the filter dialog's list: the cards filtered
//               and the filtered changes dimmed on both canvases (50 ms); then with the repaints that follow
//   mirrored    500 objects selected on the left canvas at once: reported to the summary, chosen there,
//               the rest selected on the right canvas (50 ms); then the same with the left canvas's own
//               selecting and the repaints of both canvases
//   navigator   a side navigator made (the ordinary navigator's trees), then its first colouring: the
//               document's comparison states marked, the changes below each entry found, shown and
//               painted (200 ms)
//   zoom frame  one zoom step on the left canvas followed by the right one, both painted (16 ms)
//   card scroll one scroll step of the left summary view followed by the right one, both painted (16 ms)
// First, in the process without the editor, the property comparison dialog opened and styled (min,
// median and max): a transformer with 200 parameters of which 20 differ (200 ms), a feature type with
// 1,000 attributes (200 ms) and a user parameter (50 ms). ZYV_BENCH_PROPERTY_VIEWS_ONLY=1 stops there.
#include "benchtiming.h"
#include "editorstart.h"
#include "workspacegenerator.h"
#include "workspaceedits.h"

#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlgraphicsscene.h"
#include "compare/tldiffloader.h"
#include "compare/tldiffmanager.h"
#include "compare/tldiffnavigatorview.h"
#include "compare/tldiffsplitsummaryview.h"
#include "compare/tldiffsplitsuperdocview.h"
#include "compare/tldiffsummarycardmodel.h"
#include "compare/tldiffsummarycardproxymodel.h"
#include "compare/tldiffsummaryfilterwidget.h"
#include "compare/tldiffsummaryitem.h"
#include "compare/tldiffsummarymodel.h"
#include "compare/tldiffsummaryview.h"
#include "compare/tldiffpropertiesdialog.h"
#include "compare/tldiffsuperdocumentview.h"
#include "compare/tldiffsuperdocview.h"
#include "compare/tldiffview.h"
#include "widgets/qzyvselectionwidget.h"
#include "document/tlparametereditoperation.h"
#include "mainwindow/tlmainwindow.h"
#include "catalogue/transformermgr.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tlsuperdocrecoverymanager.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspacesaver.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

using benchtiming::Clock;
using benchtiming::median;
using benchtiming::msSince;

// Serves events until `done` holds; false when `failed` holds first.
bool serveUntil(const std::function<bool()>& done, const std::function<bool()>& failed)
{
    while (!done()) {
        if (failed())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

qint64 now()
{
    return QDeadlineTimer::current(Qt::PreciseTimer).deadline();
}

struct Parts
{
    std::vector<double> total, start, load, model, wait, views, paint;

    // From `startedAt` to the comparison shown at `shownAt`, then painted in paintMs.
    void add(qint64 startedAt, const TLDiffLoader::TaskTimes& times, qint64 shownAt, double paintMs)
    {
        total.push_back(double(shownAt - startedAt) + paintMs);
        start.push_back(double(times.taskStartedAt - startedAt));
        load.push_back(times.loadMs);
        model.push_back(times.compareMs);
        wait.push_back(double(times.completedAt - times.taskEndedAt));
        views.push_back(double(shownAt - times.completedAt));
        paint.push_back(paintMs);
    }

    void print(const char* what, double goalMs) const
    {
        std::printf("  %-14s %7.0f ms (goal %.0f: %s)  start %.0f, load %.0f, model %.0f, wait %.0f, views %.0f, "
                    "paint %.0f\n",
                    what, median(total), goalMs, median(total) <= goalMs ? "met" : "missed", median(start),
                    median(load), median(model), median(wait), median(views), median(paint));
    }
};

TLTransformerNode* firstTransformerWithParameters(TLSuperDoc& sd)
{
    for (TLTransformerNode* node : sd.mainDocument()->nonJunctionTransformerNodes()) {
        if (node->name().startsWith(QLatin1Char('T')) && !node->parameterNames().isEmpty())
            return node;
    }
    return nullptr;
}

double paintWindow(QWidget* window)
{
    const auto started = Clock::now();
    window->grab();
    return msSince(started);
}

struct ViewFigures
{
    std::vector<double> cards, typeFilter, typeFilterPainted, mirrored, mirroredPainted, navigatorMade, navigator, zoomFrame, scrollFrame;

    void print() const
    {
        benchtiming::reportFigures("  cards (model and proxy)", cards, 100);
        benchtiming::reportFigures("  type filter with canvas dimming", typeFilter, 50);
        benchtiming::reportFigures("  the same, repaints included", typeFilterPainted, 0);
        benchtiming::reportFigures("  500 canvas objects mirrored", mirrored, 50);
        benchtiming::reportFigures("  the same, selecting and painting included", mirroredPainted, 0);
        benchtiming::reportFigures("  a side navigator made (its trees)", navigatorMade, 0);
        benchtiming::reportFigures("  first navigator colouring", navigator, 200);
        benchtiming::reportFigures("  followed zoom, one frame", zoomFrame, 16);
        benchtiming::reportFigures("  card scrolling, one frame", scrollFrame, 16);
    }
};

// Runs what is queued (the repaints of what changed among them).
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The views' figures on the comparison shown.
bool measureViews(TLDiffManager& manager, ViewFigures& f)
{
    TLDiffView* view = manager.currentView();
    if (!view || !view->superDocView() || !view->superDocView()->splitView()) {
        std::printf("no comparison view\n");
        return false;
    }
    TLDiffSplitSuperDocView& split = *view->superDocView()->splitView();
    const TLDiffSplitSummaryView::SummaryViews views = view->summaryView()->activeSummaryViews();
    TLCanvas* left = split.leftView()->currentCanvas();
    TLCanvas* right = split.rightView()->currentCanvas();
    if (!views.isComplete() || !left || !right) {
        std::printf("the comparison views are incomplete\n");
        return false;
    }
    settle();

    for (int i = 0; i < 7; ++i) {
        const auto started = Clock::now();
        TLDiffSummaryCardModel cards(*views.model, false, nullptr);
        TLDiffSummaryCardProxyModel proxy(cards, nullptr);
        proxy.setSourceModel(&cards);
        proxy.sort(0, Qt::AscendingOrder);
        proxy.updateChangeCounts();
        f.cards.push_back(msSince(started));
    }

    QZYVSelectionWidget* kinds = view->summaryView()->filterWidget()->typeSelection();
    for (int i = 0; i < 10; ++i) {
        const QStringList chosen = i % 2 == 0 ? QStringList{QStringLiteral("Transformers")}
                                              : TLDiffSummaryFilterWidget::allComponentTypes();
        const auto started = Clock::now();
        kinds->setSelectedItems(chosen);
        f.typeFilter.push_back(msSince(started));
        settle();
        f.typeFilterPainted.push_back(msSince(started));
    }

    QList<TLObjectID> ids;
    for (TLTransformerNode* node : left->document()->transformerNodes()) {
        if (ids.size() == 500)
            break;
        ids.append(node->objectID());
    }
    // As an area drawn over them selects them: the objects are selected, then the scene tells of one
    // change. Mirrored: from that change until the summary has chosen its cards and the right canvas
    // the rest; painted: the left canvas's own selecting and the repaints of both canvases as well.
    const auto select = [left](const QList<TLObjectID>& chosen, const QList<TLObjectID>& dropped) {
        const QSignalBlocker quiet(left->scene());
        left->updateSelectedObjects(chosen, dropped);
    };
    for (int i = 0; i < 5; ++i) {
        const auto started = Clock::now();
        select(ids, {});
        const auto changed = Clock::now();
        emit left->scene()->selectionChanged();
        f.mirrored.push_back(msSince(changed));
        settle();
        f.mirroredPainted.push_back(msSince(started));
        select({}, ids);
        emit left->scene()->selectionChanged();
        settle();
    }

    for (int i = 0; i < 3; ++i) {
        const auto started = Clock::now();
        auto navigator = std::make_unique<TLDiffNavigatorView>(split.rightView(), manager.loader().beforeAfterDiff(),
                                                               true, nullptr);
        navigator->resize(300, 800);
        f.navigatorMade.push_back(msSince(started));
        const auto made = Clock::now();
        navigator->show();
        navigator->grab();
        f.navigator.push_back(msSince(made));
    }

    for (int i = 0; i < 20; ++i) {
        const auto started = Clock::now();
        left->setCurrentZoomLevel(left->currentZoomLevel() + (i < 10 ? 1 : -1));
        left->grabViewport();
        right->grabViewport();
        f.zoomFrame.push_back(msSince(started));
    }

    for (TLDiffSummaryView* summary : {views.leftView, views.rightView})
        for (int row = 0; row < views.cardProxyModel->rowCount(); ++row)
            summary->expand(views.cardProxyModel->index(row, 0));
    QScrollBar* bar = views.leftView->verticalScrollBar();
    for (int i = 0; i < 20; ++i) {
        const auto started = Clock::now();
        bar->setValue(bar->value() + (i < 10 ? 1 : -1) * std::max(1, bar->singleStep() * 3));
        views.leftView->viewport()->grab();
        views.rightView->viewport()->grab();
        f.scrollFrame.push_back(msSince(started));
    }
    return true;
}

// One round in the process: the comparison from the command line, then a re-comparison.
bool runRound(const QString& left, const QString& right, Parts& first, Parts& again, ViewFigures* views)
{
    const qint64 startedAt = now();
    auto app = benchtiming::startEditor({QStringLiteral("zyvtrellan"), QStringLiteral("--compare"), left, right});
    if (!app)
        return false;
    TLMainWindow* window = app->mainWindow();
    TLDiffManager& manager = *window->diffManager();
    const TLDiffLoader& loader = manager.loader();
    const auto failed = [&] { return !manager.isComparing() && !manager.isActive(); };
    if (!serveUntil([&] { return manager.comparisonCount() >= 1; }, failed)) {
        std::printf("the comparison failed: %s\n", qPrintable(loader.errorMessage()));
        return false;
    }
    const qint64 shownAt = now();
    first.add(startedAt, loader.lastTaskTimes(), shownAt, paintWindow(window));
    if (views && !measureViews(manager, *views))
        return false;

    // One parameter edit on the left: the documents are compared again and the views rebuilt.
    TLSuperDoc* doc = loader.beforeSuperDoc();
    TLTransformerNode* node = doc ? firstTransformerWithParameters(*doc) : nullptr;
    if (!node) {
        std::printf("no transformer to edit\n");
        return false;
    }
    const QString name = node->parameterNames().first();
    const int recompared = manager.recomparisonCount();
    const qint64 editedAt = now();
    doc->operationStack().execute(new TLParameterEditOperation(
        doc->mainDocument(), node, name, node->getParameterValue(name), QStringLiteral("bench edit"), false));
    if (!serveUntil([&] { return manager.recomparisonCount() > recompared; }, failed)) {
        std::printf("the re-comparison failed: %s\n", qPrintable(loader.errorMessage()));
        return false;
    }
    const qint64 reshownAt = now();
    again.add(editedAt, loader.lastTaskTimes(), reshownAt, paintWindow(window));

    manager.closeDiff();
    serveUntil([&] { return !manager.isComparing(); }, [] { return false; });
    if (app->isDocumentReady())
        app->coreDoc()->recoveryManager().unlink();
    return true;
}

// The program itself, launched and left to quit once the comparison is shown: launch to exit.
double runProgram(const QString& left, const QString& right)
{
    QTemporaryDir records;
    QTemporaryDir home;
    QProcess process;
    process.setProcessEnvironment(benchtiming::programEnvironment(records.path(), home.path()));
    const auto started = Clock::now();
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/zyvtrellan"),
                  {QStringLiteral("--compare"), left, right, QStringLiteral("-IMMEDIATE-SHUTDOWN")});
    if (!process.waitForStarted(10000) || !process.waitForFinished(300000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    return msSince(started);
}

// --- The property comparison dialog (in the process, no editor) -------------------------------------------

// A summary leaf of one kind and change, found below the model's roots.
const TLDiffSummaryItem* summaryLeaf(const TLDiffSummaryModel& model, TLDiffSummaryItem::ComponentType type)
{
    std::function<const TLDiffSummaryItem*(const QModelIndex&)> walk =
        [&](const QModelIndex& parent) -> const TLDiffSummaryItem* {
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            const TLDiffSummaryItem* item = model.getItem(index);
            if (item && item->hasNoChildren() && item->componentType() == type
                && item->changeType() == TLDiffSummaryItem::Modified)
                return item;
            if (const TLDiffSummaryItem* found = walk(index))
                return found;
        }
        return nullptr;
    };
    return walk(QModelIndex());
}

// Two loads of one workspace text, the second edited, compared.
struct ComparedPair
{
    ComparedPair(TLSuperDoc& original, const std::function<void(TLSuperDoc&)>& edit)
    {
        const QByteArray text = WorkspaceSaver::workspaceText(&original);
        for (std::unique_ptr<TLSuperDoc>* side : {&before, &after}) {
            *side = std::make_unique<TLSuperDoc>();
            WorkspaceLoader((*side).get(), QStringLiteral("/bench/w.zqw")).loadFromBuffer(text);
        }
        edit(*after);
        for (TLSuperDoc* side : {before.get(), after.get()})
            for (TLDoc* doc : side->documents())
                doc->generateDiffForm();
        result.emplace(*before, *after);
        model = std::make_unique<TLDiffSummaryModel>(ui::wksp::diff::DocumentDiff(std::cref(*result->mainDocument())),
                                                     std::function<TLCanvas*(TLFeatLink*)>(), nullptr);
    }
    std::unique_ptr<TLSuperDoc> before;
    std::unique_ptr<TLSuperDoc> after;
    std::optional<ui::wksp::diff::Workspace> result;
    std::unique_ptr<TLDiffSummaryModel> model;
};

// The dialog of a leaf built, styled, shown and laid out, as the summary opens it.
std::vector<double> timeDialog(const TLDiffSummaryItem* item, int repeats)
{
    std::vector<double> figures;
    if (!item)
        return figures;
    for (int i = 0; i < repeats; ++i) {
        const auto start = Clock::now();
        {
            TLDiffPropertiesDialog dialog(QStringLiteral("Left"), QStringLiteral("Right"), *item, false, nullptr);
            item->configureDialog(dialog);
            dialog.show();
            QCoreApplication::processEvents();
            figures.push_back(msSince(start));
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return figures;
}

// A catalogue that holds one more transformer, "BenchWide", with `parameters` text parameters.
bool writeWideCatalogue(const QString& source, const QString& folder, int parameters)
{
    QDirIterator files(source, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString target = folder + path.mid(source.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(path, target))
            return false;
    }
    QJsonArray lines{QStringLiteral("GUI TEXT XFORMER_NAME Transformer Name:")};
    for (int i = 0; i < parameters; ++i)
        lines.append(QStringLiteral("GUI TEXT P%1 Parameter %1:").arg(i));
    const QJsonObject version{{"version", 1}, {"changeLog", QJsonArray{"First version."}},
                              {"inputPorts", QJsonArray{"INPUT"}}, {"outputPorts", QJsonArray{"OUTPUT"}},
                              {"parameters", lines}};
    const QJsonObject definition{{"info", QJsonObject{{"name", "BenchWide"},
                                                      {"categories", QJsonArray{"Filters and Joins"}},
                                                      {"description", QJsonArray{"Many parameters."}}}},
                                 {"versions", QJsonArray{version}}};
    QFile file(folder + QStringLiteral("/transformers/BenchWide.json"));
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(definition).toJson()) > 0;
}

// The three figures of the property comparison dialog: a transformer with 200 parameters of which 20
// differ (200 ms), a feature type with 1,000 attributes of which 10 differ and one more on the right
// (200 ms), a user parameter whose prompt and default differ (50 ms).
bool propertyViewFigures(int repeats)
{
    TransformerMgr& transformers = TransformerMgr::instance();
    const QString bundled = transformers.bundledCatalogueFolder();
    const QString user = transformers.userTransformerFolder();
    QTemporaryDir catalogue;
    if (!writeWideCatalogue(bundled, catalogue.path(), 200))
        return false;
    transformers.setFolders(catalogue.path(), QString());
    transformers.loadTransformers();

    std::vector<double> transformerFigures;
    {
        TLSuperDoc original;
        TLTransformerNode* wide = original.mainDocument()->addTransformer(QStringLiteral("BenchWide"), QStringLiteral("Wide"));
        for (int i = 0; i < 200; ++i)
            wide->setParameterValue(QStringLiteral("P%1").arg(i), QStringLiteral("value %1").arg(i));
        ComparedPair pair(original, [](TLSuperDoc& after) {
            for (TLTransformerNode* node : after.mainDocument()->transformerNodes())
                for (int i = 0; i < 200; i += 10)
                    node->setParameterValue(QStringLiteral("P%1").arg(i), QStringLiteral("changed %1").arg(i));
        });
        transformerFigures = timeDialog(summaryLeaf(*pair.model, TLDiffSummaryItem::Transformers), repeats);
    }
    std::vector<double> featureTypeFigures;
    {
        TLSuperDoc original;
        TLMainDoc* main = original.mainDocument();
        DatasetMgr* reader = main->addReader(QStringLiteral("CSV"), QStringLiteral("wide.csv"));
        TLRecordNode* node = main->addFeatureType(reader->keyword(), QStringLiteral("wide"));
        for (int i = 0; i < 1000; ++i)
            node->recordFeatureType()->addAttribute(
                zqw::AttributeDef{QStringLiteral("a%1").arg(i), QStringLiteral("zyv_int32"), {}, {}});
        ComparedPair pair(original, [](TLSuperDoc& after) {
            for (TLRecordNode* record : after.mainDocument()->recordNodeMgr()->getList()) {
                for (int i = 0; i < 1000; i += 100)
                    record->recordFeatureType()->removeAttribute(
                        record->recordFeatureType()->attribute(QStringLiteral("a%1").arg(i)));
                record->recordFeatureType()->addAttribute(
                    zqw::AttributeDef{QStringLiteral("extra"), QStringLiteral("zyv_real64"), {}, {}});
            }
        });
        featureTypeFigures = timeDialog(summaryLeaf(*pair.model, TLDiffSummaryItem::ReaderFeatureTypes), repeats);
    }
    std::vector<double> userParameterFigures;
    {
        TLSuperDoc original;
        TLParameterDef definition;
        definition.name = QStringLiteral("LIMIT");
        definition.guiType = QStringLiteral("TEXT");
        definition.prompt = QStringLiteral("Limit:");
        definition.kind = kUserParameter;
        original.mainDocument()->globalParameterManager()->addGlobalParameter(nullptr, definition.name, QString(), -1,
                                                                            definition, 0, nullptr,
                                                                            QStringLiteral("10"));
        ComparedPair pair(original, [definition](TLSuperDoc& after) mutable {
            GlobalParameterMgr* manager = after.mainDocument()->globalParameterManager();
            manager->deleteParameter(definition.name);
            definition.prompt = QStringLiteral("Upper limit:");
            manager->addGlobalParameter(nullptr, definition.name, QString(), -1, definition, 0, nullptr,
                                        QStringLiteral("20"));
        });
        userParameterFigures = timeDialog(summaryLeaf(*pair.model, TLDiffSummaryItem::UserParameters), repeats);
    }
    transformers.setFolders(bundled, user);
    transformers.loadTransformers();
    if (transformerFigures.empty() || featureTypeFigures.empty() || userParameterFigures.empty()) {
        std::printf("property views: a compared component was not found\n");
        return false;
    }
    std::printf("the property comparison dialog, opened and styled (%d repeats):\n", repeats);
    benchtiming::reportFigures("  transformer, 200 parameters (20 changed)", transformerFigures, 200);
    benchtiming::reportFigures("  feature type, 1,000 attributes", featureTypeFigures, 200);
    benchtiming::reportFigures("  user parameter", userParameterFigures, 50);
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("ZYV_TEST_MODE", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    int nodes = quick ? 1000 : 10000;
    if (const int asked = qEnvironmentVariableIntValue("ZYV_BENCH_NODES"); asked > 0)
        nodes = asked;
    const int rounds = quick ? 1 : 3;

    if (!propertyViewFigures(quick ? 3 : 15))
        return 1;
    if (qEnvironmentVariableIntValue("ZYV_BENCH_PROPERTY_VIEWS_ONLY") == 1)
        return 0;

    QTemporaryDir dir;
    const QString left = dir.filePath(QStringLiteral("left.zqw"));
    const QString right = dir.filePath(QStringLiteral("right.zqw"));
    {
        WorkspaceShape shape;
        shape.nodes = nodes;
        shape.links = nodes * 6 / 5;
        shape.datasets = std::max(4, nodes / 500);
        TLSuperDoc doc;
        WorkspaceGenerator::generate(doc, shape);
        if (!WorkspaceSaver(&doc, left).save())
            return 1;
        editOnePercent(doc, nodes);
        if (!WorkspaceSaver(&doc, right).save())
            return 1;
    }

    Parts first;
    Parts again;
    ViewFigures views;
    for (int round = 0; round < rounds; ++round) {
        if (!runRound(left, right, first, again, round == 0 ? &views : nullptr))
            return 1;
    }
    std::vector<double> program;
    for (int round = 0; round < rounds; ++round)
        program.push_back(runProgram(left, right));

    std::printf("%d nodes a side, %d rounds (medians):\n", nodes, rounds);
    first.print("command line", 2500);
    again.print("re-comparison", 1500);
    std::printf("  %-14s %7.0f ms (launch to exit, -IMMEDIATE-SHUTDOWN)\n", "program", median(program));
    std::printf("the views, on the comparison shown:\n");
    views.print();
    std::fflush(stdout);
    return 0;
}
