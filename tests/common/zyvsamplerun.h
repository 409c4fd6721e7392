// The workspace editor in the test's own process with the bundled sample open, run through the real
// engine: the fixture of the whole-editor run tests (F5, breakpoints, caches and the Data Preview). Header
// only: it stands on the editor's libraries, which the test support library does not link.
#pragma once

#include "zyvtest.h"

#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsscene.h"
#include "docking/cdockwidget.h"
#include "document/documentcontroller.h"
#include "log/qzyvlogmanager.h"
#include "log/qzyvlogmessage.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "operations/linkbreakpointoperation.h"
#include "run/tlrunstopworkspaceaction.h"
#include "run/tlvisualizermanager.h"
#include "toolkit/tempfiles.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocrecoverymanager.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace zyvtest {

// The product's temporary folder is shared with the other test programs running beside this one, whose
// runs leave and remove their own files there: a run gets a folder of its own while this lives.
struct EditorRunTempFolder
{
    EditorRunTempFolder() : shared(vxk::zyvTempDir()) { ok = folder.isValid() && vxk::setZyvTempDir(folder.path()); }
    ~EditorRunTempFolder() { vxk::setZyvTempDir(shared); }
    QString path() const { return folder.path(); }
    QString shared;
    QTemporaryDir folder;
    bool ok = false;
};

// The editor in this process with the bundled sample workspace open from a folder of its own, run
// through the real engine, its runs writing into a temporary folder of their own.
struct SampleRunFixture
{
    SampleRunFixture()
    {
        ok = privateTemp.ok;
        app = std::make_unique<TLApp>();
        app->commandLineInfo().parseCommandLine({QStringLiteral("zyvtrellan")});
        ok = ok && app->initialize() && app->mainWindow() && folder.isValid();
        const QDir examples(zyvtest::sourceDir() + QStringLiteral("/examples"));
        ok = ok && QFile::copy(examples.filePath(QStringLiteral("sample.zqw")), folder.filePath(QStringLiteral("sample.zqw")));
        ok = ok && QDir(folder.path()).mkpath(QStringLiteral("data"));
        for (const QString& name : QDir(examples.filePath(QStringLiteral("data"))).entryList(QDir::Files))
            ok = ok && QFile::copy(examples.filePath(QStringLiteral("data/") + name), folder.filePath(QStringLiteral("data/") + name));
        QFile::setPermissions(folder.filePath(QStringLiteral("sample.zqw")), QFile::ReadOwner | QFile::WriteOwner);
        QObject::connect(QZYVLogManager::instance(), &QZYVLogManager::messageLogged, &context,
                         [this](const QZYVLogMessage& m) { log.append(m.text); });
        QObject::connect(app->mainWindow(), &TLMainWindow::translationStateChanged, &context,
                         [this](TLMainWindow::TranslationState state) { states.append(int(state)); });
        QObject::connect(app->mainWindow(), &QWidget::windowTitleChanged, &context, [this](const QString& title) {
            if (title.startsWith(QStringLiteral("(Running) ")))
                runningTitle = title;
        });
        ok = ok && app->activeController()->openFile(folder.filePath(QStringLiteral("sample.zqw")), -1);
        app->mainWindow()->show();
        ok = ok && QTest::qWaitForWindowExposed(app->mainWindow());
    }
    ~SampleRunFixture()
    {
        if (app->isDocumentReady())
            app->coreDoc()->recoveryManager().unlink();
        app.reset();
        QSettings().remove(QStringLiteral("Legacy Data Caching"));
        qunsetenv("ZYV_ENGINE_FAULT");
    }

