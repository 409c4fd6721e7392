// Runs the data viewer: a window listing the opened datasets and viewspaces, with a table of each
// dataset's features (QZYVLQSession), a 2D view of their geometries and the selected feature's record
// information, all following the table's selection. Files come from the command
// line, from later launches handed over by the single-instance application (one argument per line), and
// from the desktop (openFile); a viewspace opens its datasets. Each opened file is also written to standard output as "Opened: <path>".
// The 3D view and the slide show are not built yet in this viewer.
//
// With --delete-on-close, the files opened that way are deleted when the viewer ends, but only those
// inside the product's temporary folder: a file from anywhere else is never deleted.
#pragma once

#include <QObject>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QUuid>

class QListWidget;
class QTabWidget;

class QZYVArgumentInterpreter;
class QtSingleApplication;

class QZYVLQController : public QObject
{
    Q_OBJECT

public:
    explicit QZYVLQController(QObject* parent = nullptr);
    ~QZYVLQController() override;

    // Shows the viewer with the interpreted files and runs the application's event loop; its result.
    int exec(QtSingleApplication* application, const QZYVArgumentInterpreter& interpreter);

    QStringList openedFiles() const { return opened_; }
    // The session's identifiers of the datasets this viewer shows, in the order opened.
    QList<QUuid> datasets() const { return datasets_; }
    QMainWindow* window() const { return window_; }

    // Deletes the files marked for deletion that lie inside the product's temporary folder; the number
    // deleted. Called when the viewer ends.
    int deleteMarkedFiles();

public Q_SLOTS:
    void openFile(const QString& file);
    // A message from a later launch: its forwarded arguments, one per line.
    void receiveMessage(const QString& message);

private:
    void openFileMarked(const QString& file, bool deleteOnClose);
    void ensureWindow();

    QPointer<QMainWindow> window_;
    QListWidget* list_ = nullptr;
    QTabWidget* tables_ = nullptr;
    QList<QUuid> datasets_;
    QStringList opened_;
    QStringList toDelete_;
};
