/*
 * Turns the current canvas into a Graphviz graph, lets dot arrange it and converts the answer into
 * document operations. The trigger first picks up bookmarks, then exports the graph, runs dot
 * through a temporary file, parses the output into two tables keyed by object id, and builds one
 * compound operation from them. The exporter must outlive the parsing, because its node table,
 * original rectangles and origin offset are needed to turn dot's coordinates back into moves. A
 * dump request leaves this path once the graph text exists, before dot is started.
 */
#include "commands/tltoolsautolayoutaction.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsitem.h"
#include "commands/tlcommandcontext.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "operations/autolayoutscenerectoperation.h"
#include "operations/bookmarkpickupdropoperation.h"
#include "operations/linkremoveextrapointsoperation.h"
#include "operations/objectboundingboxoperation.h"
#include "resources/qzyvresicon.h"
#include "toolkit/temporaryfilestore.h"
#include "toolkit/zyvhome.h"
#include "uicore/settingsmanager.h"
#include "uicore/textutil.h"
#include "toolkit/tempfiles.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvprogressdialog.h"
#include "widgets/qzyvscopedcursor.h"
#include "wsmodel/graphvizexporter.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlport.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTextDocumentFragment>
#include <QTimer>

#include <memory>

using ui::wksp::model::GraphVizExporter;

TLToolsAutolayoutAction::TLToolsAutolayoutAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(qzyvres::Icon::kGenericApplyAutolayout), tr("Auto-&Organize"),
                                  QStringLiteral("ToolsAutolayout"), parent),
      IAddToToolBarAction(true)
{
    setIconText(tr("Auto-Organize"));
    setToolTip(tr("Automatically layout nodes in the view"));
    setStatusTip(tr("Rearranges nodes in the view to equalize spacing and avoid connection crossings"));
}

void TLToolsAutolayoutAction::updateState()
{
    const TLCanvas* canvas = tlcommand::currentCanvasFor(this);
    // Without a canvas the action stays enabled unless the start page shows; the trigger then
    // returns before doing anything.
    setEnabled(!tlcommand::startPageShowing(this) && !(canvas && canvas->isReadOnly()));
}

QString TLToolsAutolayoutAction::dotProgram()
{
    // The bundled program wins over one on the search path. If neither is found the result is
    // empty, which runDot answers with an empty run.
    const QString bundled = vxk::zyvHome() + QStringLiteral("graphviz/bin/dot");
    if (QFileInfo(bundled).isExecutable())
        return bundled;
    return QStandardPaths::findExecutable(QStringLiteral("dot"));
}

