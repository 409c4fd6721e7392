// Runs the data viewer: a window listing the opened datasets and viewspaces, with a table of each
// dataset's features (QZYVLQSession), a 2D view of their geometries and the selected feature's record
// information, all following the table's selection. Files come from the command
// line, from later launches handed over by the single-instance application (one argument per line), and
// from the desktop (openFile); a viewspace opens its datasets. Each opened file is also written to standard output as "Opened: <path>".
// Each dataset's graphics view shows 2D, 3D (the same projection) or a slide show of one feature at a time.
//
// With --delete-on-close, the files opened that way are deleted when the viewer ends, but only those
// inside the product's temporary folder: a file from anywhere else is never deleted.
#pragma once

#include <QHash>
#include <QObject>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QUuid>

class QListWidget;
class QTabWidget;

namespace LQ {
// What the graphics view shows: nothing yet, 2D, 3D or the slide show.
enum DisplayMode { NoDisplay = 0, Display2D = 1, Display3D = 2, DisplaySlideShow = 8 };
// What the shown dataset has to draw: flat geometries, geometries with heights (none of ours: the 3D
// mode draws the same projection), or nothing.
enum GeometryMask { NoGeometry = 0, Geometry2D = 1, Geometry3D = 2 };
} // namespace LQ

class QZYVArgumentInterpreter;
class QZYVLQDisplayStatusBar;
class QZYVLQDisplayToolBar;
class QZYVLQMapView;
class QZYVLQSlideShowWidget;
class QZYVRecordInfoGLWidget;
class QtSingleApplication;

class QZYVLQController : public QObject
{
    Q_OBJECT

public:
    // The largest background map image read (pixels): 64 megapixels, 256 MiB decoded.
    static constexpr qint64 kMaxBackgroundMapPixels = qint64(64) * 1024 * 1024;

    explicit QZYVLQController(QObject* parent = nullptr);
    ~QZYVLQController() override;

    // Shows the viewer with the interpreted files and runs the application's event loop; its result.
    int exec(QtSingleApplication* application, const QZYVArgumentInterpreter& interpreter);

    QStringList openedFiles() const { return opened_; }
    // The session's identifiers of the datasets this viewer shows, in the order opened.
    QList<QUuid> datasets() const { return datasets_; }
    QMainWindow* window() const { return window_; }

    // Deletes the files marked for deletion that lie inside the product's temporary folder, and a folder
    // of it that the deletion leaves empty; the number of files deleted. Called when the viewer ends.
    int deleteMarkedFiles();

    // --- Embedded use (the editor's data preview): the same views as parts, without a window. ---------
    // Makes the parts for a host panel: files dropped on the table or the graphics view are reported
    // (mimeDataDropped) instead of being opened here.
    void initForEmbedded(QWidget* host);
    QWidget* embeddedHost() const { return host_; }
    // Opens a dataset ("KDQ", "CSV", "GEOJSON") as a table page and makes it current; its identifier,
    // null when it could not be read (lastError() says why). A store with a bad line opens with the
    // rows before it, and lastError() names the file and the line.
    QUuid addDataset(const QString& format, const QString& path, const QStringList& parameters = {});
    // Closes the dataset's page; false for an unknown identifier. `ask` is kept for callers that would
    // confirm closing; the embedded viewer never asks.
    bool removeDataset(const QUuid& id, bool ask = false);
    void closeAllDatasets();
    // Clears the 2D view and the record information (the tables stay).
    void closeCurrentView();
    // Orders the pages as listed (null identifiers skipped; datasets not listed keep their place after).
    void updateDatasetRelativeOrder(const QList<QUuid>& order);
    QUuid currentDataset() const;
    void setCurrentDataset(const QUuid& id);
    // Names the dataset's page for the user (the file's base name until then; the file stays its tool tip).
    void setDatasetTitle(const QUuid& id, const QString& title);
    // Makes the dataset current; false for one this viewer does not show.
    bool selectDataset(const QUuid& id);
    // Selects the first feature of the current table (nothing when it has none).
    void selectFirstTableViewFeature();
    int numSelectedFeatures() const;
    QString lastError() const { return lastError_; }
    // The parts a host lays out: the dataset tables (one page each), the 2D view of the current dataset,
    // and its selected feature's record information. Made on first call, owned by the host's layout.
    QWidget* tableViewWidget();
    QWidget* displayWidget();
    QWidget* recordInfoWidget();
    // The list of the open datasets; choosing one shows it.
    QWidget* displayControlWidget();
    // The files of the datasets the view shows, in its order (only the current one when `currentOnly`).
    QStringList getDatasetsFromCurrentView(bool currentOnly) const;
    // Writes what the view shows (each dataset with its format and parameters, in the view's order) as a
    // viewspace file, atomically and readable by the user only; false when it cannot be written.
    // The datasets are not the viewer's to delete.
    bool saveViewspace(const QString& file);
    // The graphics view's tool bar (zoom, background map), the slide show's controls (shown only in that
    // mode) and the status bar (pointer coordinates, feature counts). Made on first call, like the parts.
    QZYVLQDisplayToolBar* displayToolBar();
    QZYVLQSlideShowWidget* slideShowWidget();
    QZYVLQDisplayStatusBar* displayStatusBar();
    // The background map under the graphics view's features: an image over a rectangle of data
    // coordinates; cleared on request (it stays across datasets until then). The embedded view starts
    // with the one chosen in the options and follows each new choice there.
    void setBackgroundMap(const QImage& image, const QRectF& extent);
    void clearBackgroundMap();
    bool hasBackgroundMap() const;
    // The graphics view's display mode; NoDisplay while it has nothing to draw.
    int displayMode() const;
    void setDisplayMode(int mode);

Q_SIGNALS:
    // Datasets were opened or closed; whether any is open.
    void datasetsChanged(bool hasData);
    // The table shown changed (another dataset, or one opened or closed).
    void tableChanged();
    // What the shown dataset's geometries are (LQ::GeometryMask bits), once they are read.
    void geometryChanged(int mask);
    // Files were dropped on an embedded part.
    void mimeDataDropped(const QList<QUrl>& urls);
    // The user asked for the background map's options (the host opens its options page).
    void backgroundMapOptionPageRequested();

public Q_SLOTS:
    void openFile(const QString& file);
    // A message from a later launch: its forwarded arguments, one per line.
    void receiveMessage(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openFileMarked(const QString& file, bool deleteOnClose);
    void ensureWindow();
    void ensureEmbeddedParts();
    void showCurrentDataset();
    void refreshDisplayControl();
    void applyBackgroundMapSetting();

    QPointer<QMainWindow> window_;
    QListWidget* list_ = nullptr;
    QTabWidget* tables_ = nullptr;
    QList<QUuid> datasets_;
    QStringList opened_;
    QStringList toDelete_;
    QPointer<QTabWidget> embeddedTables_;
    QPointer<QZYVLQMapView> embeddedMap_;
    QPointer<QZYVRecordInfoGLWidget> embeddedRecord_;
    QPointer<QListWidget> embeddedControl_;
    QPointer<QZYVLQDisplayToolBar> embeddedToolBar_;
    QPointer<QZYVLQSlideShowWidget> embeddedSlideShow_;
    QPointer<QZYVLQDisplayStatusBar> embeddedStatusBar_;
    QPointer<QWidget> host_;
    QList<QUuid> embeddedDatasets_;
    QHash<QUuid, QStringList> embeddedParameters_;
    QString lastError_;
};
