/*
 * Drives the data viewer in two forms: parts embedded in a host's layout, and a window of its own.
 * Both open datasets through the shared QZYVLQSession, which gives an id and a table model, and
 * each tab page carries its id in the "datasetId" property. In the embedded form a change of tab
 * runs showCurrentDataset, which points the map, the record panel and the list at that page. In
 * the window form files from the command line, openFile and messages all go through
 * openFileMarked, and the marked ones are deleted when the application quits.
 */
#include "viewer/qzyvlqcontroller.h"

#include "toolkit/tempfiles.h"
#include "uicore/backgroundmapsettings.h"
#include "uicore/settingsnotifier.h"
#include "viewer/qzyvargumentinterpreter.h"
#include "viewer/qzyvjsonviewspacesaver.h"
#include "viewer/qzyvlqdisplaystatusbar.h"
#include "viewer/qzyvlqdisplaytoolbar.h"
#include "viewer/qzyvlqmapview.h"
#include "viewer/qzyvlqslideshowwidget.h"
#include "viewer/qzyvlqsession.h"
#include "viewer/qzyvrecordinfoglwidget.h"
#include "widgets/qtsingleapplication.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QMainWindow>
#include <QMimeData>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTabBar>
#include <QTableView>
#include <QTextStream>
#include <QToolBar>
#include <QUrl>

QZYVLQController::QZYVLQController(QObject* parent)
    : QObject(parent)
{
}

QZYVLQController::~QZYVLQController()
{
    // The window's pages use the session's table models, so they are destroyed before the datasets
    // behind them are closed.
    delete window_;
    for (const QUuid& id : std::as_const(datasets_))
        QZYVLQSession::instance().closeDataset(id);
    // The embedded parts belong to the host's layout; their pages' tables go with the session entries.
    if (embeddedMap_)
        embeddedMap_->setModel(nullptr, 0, nullptr);
    if (embeddedRecord_)
        embeddedRecord_->setModel(nullptr, nullptr);
    // Deleting a page also takes its tab away, so the count falls until the loop ends. The
    // datasets are closed only after this, when no view shows them.
    if (embeddedTables_)
        while (embeddedTables_->count() > 0)
            delete embeddedTables_->widget(0);
    for (const QUuid& id : std::as_const(embeddedDatasets_))
        QZYVLQSession::instance().closeDataset(id);
}

// Each part is checked by itself, so every method that needs one can call this first, in any order
// and repeatedly. The parts are made without a parent; the host places them in its layout.
void QZYVLQController::ensureEmbeddedParts()
{
    if (!embeddedTables_) {
        embeddedTables_ = new QTabWidget;
        embeddedTables_->setObjectName(QStringLiteral("DataPreviewTables"));
        embeddedTables_->setDocumentMode(true);
        connect(embeddedTables_, &QTabWidget::currentChanged, this, [this] {
            showCurrentDataset();
            Q_EMIT tableChanged();
        });
    }
    if (!embeddedMap_) {
        embeddedMap_ = new QZYVLQMapView;
        embeddedMap_->setObjectName(QStringLiteral("DataPreviewMap"));
        // The map may finish reading after its model was set. This reports the result then;
        // showCurrentDataset reports it when no reading is under way.
        connect(embeddedMap_, &QZYVLQMapView::geometriesRead, this, [this] {
            Q_EMIT geometryChanged(embeddedMap_->drawnFeatures() > 0 ? LQ::Geometry2D : LQ::NoGeometry);
        });
        // The background map the user chose in the options, and each later choice.
        applyBackgroundMapSetting();
        connect(ui::core::SettingsNotifier::instance(), &ui::core::SettingsNotifier::settingChanged, this,
                [this](const QString& key) {
                    if (key == ui::core::backgroundmap::imageKey() || key == ui::core::backgroundmap::extentKey())
                        applyBackgroundMapSetting();
                });
    }
    if (!embeddedRecord_) {
        embeddedRecord_ = new QZYVRecordInfoGLWidget;
        embeddedRecord_->setObjectName(QStringLiteral("DataPreviewRecordInfo"));
    }
}

