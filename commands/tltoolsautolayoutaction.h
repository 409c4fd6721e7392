// Organize > Auto-Organize: lays the current canvas's nodes (the selected ones, else all) out with
// Graphviz's dot, run as a separate program on a graph description of the document (while a progress
// with Cancel keeps the editor responsive, under a time limit), and applies dot's
// positions as one undoable step: nodes and their anchored annotations move, bookmarks get new
// rectangles, and links touching a moved node lose their bends. A second instance with a dump folder
// (a developer aid) writes the assistant's graph text there instead and lays nothing out.
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "widgets/qzyvabstracttriggeredaction.h"

#include <QHash>
#include <QVariant>

class TLCanvasSceneController;

namespace ui::wksp::model {
class GraphVizExporter;
}

class TLToolsAutolayoutAction : public QZYVAbstractTriggeredAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    explicit TLToolsAutolayoutAction(QObject* parent);

    QString dumpFolder() const { return dumpFolder_; }
    void setDumpFolder(const QString& folder) { dumpFolder_ = folder; }

    // Enabled unless the start page shows or the current canvas is read-only.
    void updateState() override;
    // The developer instance (with a dump folder) is no toolbar command.
    bool addToToolBar() override { return dumpFolder_.isEmpty(); }

    // Reads dot's attributed output: node positions (and the annotations moving with them) into
    // `positions`, cluster boxes into `bookmarkRects`; entries are added, never removed.
    static void parseGraphVizOutput(const QString& output, const ui::wksp::model::GraphVizExporter& exporter,
                                    QHash<unsigned long long, QVariant>& positions,
                                    QHash<unsigned long long, QVariant>& bookmarkRects);
    // The dot program: the one of the product's Graphviz installation, else the system's.
    static QString dotProgram();

    // How long dot may work before it is stopped: the setting "AutoOrganizeTimeoutSeconds", 120 by default.
    static constexpr int kDefaultTimeoutSeconds = 120;
    static int timeoutSeconds();

    // What one run of dot gave: its exit code (-1 when it crashed or was stopped), its standard output
    // and error, or that the user cancelled it.
    struct DotRun
    {
        int exitCode = 0;
        QString output;
        QString errors;
        bool cancelled = false;
    };
    // Runs dot on the graph file under a modal "Auto-Organize..." progress that keeps the event loop going:
    // Cancel stops dot, and so does the time limit (reported as an empty result with the reason as error
    // text). A program that cannot start gives an empty result without errors.
    static DotRun runDot(const QString& program, const QString& input, QWidget* parent);
    // Whether a run waits for dot now (scripted input waits for it to end).
    static bool dotRunning() { return dotRuns_ > 0; }

public Q_SLOTS:
    void onTriggered() override;

private:
    static int dotRuns_;
    TLCanvasSceneController* sceneController_ = nullptr;
    QString dumpFolder_;
};
