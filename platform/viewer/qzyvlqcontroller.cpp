#include "viewer/qzyvlqcontroller.h"

#include "log/zyvnotbuilt.h"
#include "toolkit/tempfiles.h"
#include "viewer/qzyvargumentinterpreter.h"
#include "viewer/qzyvjsonviewspacesaver.h"
#include "viewer/qzyvlqmapview.h"
#include "viewer/qzyvlqsession.h"
#include "viewer/qzyvrecordinfoglwidget.h"
#include "widgets/qtsingleapplication.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMainWindow>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextStream>

QZYVLQController::QZYVLQController(QObject* parent)
    : QObject(parent)
{
}

QZYVLQController::~QZYVLQController()
{
    delete window_;
    for (const QUuid& id : std::as_const(datasets_))
        QZYVLQSession::instance().closeDataset(id);
}

void QZYVLQController::ensureWindow()
{
    if (window_)
        return;
    window_ = new QMainWindow;
    window_->setObjectName(QStringLiteral("DataViewerWindow"));
    window_->setWindowTitle(QStringLiteral("ZYV Lumsight"));
    auto* splitter = new QSplitter(window_);
    list_ = new QListWidget(splitter);
    list_->setObjectName(QStringLiteral("DataViewerFiles"));
    tables_ = new QTabWidget(splitter);
    tables_->setObjectName(QStringLiteral("DataViewerTables"));
    splitter->setStretchFactor(1, 1);
    window_->setCentralWidget(splitter);
}

int QZYVLQController::exec(QtSingleApplication* application, const QZYVArgumentInterpreter& interpreter)
{
    ensureWindow();
    // Take over the single-instance channel when no viewer holds it, so that later launches find this one.
    application->isRunning();
    connect(application, &QtSingleApplication::messageReceived, this, &QZYVLQController::receiveMessage);
    connect(application, &QCoreApplication::aboutToQuit, this, &QZYVLQController::deleteMarkedFiles);
    for (const QString& file : interpreter.files())
        openFileMarked(file, interpreter.deleteOnClose());
    window_->show();
    return application->exec();
}

void QZYVLQController::openFile(const QString& file)
{
    openFileMarked(QFileInfo(file).absoluteFilePath(), false);
}

void QZYVLQController::receiveMessage(const QString& message)
{
    bool deleteOnClose = false;
    for (const QString& line : message.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line == QLatin1String("--delete-on-close"))
            deleteOnClose = true;
        else if (!line.startsWith(QLatin1Char('-')) && QFileInfo(line).isFile())
            openFileMarked(QFileInfo(line).absoluteFilePath(), deleteOnClose);
    }
    if (window_) {
        window_->show();
        window_->raise();
        window_->activateWindow();
    }
}

void QZYVLQController::openFileMarked(const QString& file, bool deleteOnClose)
{
    ensureWindow();
    if (!opened_.contains(file)) {
        opened_.append(file);
        list_->addItem(file);
    }
    if (deleteOnClose && !toDelete_.contains(file))
        toDelete_.append(file);
    QTextStream(stdout) << "Opened: " << file << Qt::endl;
    if (QFileInfo(file).suffix().toLower() == QLatin1String("qzt")) {
        // A viewspace opens its datasets; its clean-up flag marks them like --delete-on-close.
        QString reason;
        const std::optional<QZYVViewspace> viewspace = QZYVJsonViewspaceSaver::loadFromFile(file, &reason);
        if (!viewspace) {
            QTextStream(stderr) << "Corrupt viewspace " << file << ": " << reason << Qt::endl;
            return;
        }
        for (const QString& dataset : viewspace->datasetPaths())
            if (dataset != file)
                openFileMarked(dataset, viewspace->cleanupDatasets());
        return;
    }
    QString reason;
    const QUuid id = QZYVLQSession::instance().openDataset(QString(), file, &reason);
    if (!reason.isEmpty()) {
        QTextStream(stderr) << reason << Qt::endl;
        window_->statusBar()->showMessage(reason);
    }
    if (id.isNull())
        return;
    datasets_.append(id);
    // The table and the 2D view of the dataset side by side, with one selection.
    auto* page = new QSplitter(Qt::Vertical, tables_);
    page->setProperty("datasetId", id);
    QAbstractItemModel* table = QZYVLQSession::instance().table(id);
    auto* view = new QTableView(page);
    view->setObjectName(QStringLiteral("DataViewerTable"));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setModel(table);
    auto* map = new QZYVLQMapView(page);
    map->setModel(table, table->columnCount() - 1, view->selectionModel());
    auto* record = new QZYVRecordInfoGLWidget(page);
    record->setModel(table, view->selectionModel());
    tables_->addTab(page, QFileInfo(file).fileName());
    tables_->setCurrentWidget(page);
    ZYV_NOT_BUILT("QZYVLQController: the 3D view and the slide show of a dataset");
}

int QZYVLQController::deleteMarkedFiles()
{
    const QString temp = QDir(vxk::zyvTempDir()).canonicalPath();
    int deleted = 0;
    for (const QString& file : std::as_const(toDelete_)) {
        // The real location counts: a link inside the temporary folder to a file outside stays.
        const QString real = QFileInfo(file).canonicalFilePath();
        const QString linkFree = QFileInfo(file).absoluteFilePath();
        if (temp.isEmpty() || real.isEmpty() || !real.startsWith(temp + QLatin1Char('/'))
            || QFileInfo(linkFree).isSymLink())
            continue;
        if (QFile::remove(real))
            ++deleted;
    }
    toDelete_.clear();
    return deleted;
}

#include "moc_qzyvlqcontroller.cpp"