void QZYVLQController::initForEmbedded(QWidget* host)
{
    host_ = host;
    ensureEmbeddedParts();
    // The table and map parts take drops; the record panel does not. The casts give the list one
    // element type.
    for (QWidget* part : {static_cast<QWidget*>(embeddedTables_), static_cast<QWidget*>(embeddedMap_)}) {
        part->setAcceptDrops(true);
        part->installEventFilter(this);
    }
}

bool QZYVLQController::eventFilter(QObject* watched, QEvent* event)
{
    // The event's type first: a part being destroyed is no longer of its kind, and reading its guarded
    // pointer casts it.
    const QEvent::Type type = event->type();
    const bool dragOrDrop = type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop;
    const bool part = dragOrDrop && (watched == embeddedTables_ || watched == embeddedMap_);
    if (part && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove)) {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both types.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (drag->mimeData()->hasUrls())
            drag->acceptProposedAction();
        else
            drag->ignore();
        // Returning true ends the event here, so the widget's own drag handling does not see it.
        return true;
    }
    if (part && event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QList<QUrl> urls = drop->mimeData()->urls();
        drop->acceptProposedAction();
        // A drop without URLs is still consumed, but nothing is announced.
        if (!urls.isEmpty())
            Q_EMIT mimeDataDropped(urls);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

QZYVLQDisplayToolBar* QZYVLQController::displayToolBar()
{
    // The tool bar is built on the embedded map, so the map has to exist first. The slide show and
    // status bar below follow the same order.
    ensureEmbeddedParts();
    if (!embeddedToolBar_) {
        embeddedToolBar_ = new QZYVLQDisplayToolBar(embeddedMap_);
        connect(embeddedToolBar_, &QZYVLQDisplayToolBar::backgroundMapOptionPageRequested, this,
                &QZYVLQController::backgroundMapOptionPageRequested);
    }
    return embeddedToolBar_;
}

QZYVLQSlideShowWidget* QZYVLQController::slideShowWidget()
{
    ensureEmbeddedParts();
    if (!embeddedSlideShow_)
        embeddedSlideShow_ = new QZYVLQSlideShowWidget(embeddedMap_);
    return embeddedSlideShow_;
}

QZYVLQDisplayStatusBar* QZYVLQController::displayStatusBar()
{
    ensureEmbeddedParts();
    if (!embeddedStatusBar_)
        embeddedStatusBar_ = new QZYVLQDisplayStatusBar(embeddedMap_);
    return embeddedStatusBar_;
}

void QZYVLQController::setBackgroundMap(const QImage& image, const QRectF& extent)
{
    // Creating the map applies the background from the settings, so this must come before the
    // given image is set. A later change of either background setting replaces that image again.
    ensureEmbeddedParts();
    embeddedMap_->setBackgroundMap(image, extent);
}

void QZYVLQController::applyBackgroundMapSetting()
{
    if (!embeddedMap_)
        return;
    const QString file = ui::core::backgroundmap::image();
    if (file.isEmpty()) {
        embeddedMap_->clearBackgroundMap();
        return;
    }
    // The image's size is read first: one too large to hold is refused before it is decoded.
    QImageReader reader(file);
    const QSize size = reader.size();
    // The product is taken in 64 bits: 50000 by 50000 is 2,500,000,000, more than a 32-bit int
    // holds. An image whose size the reader cannot tell is refused too, with the reader's own
    // message.
    if (!size.isValid() || qint64(size.width()) * size.height() > kMaxBackgroundMapPixels) {
        lastError_ = tr("The background map %1 cannot be shown: %2").arg(file, size.isValid() ? tr("the image is too large") : reader.errorString());
        embeddedMap_->clearBackgroundMap();
        return;
    }
    const QImage image = reader.read();
    if (image.isNull())
        lastError_ = tr("The background map %1 cannot be shown: %2").arg(file, reader.errorString());
    embeddedMap_->setBackgroundMap(image, ui::core::backgroundmap::extent());
}

void QZYVLQController::clearBackgroundMap()
{
    if (embeddedMap_)
        embeddedMap_->clearBackgroundMap();
}

bool QZYVLQController::hasBackgroundMap() const
{
    return embeddedMap_ && embeddedMap_->hasBackgroundMap();
}

QWidget* QZYVLQController::displayControlWidget()
{
    if (!embeddedControl_) {
        embeddedControl_ = new QListWidget;
        embeddedControl_->setObjectName(QStringLiteral("DataPreviewDisplayControl"));
        // Row i of the list stands for tab i, so the row can be used as the tab index. The row is
        // -1 when the list has no current item.
        connect(embeddedControl_, &QListWidget::currentRowChanged, this, [this](int row) {
            if (row >= 0 && embeddedTables_ && row < embeddedTables_->count())
                embeddedTables_->setCurrentIndex(row);
        });
        refreshDisplayControl();
    }
    return embeddedControl_;
}

void QZYVLQController::refreshDisplayControl()
{
    if (!embeddedControl_ || !embeddedTables_)
        return;
    // Rebuilding changes the list's current row. With its signals blocked, that cannot reach the
    // handler that switches tabs.
    const QSignalBlocker blocker(embeddedControl_);
    embeddedControl_->clear();
    for (int i = 0; i < embeddedTables_->count(); ++i) {
        embeddedControl_->addItem(embeddedTables_->tabText(i));
        embeddedControl_->item(i)->setToolTip(embeddedTables_->tabToolTip(i));
    }
    embeddedControl_->setCurrentRow(embeddedTables_->currentIndex());
}

QStringList QZYVLQController::getDatasetsFromCurrentView(bool currentOnly) const
{
    QStringList files;
    const QZYVLQSession& session = QZYVLQSession::instance();
    // Only the embedded tabs have a current dataset here; without them the answer is an empty
    // list.
    if (currentOnly) {
        const QUuid current = currentDataset();
        if (!current.isNull())
            files.append(session.path(current));
        return files;
    }
    // Read from the tabs and not from embeddedDatasets_, so the files come in the order the user
    // sees. The window's datasets are used only when no embedded tables exist.
    if (embeddedTables_) {
        for (int i = 0; i < embeddedTables_->count(); ++i)
            files.append(session.path(embeddedTables_->widget(i)->property("datasetId").toUuid()));
        return files;
    }
    for (const QUuid& id : datasets_)
        files.append(session.path(id));
    return files;
}

bool QZYVLQController::saveViewspace(const QString& file)
{
    const QZYVLQSession& session = QZYVLQSession::instance();
    QZYVViewspace viewspace;
    viewspace.setWorkingDirectory(QDir::currentPath());
    const int view = viewspace.addView();
    QList<QUuid> shown;
    if (embeddedTables_) {
        for (int i = 0; i < embeddedTables_->count(); ++i)
            shown.append(embeddedTables_->widget(i)->property("datasetId").toUuid());
    } else {
        shown = datasets_;
    }
    // A dataset without a path is left out, because fromJson would refuse the whole viewspace for
    // it. Parameters are known only for datasets that came through addDataset; the window's get an
    // empty list.
    for (const QUuid& id : std::as_const(shown))
        if (const QString path = session.path(id); !path.isEmpty())
            viewspace.addDataset(view, session.format(id), path, embeddedParameters_.value(id));
    QZYVJsonViewspaceSaver saver;
    return saver.saveToFile(QUrl::fromLocalFile(file), viewspace);
}

int QZYVLQController::displayMode() const
{
    // Until a feature is drawn the answer is NoDisplay, whatever mode setDisplayMode has chosen.
    if (!embeddedMap_ || embeddedMap_->drawnFeatures() == 0)
        return LQ::NoDisplay;
    return embeddedMap_->displayMode();
}

void QZYVLQController::setDisplayMode(int mode)
{
    ensureEmbeddedParts();
    embeddedMap_->setDisplayMode(mode);
}

QWidget* QZYVLQController::tableViewWidget()
{
    ensureEmbeddedParts();
    return embeddedTables_;
}

QWidget* QZYVLQController::displayWidget()
{
    ensureEmbeddedParts();
    return embeddedMap_;
}

QWidget* QZYVLQController::recordInfoWidget()
{
    ensureEmbeddedParts();
    return embeddedRecord_;
}

QUuid QZYVLQController::addDataset(const QString& format, const QString& path, const QStringList& parameters)
{
    ensureEmbeddedParts();
    lastError_.clear();
    // On failure the null id is returned with the reason in lastError_, and neither a tab nor a
    // list entry is made.
    const QUuid id = QZYVLQSession::instance().openDataset(format, path, &lastError_);
    if (id.isNull())
        return id;
    embeddedDatasets_.append(id);
    // The parameters are not passed to the session; they are kept for saveViewspace to write.
    embeddedParameters_.insert(id, parameters);
    QAbstractItemModel* table = QZYVLQSession::instance().table(id);
    auto* view = new QTableView;
    view->setObjectName(QStringLiteral("DataPreviewTable"));
    view->setProperty("datasetId", id);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setModel(table);
    // Adding the first page makes it current at once and fires currentChanged; for later pages
    // setCurrentIndex does so. The page must therefore have its id and model by now.
    const int index = embeddedTables_->addTab(view, QFileInfo(path).completeBaseName());
    embeddedTables_->setTabToolTip(index, path);
    embeddedTables_->setCurrentIndex(index);
    // For a first page the tab signal came before the tooltip was set, so the list is rebuilt to
    // pick it up.
    refreshDisplayControl();
    showCurrentDataset();
    Q_EMIT datasetsChanged(true);
    Q_EMIT tableChanged();
    return id;
}

bool QZYVLQController::removeDataset(const QUuid& id, bool ask)
{
    // skip
    Q_UNUSED(ask)
    if (!embeddedDatasets_.removeOne(id))
        return false;
    embeddedParameters_.remove(id);
    if (embeddedTables_) {
        for (int i = 0; i < embeddedTables_->count(); ++i) {
            QWidget* page = embeddedTables_->widget(i);
            if (page->property("datasetId").toUuid() != id)
                continue;
            // The map and the record panel use the page's selection model, which is destroyed with
            // its view, so they let go first. This happens even when another page is current;
            // showCurrentDataset below connects them again.
            if (embeddedMap_)
                embeddedMap_->setModel(nullptr, 0, nullptr);
            if (embeddedRecord_)
                embeddedRecord_->setModel(nullptr, nullptr);
            // removeTab takes the page out without deleting it, hence the delete that follows.
            embeddedTables_->removeTab(i);
            delete page;
            break;
        }
    }
    // Closed only now, when the view on its model is gone.
    QZYVLQSession::instance().closeDataset(id);
    showCurrentDataset();
    // The flag tells whether any dataset is left, so it is false after the last one.
    Q_EMIT datasetsChanged(!embeddedDatasets_.isEmpty());
    Q_EMIT tableChanged();
    return true;
}

void QZYVLQController::closeAllDatasets()
{
    // A copy, because removeDataset shortens embeddedDatasets_ during the loop. Each removal sends
    // its own signals: three datasets give datasetsChanged with true, true, false.
    const QList<QUuid> open = embeddedDatasets_;
    if (open.isEmpty())
        return;
    for (const QUuid& id : open)
        removeDataset(id, false);
}

// Only empties the map and the record panel. The tabs and datasets stay open, and the next
// showCurrentDataset fills both again.
void QZYVLQController::closeCurrentView()
{
    if (embeddedMap_)
        embeddedMap_->setModel(nullptr, 0, nullptr);
    if (embeddedRecord_)
        embeddedRecord_->setModel(nullptr, nullptr);
}

void QZYVLQController::updateDatasetRelativeOrder(const QList<QUuid>& order)
{
    if (!embeddedTables_)
        return;
    // Tabs before target are already placed. With tabs A, B, C, D and the order D, B, D moves to
    // 0, giving D, A, B, C; then B moves from 2 to 1, giving D, B, A, C. Tabs not named keep their
    // order behind. An unknown or repeated id is not found from target on and changes nothing.
    int target = 0;
    for (const QUuid& id : order) {
        if (id.isNull())
            continue;
        for (int i = target; i < embeddedTables_->count(); ++i) {
            if (embeddedTables_->widget(i)->property("datasetId").toUuid() == id) {
                // The tab widget follows moves made in its tab bar, so the page goes along with
                // its tab.
                embeddedTables_->tabBar()->moveTab(i, target++);
                break;
            }
        }
    }
    refreshDisplayControl();
}

QUuid QZYVLQController::currentDataset() const
{
    QWidget* page = embeddedTables_ ? embeddedTables_->currentWidget() : nullptr;
    return page ? page->property("datasetId").toUuid() : QUuid();
}

void QZYVLQController::setCurrentDataset(const QUuid& id)
{
    // An unknown id leaves the current tab as it is. A real change runs showCurrentDataset through
    // the tab signal.
    if (!embeddedTables_)
        return;
    for (int i = 0; i < embeddedTables_->count(); ++i)
        if (embeddedTables_->widget(i)->property("datasetId").toUuid() == id)
            embeddedTables_->setCurrentIndex(i);
}

void QZYVLQController::setDatasetTitle(const QUuid& id, const QString& title)
{
    if (!embeddedTables_ || title.isEmpty())
        return;
    for (int i = 0; i < embeddedTables_->count(); ++i)
        if (embeddedTables_->widget(i)->property("datasetId").toUuid() == id)
            embeddedTables_->setTabText(i, title);
}

bool QZYVLQController::selectDataset(const QUuid& id)
{
    if (id.isNull() || !embeddedDatasets_.contains(id))
        return false;
    setCurrentDataset(id);
    // Read back from the tabs, so true means that the dataset's page really is the current one.
    return currentDataset() == id;
}

void QZYVLQController::selectFirstTableViewFeature()
{
    auto* view = embeddedTables_ ? qobject_cast<QTableView*>(embeddedTables_->currentWidget()) : nullptr;
    if (!view || !view->model() || view->model()->rowCount() == 0)
        return;
    // Selects the full row as well as making it current, so numSelectedFeatures then gives 1.
    view->selectionModel()->setCurrentIndex(view->model()->index(0, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int QZYVLQController::numSelectedFeatures() const
{
    auto* view = embeddedTables_ ? qobject_cast<QTableView*>(embeddedTables_->currentWidget()) : nullptr;
    // selectedRows counts rows selected across all columns, which is how these views select.
    return view && view->selectionModel() ? int(view->selectionModel()->selectedRows().size()) : 0;
}

void QZYVLQController::showCurrentDataset()
{
    refreshDisplayControl();
    auto* view = embeddedTables_ ? qobject_cast<QTableView*>(embeddedTables_->currentWidget()) : nullptr;
    QAbstractItemModel* table = view ? view->model() : nullptr;
    if (embeddedMap_) {
        // The geometry is the table's last column, hence the count less one. With no current page
        // the map and the record panel are given null models and show no dataset.
        embeddedMap_->setModel(table, table ? table->columnCount() - 1 : 0, view ? view->selectionModel() : nullptr);
        // While the map is still reading, its count is not final; the geometriesRead handler sends
        // the signal later.
        if (table && !embeddedMap_->isReading())
            Q_EMIT geometryChanged(embeddedMap_->drawnFeatures() > 0 ? LQ::Geometry2D : LQ::NoGeometry);
    }
    if (embeddedRecord_)
        embeddedRecord_->setModel(table, view ? view->selectionModel() : nullptr);
}

void QZYVLQController::ensureWindow()
{
    if (window_)
        return;
    window_ = new QMainWindow;
    window_->setObjectName(QStringLiteral("DataViewerWindow"));
    window_->setWindowTitle(QStringLiteral("ZYV Lumsight"));
    // The splitter and the two widgets in it belong to the window, so deleting the window in the
    // destructor takes them along.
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
    // Both connections are made before the event loop starts, so messages and the quit signal find
    // their handlers.
    connect(application, &QtSingleApplication::messageReceived, this, &QZYVLQController::receiveMessage);
    connect(application, &QCoreApplication::aboutToQuit, this, &QZYVLQController::deleteMarkedFiles);
    for (const QString& file : interpreter.files())
        openFileMarked(file, interpreter.deleteOnClose());
    window_->show();
    return application->exec();
}

void QZYVLQController::openFile(const QString& file)
{
    // Made absolute because openFileMarked compares paths as text to recognise a file it already
    // lists.
    openFileMarked(QFileInfo(file).absoluteFilePath(), false);
}

void QZYVLQController::receiveMessage(const QString& message)
{
    // The option counts for the lines after it: "--delete-on-close" followed by a path marks that
    // file, while a path before it stays unmarked. Other options are passed over, and so are lines
    // that name no existing file.
    bool deleteOnClose = false;
    for (const QString& line : message.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line == QLatin1String("--delete-on-close"))
            deleteOnClose = true;
        else if (!line.startsWith(QLatin1Char('-')) && QFileInfo(line).isFile())
            openFileMarked(QFileInfo(line).absoluteFilePath(), deleteOnClose);
    }
    // Done even when no file was named, so launching the viewer again brings its window to the
    // front.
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
    // A mark stays once set: opening the same file later without the option does not remove it.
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
        // The viewspace's own flag decides for its datasets; the viewspace file itself keeps the
        // mark its caller gave.
        for (const QString& dataset : viewspace->datasetPaths())
            if (dataset != file)
                openFileMarked(dataset, viewspace->cleanupDatasets());
        return;
    }
    QString reason;
    const QUuid id = QZYVLQSession::instance().openDataset(QString(), file, &reason);
    // The reason and the id are tested separately, so a dataset that opens with a complaint, such
    // as a store with a bad line further down, shows its message and still gets its page.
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
    // The model must be set before selectionModel() is read below, since setModel gives the view a
    // new selection model. The map and the record panel share that one.
    view->setModel(table);
    auto* map = new QZYVLQMapView(page);
    map->setModel(table, table->columnCount() - 1, view->selectionModel());
    auto* record = new QZYVRecordInfoGLWidget(page);
    record->setModel(table, view->selectionModel());
    // The display modes of the graphics view, and the slide show's steps.
    auto* modes = new QToolBar(page);
    modes->setObjectName(QStringLiteral("DataViewerDisplayModes"));
    // The pointers are captured by value because the action runs long after this method has
    // returned. With the map as context, the connection ends when the map is destroyed.
    const auto addMode = [modes, map](const QString& text, const QString& name, int mode) {
        QAction* action = modes->addAction(text, map, [map, mode] { map->setDisplayMode(mode); });
        action->setObjectName(name);
    };
    addMode(tr("2D"), QStringLiteral("Toggle2DGraphicsView"), QZYVLQMapView::Display2D);
    addMode(tr("3D"), QStringLiteral("Toggle3DGraphicsView"), QZYVLQMapView::Display3D);
    addMode(tr("Slide Show"), QStringLiteral("ToggleSlideShowGraphicsView"), QZYVLQMapView::DisplaySlideShow);
    modes->addAction(tr("Previous"), map, &QZYVLQMapView::showPreviousFeature)->setObjectName(QStringLiteral("SlideShowPrevious"));
    modes->addAction(tr("Next"), map, &QZYVLQMapView::showNextFeature)->setObjectName(QStringLiteral("SlideShowNext"));
    // The splitter takes up its children as they are created: table 0, map 1, record 2, tool bar
    // 3. This moves the tool bar to 1, between the table and the map.
    page->insertWidget(1, modes);
    tables_->addTab(page, QFileInfo(file).fileName());
    tables_->setCurrentWidget(page);
}

int QZYVLQController::deleteMarkedFiles()
{
    // Canonical, because it is compared with canonical file paths. It is empty when the folder
    // does not exist, and then nothing is deleted.
    const QString temp = QDir(vxk::zyvTempDir()).canonicalPath();
    int deleted = 0;
    for (const QString& file : std::as_const(toDelete_)) {
        // The real location counts: a link inside the temporary folder to a file outside stays.
        const QString real = QFileInfo(file).canonicalFilePath();
        const QString linkFree = QFileInfo(file).absoluteFilePath();
        // The added slash keeps a sibling folder out: with "/tmp/a" as the temporary folder,
        // "/tmp/ab/x" does not match "/tmp/a/". An empty real path means that the file is already
        // gone. A marked path that is itself a link is left alone, wherever it leads.
        if (temp.isEmpty() || real.isEmpty() || !real.startsWith(temp + QLatin1Char('/'))
            || QFileInfo(linkFree).isSymLink())
            continue;
        if (!QFile::remove(real))
            continue;
        ++deleted;
        // A folder of the temporary folder that held the file (a run's inspection output) goes when the
        // deletion leaves it empty.
        const QString folder = QFileInfo(real).absolutePath();
        // The slash also rules out the temporary folder itself. rmdir removes only an empty
        // folder, so one that still holds other files stays.
        if (folder.startsWith(temp + QLatin1Char('/')))
            QDir().rmdir(folder);
    }
    // Files that could not be deleted are dropped from the list too, so a second call finds
    // nothing to do and returns 0.
    toDelete_.clear();
    return deleted;
}

#include "moc_qzyvlqcontroller.cpp"
