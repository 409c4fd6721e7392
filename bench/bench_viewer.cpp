// Data viewer benchmark: a feature store of 100,000 features opened in the viewer's table model, the
// time from open() to a shown first screen (the first 40 rows' cells read); the goal is at most 300 ms.
// Then a scroll through the table in screen steps of 40 rows to its end, reading one screen per step,
// with the number of rows parsed on the way (the rows shown, not every row). Medians of five rounds.
// Then the 2D view of the same store: from handing it the table to its first painted frame (800 x 600,
// offscreen), with the features that frame drew; the goal is at most 500 ms. The view reads the rest in
// the background: the time until every geometry is read (the view's event loop running meanwhile), and a
// full repaint of all of them. ZYV_BENCH_QUICK=1 uses 10,000 features and one round.
#include "benchtiming.h"
#include "viewer/qzyvfeaturetablemodel.h"
#include "viewer/qzyvlqmapview.h"

#include <QtCore/QItemSelectionModel>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

bool writeBenchStore(const QString& path, int features)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("{\"featureType\":\"roads\",\"attributes\":[{\"name\":\"id\",\"type\":\"int64\"},{\"name\":\"name\",\"type\":\"buffer\"},"
               "{\"name\":\"lanes\",\"type\":\"int64\"}],\"geometry\":\"linestring\"}\n");
    for (int i = 0; i < features; ++i) {
        const QByteArray n = QByteArray::number(i);
        file.write("{\"attributes\":{\"id\":\"" + n + "\",\"name\":\"Road " + n + "\",\"lanes\":\"2\"},\"geometry\":\"LINESTRING ("
                   + n + " 0, " + n + " 1, " + n + " 2)\"}\n");
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    const int features = quick ? 10000 : 100000;
    const int rounds = quick ? 1 : 5;
    constexpr int kScreenRows = 40;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("roads.kdq"));
    if (!writeBenchStore(path, features)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::vector<double> openMs;
    std::vector<double> scrollMs;
    int parsed = 0;
    for (int round = 0; round < rounds; ++round) {
        QZYVFeatureTableModel model;
        auto start = benchtiming::Clock::now();
        if (!model.open(path) || model.rowCount() != features)
            return 1;
        for (int row = 0; row < kScreenRows; ++row)
            for (int column = 0; column < model.columnCount(); ++column)
                model.data(model.index(row, column));
        openMs.push_back(benchtiming::msSince(start));
        start = benchtiming::Clock::now();
        for (int top = 0; top < features; top += kScreenRows * 25) // a scroll bar dragged down in steps
            for (int row = top; row < qMin(top + kScreenRows, features); ++row)
                model.data(model.index(row, 0));
        scrollMs.push_back(benchtiming::msSince(start));
        parsed = model.parsedRows();
    }
    std::vector<double> paintMs;
    std::vector<double> firstRows;
    std::vector<double> allReadMs;
    std::vector<double> fullPaintMs;
    for (int round = 0; round < rounds; ++round) {
        QZYVFeatureTableModel model;
        if (!model.open(path))
            return 1;
        QItemSelectionModel selection(&model);
        QZYVLQMapView map;
        map.resize(800, 600);
        const auto start = benchtiming::Clock::now();
        map.setModel(&model, model.columnCount() - 1, &selection);
        QImage frame(map.size(), QImage::Format_ARGB32_Premultiplied);
        map.render(&frame);
        paintMs.push_back(benchtiming::msSince(start));
        firstRows.push_back(map.readRows());
        if (map.isReading()) {
            QEventLoop loop;
            QObject::connect(&map, &QZYVLQMapView::geometriesRead, &loop, &QEventLoop::quit);
            loop.exec();
        }
        allReadMs.push_back(benchtiming::msSince(start));
        if (map.drawnFeatures() != features)
            return 1;
        const auto repaint = benchtiming::Clock::now();
        map.render(&frame);
        fullPaintMs.push_back(benchtiming::msSince(repaint));
    }
    std::printf("features: %d\nopen to first screen: %.1f ms (goal <= 300 ms)\nscroll to the end in %d steps: %.1f ms, rows parsed %d of %d\n",
                features, benchtiming::median(openMs), features / (kScreenRows * 25), benchtiming::median(scrollMs), parsed,
                features);
    std::printf("2D view, table to first frame: %.1f ms (goal <= 500 ms), %.0f features in it\n", benchtiming::median(paintMs),
                benchtiming::median(firstRows));
    std::printf("2D view, table to every geometry read: %.1f ms; a full repaint then: %.1f ms\n", benchtiming::median(allReadMs),
                benchtiming::median(fullPaintMs));
    return 0;
}