// Reads the output as pairs of neighbouring lines, because dot puts the id on one line and the
// coordinates on the next. A pair that does not fit the expected form is skipped, so one odd entry
// does not stop the rest.
void TLToolsAutolayoutAction::parseGraphVizOutput(const QString& output, const GraphVizExporter& exporter,
                                                  QHash<unsigned long long, QVariant>& positions,
                                                  QHash<unsigned long long, QVariant>& bookmarkRects)
{
    const QStringList lines = output.split(QLatin1Char('\n'));
    if (lines.size() < 2)
        return;
    const QPointF origin = exporter.originOffset();
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QString& line = lines.at(i);
        const QString& next = lines.at(i + 1);
        if (line.contains(QStringLiteral("[height="))) {
            // A line such as "<tab>12<tab>[height=0.5," splits into "12" and the attribute part,
            // so the first piece is the id. Ids the exporter does not know are passed over.
            const QStringList parts = line.split(QLatin1Char('\t'), Qt::SkipEmptyParts);
            bool ok = false;
            const unsigned long long id = parts.isEmpty() ? 0 : parts.first().toULongLong(&ok, 10);
            if (!ok || !exporter.nodes().contains(id) || !exporter.rects().contains(id))
                continue;
            const QStringList posParts = next.split(QStringLiteral("pos=\""));
            if (posParts.size() < 2)
                continue;
            // From pos="27,18", on the next line this keeps 27,18, the text between the opening
            // quote and the quote followed by a comma.
            const QString value = posParts.at(1).section(QStringLiteral("\","), 0, 0);
            const QStringList xy = value.split(QLatin1Char(','));
            if (xy.size() < 2)
                continue;
            const QPointF position(double(xy.at(0).toFloat()) + origin.x(), double(xy.at(1).toFloat()) + origin.y());
            const QRectF rect = exporter.rects().value(id);
            const QPointF centre = rect.topLeft() + QPointF(rect.width() * 0.5, rect.height() * 0.5);
            // Dot gives the centre of a node, while the document stores a location, so the move is
            // taken between centres. A rectangle at (100,200) sized 40 by 20 has its centre at
            // (120,210); a new position of (150,210) gives a shift of (30,0), which is added to
            // the location of the node and of its followers.
            const QPointF shift = position - centre;
            const bool moved = !(shift.x() == 0 && shift.y() == 0);
            TLNode* node = exporter.nodes().value(id);
            QList<TLObject*> followers = node->attachedObjects();
            for (TLNode* further : exporter.furtherAnnotations().value(node))
                followers.append(further);
            // An unmoved node gets no entry, so it does not count as touched when link bends are
            // removed later.
            if (moved) {
                for (const TLObject* follower : std::as_const(followers))
                    positions.insert(follower->id(), follower->location() + shift);
                positions.insert(id, node->location() + shift);
            }
        } else if (line.contains(QStringLiteral("cluster_"))) {
            const QStringList parts = line.split(QStringLiteral("cluster_"));
            bool ok = false;
            // For "subgraph cluster_12 {" the id is 12. A line without a number there fails the
            // conversion and is skipped, as is one whose next line carries no bounding box.
            const unsigned long long id = parts.value(1).split(QStringLiteral(" {")).first().toULongLong(&ok, 10);
            if (!ok || !next.contains(QStringLiteral("bb")))
                continue;
            const QStringList bbParts = next.split(QStringLiteral("bb=\""));
            if (bbParts.size() < 2)
                continue;
            const QStringList values = bbParts.at(1).section(QLatin1Char('"'), 0, 0).split(QLatin1Char(','));
            if (values.size() < 4)
                continue;
            const double x1 = values.at(0).toFloat();
            const double y1 = values.at(1).toFloat();
            const double x2 = values.at(2).toFloat();
            const double y2 = values.at(3).toFloat();
            // The box arrives as two opposite corners and Graphviz's y axis points up, so the
            // larger y supplies the rectangle's origin. With a zero offset, bb="10,20,110,80"
            // gives the point (10,80) and a size of 100 by 60.
            bookmarkRects.insert(id, QRectF(QPointF(x1, y2) + origin, QSizeF(x2 - x1, y2 - y1)));
        }
    }
}

// Raised only around the progress dialog's event loop, which is when other code can run and ask
// whether dot is being waited for.
int TLToolsAutolayoutAction::dotRuns_ = 0;

int TLToolsAutolayoutAction::timeoutSeconds()
{
    bool ok = false;
    const int seconds = ui::core::SettingsManager::instance()
                            ->value(QStringLiteral("AutoOrganizeTimeoutSeconds"), kDefaultTimeoutSeconds)
                            .toInt(&ok);
    // Text that is no number, zero and negative values all fall back to the default, so the time
    // limit cannot be switched off with 0.
    return ok && seconds > 0 ? seconds : kDefaultTimeoutSeconds;
}

// Starts dot and waits in a nested event loop until the process ends, the user cancels or the
// timer fires. The signal handlers write to local variables by reference, so the process has to be
// stopped before this function returns.
TLToolsAutolayoutAction::DotRun TLToolsAutolayoutAction::runDot(const QString& program, const QString& input,
                                                                QWidget* parent)
{
    DotRun run;
    if (program.isEmpty() || input.isEmpty())
        return run; // nothing written: a processing failure without a reason
    QProcess dot;
    QByteArray output;
    QByteArray errors;
    connect(&dot, &QProcess::readyReadStandardOutput, &dot, [&] { output += dot.readAllStandardOutput(); });
    connect(&dot, &QProcess::readyReadStandardError, &dot, [&] { errors += dot.readAllStandardError(); });

    // dot works while the editor stays responsive: a modal progress with Cancel, and a time limit.
    QZYVProgressDialog progress(tr("Auto-Organize..."), tr("Auto-Organize..."), 0, 0, parent);
    // Application modality keeps the user from editing the document while its graph is with dot;
    // the 0 to 0 range shows a busy indicator, since no percentage is known.
    progress.setWindowModality(Qt::ApplicationModal);
    bool timedOut = false;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &progress, [&] {
        timedOut = true;
        dot.kill();
    });
    connect(&progress, &QProgressDialog::canceled, &dot, [&] {
        run.cancelled = true;
        dot.kill();
    });
    // Queued, so that a signal arriving before exec() is delivered inside its loop and closes the
    // dialog; a direct call would come too early and the dialog would stay open.
    connect(&dot, &QProcess::finished, &progress, [&progress] { progress.accept(); }, Qt::QueuedConnection);
    // A program that fails to start emits no finished signal, so this case has to close the dialog
    // itself. Other errors are left to the finished signal or the time limit.
    connect(&dot, &QProcess::errorOccurred, &progress, [&progress](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            progress.accept();
    }, Qt::QueuedConnection);

    dot.start(program, {QFileInfo(input).absoluteFilePath()});
    limit.start(timeoutSeconds() * 1000);
    // A start that has already failed skips the dialog altogether.
    if (dot.state() != QProcess::NotRunning) {
        ++dotRuns_;
        progress.exec();
        --dotRuns_;
    }
    // Cancel closes the dialog without waiting for the killed process. Up to five seconds are
    // allowed here for it to end.
    if (dot.state() != QProcess::NotRunning) {
        dot.kill();
        dot.waitForFinished(5000);
    }
    limit.stop();
    if (run.cancelled)
        return run;
    output += dot.readAllStandardOutput();
    errors += dot.readAllStandardError();
    // Exit code 0 and an empty output are kept, so the caller reports a processing failure and
    // shows this text as its reason.
    if (timedOut) {
        // Reported as a run that gave nothing, with the reason.
        run.errors = tr("Graphviz's dot did not finish within %n second(s) and was stopped.", nullptr,
                        timeoutSeconds());
        return run;
    }
    if (dot.error() == QProcess::FailedToStart)
        return run;
    // After a crash the exit code has no meaning, so -1 stands in and the caller's test for a
    // non-zero code catches it.
    run.exitCode = dot.exitStatus() == QProcess::NormalExit ? dot.exitCode() : -1;
    run.output = QString::fromUtf8(output);
    run.errors = QString::fromUtf8(errors);
    return run;
}

