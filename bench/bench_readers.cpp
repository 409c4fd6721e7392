// Readers benchmark: Add Reader of a generated 200 MB CSV, from OK in the format dialog to the dataset in
// the workspace (the engine reads a bounded sample of the schema, so the size hardly counts); and the
// update of a reader with 500 feature types, each linked to a transformer, with its undo.
// And the generation of a workspace of 1,000 feature types from a directives file (1,000 CSV datasets),
// from the request to the generated workspace loaded in the editor.
// ZYV_BENCH_QUICK=1 uses a 20 MB file, 50 feature types and 100 datasets. Prints medians of several rounds.
#include "benchtiming.h"

#include "app/tlapp.h"
#include "document/datasetrequeststate.h"
#include "document/documentcontroller.h"
#include "operations/datasetupdateoperation.h"
#include "prompter/qzyvformatdialog.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using benchtiming::Clock;
using benchtiming::median;
using benchtiming::msSince;

// A CSV of about `bytes` bytes: an id, a name, coordinates and a value per row.
bool writeCsv(const QString& path, qint64 bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("id,name,x,y,value\n");
    QByteArray block;
    qint64 row = 0;
    while (f.size() < bytes) {
        block.clear();
        for (int i = 0; i < 10000; ++i, ++row)
            block += QByteArray::number(row) + ",feature number " + QByteArray::number(row) + ","
                + QByteArray::number(row % 1000) + ".5," + QByteArray::number(row % 777) + ".25,"
                + QByteArray::number(row * 7 % 100003) + "\n";
        f.write(block);
    }
    return true;
}

// A reader with `n` feature types, each linked to a transformer of its own.
void readerWithLinks(TLMainDoc* main, const QString& keyword, int n, bool withTransformers)
{
    main->addReader(QStringLiteral("CSV"), QStringLiteral("/d/all.csv"), keyword);
    for (int i = 0; i < n; ++i) {
        TLRecordNode* node = main->addFeatureType(keyword, QStringLiteral("type%1").arg(i), QPointF(0, i * 80.0));
        if (!withTransformers)
            continue;
        TLTransformerNode* t = main->addTransformer(QStringLiteral("AttributeManager"), QString(), QPointF(300, i * 80.0));
        main->addFeatureLink(node->outputs().first()->id(), t->inputs().first()->id());
    }
}

// The generation of a workspace from directives naming `datasets` CSV files, each a feature type.
int benchGeneration(const QString& folder, int datasets, int rounds)
{
    QByteArray directives = "GENERATE CSV GEOJSON";
    for (int i = 0; i < datasets; ++i) {
        const QString csv = QDir(folder).filePath(QStringLiteral("type%1.csv").arg(i));
        QFile file(csv);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write("id,name,x,y\n1,first,1.5,2.5\n2,second,3.5,4.5\n");
        // The first is the source dataset; with +DATASET given, every source is named so.
        if (i == 0)
            directives += " " + csv.toUtf8() + " " + QDir(folder).filePath(QStringLiteral("generated.zqw")).toUtf8()
                + " DestDataset " + QDir(folder).filePath(QStringLiteral("out.geojson")).toUtf8();
        directives += " +DATASET " + csv.toUtf8();
    }
    const QString path = QDir(folder).filePath(QStringLiteral("directives.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(directives) < 0)
        return 1;
    file.close();

    TLApp application;
    application.commandLineInfo().parseCommandLine({QStringLiteral("zyvtrellan")});
    if (!application.initialize()) {
        std::fprintf(stderr, "the editor did not start\n");
        return 1;
    }
    DocumentController* controller = application.documentController();
    std::vector<double> ms;
    for (int r = 0; r < rounds; ++r) {
        const auto start = Clock::now();
        if (!controller->generateFile(path)) {
            std::fprintf(stderr, "the generation did not start\n");
            return 1;
        }
        while (!controller->generationDone())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        ms.push_back(msSince(start));
        const int got = application.coreDoc()->mainDocument()->recordNodeMgr()->getCount();
        if (got != 2 * datasets) {
            std::fprintf(stderr, "the generated workspace holds %d feature types, not %d\n", got, 2 * datasets);
            return 1;
        }
    }
    std::sort(ms.begin(), ms.end());
    std::printf("Generation of a workspace of %d feature types from directives to the loaded workspace: min %.1f, "
                "median %.1f, max %.1f ms\n",
                datasets, ms.front(), median(ms), ms.back());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("ZYV_TEST_MODE", "1");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The editor started below keeps its settings in a home of its own.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toUtf8());
    QApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    const qint64 bytes = quick ? (qint64(20) << 20) : (qint64(200) << 20);
    const int featureTypes = quick ? 50 : 500;
    const int rounds = quick ? 3 : 5;

    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("big.csv"));
    if (!writeCsv(csv, bytes)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(csv));
        return 1;
    }

    std::vector<double> addMs;
    for (int r = 0; r < rounds; ++r) {
        DocumentController controller;
        TLSuperDoc doc(&controller);
        QZYVScriptedAnswer answer;
        answer.match = QStringLiteral("Add Reader");
        answer.answer = QStringLiteral("Ok");
        answer.values = {{QZYVFormatDialog::kDatasetParameter, csv}};
        QZYVInteraction::pushAnswer(answer);
        const auto start = Clock::now();
        controller.getDataset(doc.mainDocument(), csv, QStringLiteral("READER"), true);
        // From OK to the dataset in the workspace: the engine's read and the merge.
        while (!DatasetRequestState(doc).temporaryWorkspace().isEmpty())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        addMs.push_back(msSince(start));
        if (doc.mainDocument()->readers().size() != 1 || doc.operationStack().count() != 1) {
            std::fprintf(stderr, "the reader was not added\n");
            return 1;
        }
    }
    std::printf("Add Reader of a %lld MB CSV (dialog answered to dataset added): median %.1f ms\n",
                static_cast<long long>(bytes >> 20), median(addMs));

    std::vector<double> updateMs;
    std::vector<double> undoMs;
    for (int r = 0; r < rounds; ++r) {
        TLSuperDoc doc;
        TLMainDoc* main = doc.mainDocument();
        readerWithLinks(main, QStringLiteral("CSV_1"), featureTypes, true);
        auto start = Clock::now();
        auto* op = new DatasetUpdateOperation(main, QStringLiteral("CSV_1"), false, true);
        readerWithLinks(main, QStringLiteral("CSV_2"), featureTypes, false);
        QList<TLObject*> objects;
        for (TLRecordNode* node : main->recordNodeMgr()->getList(QStringLiteral("CSV_2")))
            objects.append(node);
        op->processAddedDataset(main, QStringLiteral("CSV_2"), objects, DatasetCfg::NewValues);
        op->setDescription(QStringLiteral("Create Readers"));
        op->execute(false);
        updateMs.push_back(msSince(start));
        if (main->featureLinks().size() != featureTypes) {
            std::fprintf(stderr, "the links did not come back (%d)\n", int(main->featureLinks().size()));
            return 1;
        }
        start = Clock::now();
        doc.operationStack().undoLast();
        undoMs.push_back(msSince(start));
    }
    std::printf("Update of a reader with %d feature types and links: median %.1f ms, its undo: median %.1f ms\n",
                featureTypes, median(updateMs), median(undoMs));
    return benchGeneration(dir.path(), quick ? 100 : 1000, rounds);
}