    TLMainWindow* window() const { return app->mainWindow(); }
    // Turns on the workspace's data caching and shows the data preview dock: the preview's manager, or
    // null without the dock.
    TLVisualizerManager* showCachedPreview()
    {
        doc().mainDocument()->setParameterValue(QStringLiteral("ENABLE_DATA_CACHING"), QStringLiteral("Yes"));
        ads::CDockWidget* dock = window()->getDockWidget(QStringLiteral("lq display view"));
        if (!dock)
            return nullptr;
        dock->toggleView(true);
        return window()->visualizerManager();
    }
    TLSuperDoc& doc() const { return *app->activeDocument(); }
    // The reader of the sample (a source feature type node with an output).
    TLRecordNode* reader() const
    {
        TLRecordNode* found = nullptr;
        for (TLNetworkNode* node : doc().mainDocument()->getAllNetworkNodes())
            if (auto* record = dynamic_cast<TLRecordNode*>(node); record && record->isSourceNode() && !record->outputs().isEmpty())
                found = record;
        return found;
    }
    // Selects the object's item alone on the current canvas, as a click does: the item, or null.
    QGraphicsItem* selectOnCanvas(TLObjectID id) const
    {
        TLCanvas* canvas = window()->superView()->currentCanvas();
        QGraphicsItem* item = canvas ? canvas->sceneController()->selectableGraphicsItemFromID(id) : nullptr;
        if (!item)
            return nullptr;
        canvas->scene()->clearSelection();
        item->setSelected(true);
        Q_EMIT canvas->selectionDone();
        return item;
    }
    // The next run's engine waits, once every node has run and its caches are written, until releaseRun():
    // the run is still going for as long as the test needs it.
    void holdRun() { qputenv("ZYV_ENGINE_FAULT", "hold:" + folder.filePath(QStringLiteral("release")).toUtf8()); }
    bool releaseRun()
    {
        QFile release(folder.filePath(QStringLiteral("release")));
        return release.open(QIODevice::WriteOnly);
    }
    // Runs like F5 and waits for the end of the run.
    bool runAndWait()
    {
        window()->activateWindow();
        QTest::keyClick(window(), Qt::Key_F5);
        if (states.isEmpty())
            window()->runStopAction()->trigger(); // the platform did not pass the key to the window
        return QTest::qWaitFor([this] { return !states.isEmpty() && states.last() == TLMainWindow::Idle; }, 60000);
    }
    bool logged(const QString& text) const
    {
        QZYVLogManager::instance()->flush();
        return std::any_of(log.cbegin(), log.cend(), [&](const QString& line) { return line.contains(text); });
    }
    // The texts the status bar's labels show.
    QStringList statusTexts() const
    {
        QStringList texts;
        for (const QLabel* label : window()->statusBar()->findChildren<QLabel*>())
            if (label->isVisibleTo(window()) && !label->text().isEmpty())
                texts.append(label->text());
        return texts;
    }
    QString output() const { return folder.filePath(QStringLiteral("output/major_roads.csv")); }
    // Stop at Breakpoints on, and a breakpoint (one undo step) on the enabled link leaving a reader.
    TLFeatLink* breakpointOnReaderLink() const
    {
        TLMainDoc* main = doc().mainDocument();
        main->setParameterValue(QStringLiteral("STOP_AT_BREAKPOINTS"), QStringLiteral("Yes"));
        TLFeatLink* first = nullptr;
        for (TLFeatLink* link : main->featureLinks()) {
            auto* reader = dynamic_cast<TLRecordNode*>(link->fromPort()->parentNode());
            if (reader && reader->isSourceNode() && link->isEnabled())
                first = link;
        }
        if (!first)
            return nullptr;
        auto* add = new LinkBreakpointOperation(main, first->id(), LinkBreakpointOperation::Add);
        add->setDescription(QStringLiteral("Add Breakpoint"));
        add->execute(false);
        return first;
    }

    // (made first, gone last: the editor's runs write into it while it lives)
    EditorRunTempFolder privateTemp;
    std::unique_ptr<TLApp> app;
    QTemporaryDir folder;
    QObject context;
    QStringList log;
    QList<int> states;
    QString runningTitle;
    bool ok = false;
};

} // namespace zyvtest