// Bookmark pick-ups take effect while the compound operation is still being collected; the other
// changes wait until it is executed. The order matters: the exporter chooses the objects, the
// pick-ups follow, and only then is the graph text made.
void TLToolsAutolayoutAction::onTriggered()
{
    QZYVScopedCursor cursor(Qt::WaitCursor);
    TLCanvas* canvas = tlcommand::currentCanvasFor(this);
    TLDoc* doc = canvas ? canvas->document() : nullptr;
    if (!doc || !doc->parent())
        return;
    // Fetched anew for each trigger, since the current canvas may have changed; the size callback
    // below reads it.
    sceneController_ = canvas->sceneController();
    canvas->endEdits();
    QList<const TLObjProps*> selection;
    for (const TLObjProps* object : canvas->selectedObjects())
        selection.append(object);
    const GraphVizExporter exporter(doc, selection);
    // A single object has nothing to be arranged against, but a dump is still written for it.
    if (exporter.objectsToLayout().size() <= 1 && dumpFolder_.isEmpty())
        return;

    TLSuperDoc& superDoc = *doc->parent();
    auto compound = std::make_unique<TLSuperDocCompoundOperation>(superDoc);
    bool pickedUp = false;
    for (TLNode* object : exporter.objectsToLayout()) {
        auto* bookmark = dynamic_cast<TLBookmarkNode*>(object);
        if (!bookmark || bookmark->sticky())
            continue;
        // Picked up at once, so that the layout carries the bookmark's contents; the pick-up is the
        // step's first part, undone last.
        auto* pickUp = new BookmarkPickupDropOperation(doc, bookmark, true);
        pickUp->performNow();
        compound->addOperation(pickUp);
        pickedUp = true;
    }

    QString graph;
    if (!dumpFolder_.isEmpty()) {
        graph = exporter.exportForAiChat(
            [](const QString& html) { return QTextDocumentFragment::fromHtml(html).toPlainText().toHtmlEscaped(); });
    } else {
        // Sizes come from the graphics items on the canvas. With whole set, the outermost parent
        // item is measured instead of the node's own item; a node without an item reports no size.
        graph = exporter.exportForAutoLayout([this](const TLNode* node, bool whole) -> std::optional<QRectF> {
            QGraphicsItem* item = sceneController_ ? sceneController_->graphicsItemForID(node->id()) : nullptr;
            if (!item)
                return std::nullopt;
            return whole ? item->topLevelItem()->boundingRect() : item->boundingRect();
        });
    }

    const auto writeDump = [canvas, &graph](const QString& path, const QString& title) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            bool checked = false;
            QZYVMessageBox::showMessageBox(canvas, QMessageBox::Warning, title,
                                           tr("Failed to open graphviz dump file for write: %1").arg(path), QString(),
                                           QString(), QMessageBox::Ok, QMessageBox::Ok, 0, checked);
            return;
        }
        file.write(graph.toUtf8());
    };
    // This setting is tested before the dump folder, so when both are present the file goes beside
    // the workspace.
    if (ui::core::stringToBoolean(
            ui::core::SettingsManager::instance()->value(QStringLiteral("TESTENV_TLDumpGraphVizOnly")).toString())) {
        // A workspace never saved has no name to go beside: the temporary folder's "untitled.dot" then.
        const QString dump = superDoc.pathName().isEmpty()
            ? QDir(vxk::zyvTempDir()).filePath(QStringLiteral("untitled.dot"))
            : superDoc.pathName() + QStringLiteral(".dot");
        writeDump(dump, tr("Graphviz Output Write Failure"));
        return;
    }
    if (!dumpFolder_.isEmpty()) {
        writeDump(dumpFolder_ + QStringLiteral("/graphviz_")
                      + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")) + QStringLiteral(".dot"),
                  tr("Graphviz dump Output Write Failure"));
        return;
    }

    // The exchange with dot: the graph in a private temporary file, dot's attributed graph back.
    vxk::TemporaryFileStore store;
    const QString input = store.makeTempFile(QStringLiteral("graph_XXXXXX"), QStringLiteral(".txt"));
    QFile graphFile(input);
    if (!input.isEmpty() && graphFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        graphFile.write(graph.toLatin1());
        graphFile.close();
    }
    const DotRun run = runDot(dotProgram(), input, canvas);
    if (run.cancelled)
        return;
    // Success needs both exit code 0 and some output. Standard error is cut to 10000 characters,
    // and the complete input graph goes into the message so that the failing run can be repeated.
    if (run.exitCode != 0 || run.output.isEmpty()) {
        bool checked = false;
        QZYVMessageBox::showMessageBox(
            canvas, QMessageBox::Critical,
            run.exitCode != 0 ? tr("Auto-Layout Output Read Failure") : tr("Auto-Layout Processing Failure"),
            tr("Auto-Layout has failed. Please contact Vornix Support."), run.errors.left(10000),
            QStringLiteral("Graphviz Input Data:\n\n ") + graph, QMessageBox::Ok, QMessageBox::Ok, 0, checked);
        return;
    }
    const QString& output = run.output;

    QHash<unsigned long long, QVariant> positions;
    QHash<unsigned long long, QVariant> bookmarkRects;
    parseGraphVizOutput(output, exporter, positions, bookmarkRects);
    compound->setDescription(tr("Apply Auto-Organize"));
    // Nothing moved and no bookmark box came back. Pick-ups have already changed the document, so
    // the compound holding them is still executed; without any it is simply dropped.
    if (positions.isEmpty() && bookmarkRects.isEmpty()) {
        if (pickedUp)
            compound.release()->execute(false);
        return;
    }
    const bool whole = exporter.wholeDocument();
    // The scene rectangle is handled only when the whole document was laid out; arranging a
    // selection leaves it and the zoom alone. This operation has to come before those that move
    // objects.
    if (whole)
        compound->addOperation(new AutoLayoutSceneRectOperation(canvas, false));
    compound->addOperation(new ObjectBoundingBoxOperation(doc, bookmarkRects));
    for (const TLFeatLink* link : doc->featureLinks()) {
        if (link->points().isEmpty())
            continue;
        const TLPort* from = link->fromPortObject();
        const TLPort* to = link->toPortObject();
        // One moved end is enough: a link from moved node 12 to unmoved node 15 loses its bends,
        // while a link between two unmoved nodes keeps them.
        const bool touched = (from && from->parentNode() && positions.contains(from->parentNode()->id()))
            || (to && to->parentNode() && positions.contains(to->parentNode()->id()));
        if (touched)
            compound->addOperation(new LinkRemoveExtraPointsOperation(doc, link->id()));
    }
    compound->addOperation(new ObjectBoundingBoxOperation(doc, bookmarkRects));
    compound->addOperation(new ObjectBoundingBoxOperation(doc, positions));
    // Taken before execution, because releasing the pointer gives up ownership and the operation
    // may be gone afterwards. A grown stack, say from 4 to 5, shows that it was kept and may still
    // be used.
    const int steps = superDoc.operationStack().count();
    TLSuperDocCompoundOperation* executed = compound.release();
    executed->execute(false);
    // A step that changed nothing is not kept: only a kept one gets the zoom for its redo.
    if (whole && superDoc.operationStack().count() > steps) {
        // Lets pending events from the layout be handled before the zoom measures the extents.
        QCoreApplication::processEvents();
        canvas->zoomToExtents();
        executed->addExtraOperation(std::make_unique<AutoLayoutSceneRectOperation>(canvas, true));
    }
}

#include "moc_tltoolsautolayoutaction.cpp"

