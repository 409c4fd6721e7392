// The Qt application object of the workspace editor. It receives the requests of the desktop to open a
// file: during start-up the file becomes the file of the command line; once a main window exists, the
// file is opened by a new instance of the program, so that one process edits one workspace. It is also
// the last guard before Qt: an exception that escaped every handler is logged and shown in notify and
// never unwinds through Qt's event dispatch.
#pragma once

#include <QApplication>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

class QMacTrellanApp : public QApplication
{
    Q_OBJECT

public:
    QMacTrellanApp(int& argc, char** argv);
    ~QMacTrellanApp() override;

    // The file named by the last file-open request, empty when none arrived, forgetting it: a request is
    // taken once.
    QString takePendingFileOpenPath() { return std::exchange(pendingFileOpenPath_, QString()); }

    // Starts a new instance of this program on path; false when it could not be started.
    static bool openInNewInstance(const QString& path);

    // How new instances are started (tests replace it); by default a detached process.
    using InstanceStarter = std::function<bool(const QString& program, const QStringList& arguments)>;
    static void setInstanceStarter(InstanceStarter starter);

    // Delivers every event through guardDispatch.
    bool notify(QObject* receiver, QEvent* event) override;
    // Runs dispatch and answers its result. An exception that leaves it is logged (source "tl") and
    // shown in an error box over the main parent, and false is answered; nothing unwinds further.
    static bool guardDispatch(const std::function<bool()>& dispatch) noexcept;

protected:
    bool event(QEvent* event) override;

private:
    QString pendingFileOpenPath_;
};
