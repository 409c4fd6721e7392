/*
 * Shows the feature at which a translation has paused and turns button presses into mode requests
 * to the engine's debugger. setData deserialises the feature, displayFeature remembers it and
 * showFeature fills the model and, when there is one, the record view. The buttons lead to choose,
 * which sends the mode, wakes the suspended thread and, for some modes, tells the document
 * controller to go on. The flags connected_ and paused_ decide which buttons can be used, so a
 * change to either must be followed by updateButtons.
 */
#include "run/qzyvbreakpointinsp.h"

#include "app/tlapp.h"
#include "document/documentcontroller.h"
#include "document/qzyvstringarray.h"
#include "engine/isession.h"
#include "engine/zyvsessionfactory.h"
#include "log/qzyvlogmanager.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "run/deletesourcevisitor.h"
#include "run/qzyvselfsuspendiblethread.h"
#include "run/trellandebugger.h"
#include "viewer/qzyvrecordinfoglwidget.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Null without an application or before its document is ready, so callers test the result.
DocumentController* inspectorController()
{
    TLApp* app = TLApp::instance_;
    return app && app->isDocumentReady() ? app->activeController() : nullptr;
}

QToolButton* inspectorButton(QWidget* parent, const char* objectName, const char* icon, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setAutoRaise(true);
    button->setIconSize(QSize(24, 24));
    button->setIcon(QZYVResourceManager::getResourceIcon(QString::fromLatin1(icon)));
    if (!tip.isEmpty())
        button->setToolTip(tip);
    return button;
}

} // namespace

QZYVBreakpointInspector::QZYVBreakpointInspector(QWidget* parent) : QZYVBreakpointInspector(ui::core::getSession(), parent) { }

QZYVBreakpointInspector::QZYVBreakpointInspector(zyv::v1_1::ISession* session, QWidget* parent)
    : QZYVDialog({{QStringLiteral("tl_feature_inspector"), QString()}}, parent),
      session_(session)
{
    setObjectName(QStringLiteral("BreakpointInspector"));
    setWindowTitle(tr("Breakpoint Inspector"));
    // Holds the record view's place in the layout, so that onFeatureInspectorToggled can swap the
    // two without rebuilding the rest.
    placeholder_ = new QWidget(this);
    placeholder_->setObjectName(QStringLiteral("BreakpointInspector_Placeholder"));
    placeholder_->hide();

    stop_ = inspectorButton(this, "BreakpointInspector_StopButton", qzyvres::Icon::kGenericStop, tr("Stop Translation"));
    // Gets no tooltip here because updateButtons_slot sets one that depends on the connection.
    continue_ = inspectorButton(this, "BreakpointInspector_ContinueButton", qzyvres::Icon::kTranslationRunContinue, QString());
    continue_->setShortcut(QKeySequence(Qt::Key_F5));
    pause_ = inspectorButton(this, "BreakpointInspector_PauseButton", qzyvres::Icon::kGenericPause, tr("Pause at next connection"));
    step_ = inspectorButton(this, "BreakpointInspector_StepButton", qzyvres::Icon::kTranslationStep, tr("Step to next connection"));
    continueNoBreak_ = inspectorButton(this, "BreakpointInspector_ContinueNoBreakButton", qzyvres::Icon::kGenericRun,
                                       tr("Continue translation ignoring all breakpoints"));
    connect(stop_, &QToolButton::clicked, this, &QZYVBreakpointInspector::setStop);
    connect(continue_, &QToolButton::clicked, this, &QZYVBreakpointInspector::setContinue);
    connect(pause_, &QToolButton::clicked, this, &QZYVBreakpointInspector::setBreak);
    connect(step_, &QToolButton::clicked, this, &QZYVBreakpointInspector::setStep);
    connect(continueNoBreak_, &QToolButton::clicked, this, &QZYVBreakpointInspector::setContinueNoStop);
    // The inspector is connected to itself on purpose: Qt runs the slot directly when the signal
    // comes from the widget's own thread and queues it when it comes from another, so the slot's
    // work on the buttons stays in the widget's thread.
    connect(this, &QZYVBreakpointInspector::updateButtons_signal, this, &QZYVBreakpointInspector::updateButtons_slot);
    connect(this, &QZYVBreakpointInspector::sendDebuggingMessage_signal, this,
            &QZYVBreakpointInspector::sendDebuggingMessage_slot);

    auto* row = new QHBoxLayout;
    row->addWidget(step_);
    row->addWidget(continue_);
    row->addWidget(continueNoBreak_);
    row->addWidget(pause_);
    row->addSpacing(20);
    row->addWidget(stop_);
    row->addStretch();
    row->addWidget(addHelpButton());
    auto* column = new QVBoxLayout(this);
    column->addWidget(placeholder_, 1);
    column->addSpacing(5);
    column->addLayout(row);
    pause_->hide();
    model_ = new QStandardItemModel(this);
    // The record view is made when the panel's dock is shown (onFeatureInspectorToggled).
    updateButtons();
}

QZYVBreakpointInspector::~QZYVBreakpointInspector()
{
    // displayed_ may point at feature_, so it is dropped before the feature goes back to the
    // session that created it.
    displayed_ = nullptr;
    if (feature_ && session_)
        session_->destroyFeature(feature_);
}

QZYVRecordInfoGLWidget* QZYVBreakpointInspector::recordView() const
{
    return recordView_;
}

void QZYVBreakpointInspector::sendDebuggingMessage()
{
    Q_EMIT sendDebuggingMessage_signal();
}

void QZYVBreakpointInspector::updateButtons()
{
    Q_EMIT updateButtons_signal();
}

void QZYVBreakpointInspector::setTLServerThread(QZYVSelfSuspendibleThread* thread)
{
    // Pairs with loadAcquire in resumeVAZ: whatever was written to the thread object before this
    // store is visible to the code that loads the pointer.
    thread_.storeRelease(thread);
}

void QZYVBreakpointInspector::setRemoteCommClient(ZYVCommClient* connection)
{
    // Only the presence of a connection is kept, not the pointer. Losing it ends the pause too,
    // since no engine is left to wait for an answer.
    connected_ = connection != nullptr;
    if (!connection)
        paused_ = false;
    updateButtons();
}

void QZYVBreakpointInspector::setData(const QString& feature, const QString& sidecar, const QString& coordSysDef,
                                      const QStringList& parameters)
{
    // Set before the feature is looked at, so the inspector counts as paused, and can be
    // continued, even when the feature cannot be shown.
    paused_ = true;
    updateButtons();
    serialized_ = feature;
    sidecar_ = sidecar;
    coordSysDef_ = coordSysDef;
    parameters_ = parameters;
    // The feature object is made at the first stop and reused at later ones, which is why it is
    // reset below before it is filled again.
    if (!feature_ && session_)
        session_->createFeature(feature_);
    if (!feature_) {
        if (QZYVLogManager* manager = QZYVLogManager::instance())
            manager->logWarning(tr("The paused feature cannot be shown: there is no engine session."));
        displayFeature(nullptr);
        return;
    }
    // Defines the system in the session before setCoordSys names it on the feature below. Without
    // parameters nothing is defined, but the feature still gets the name.
    if (!coordSysDef.isEmpty() && !parameters.isEmpty())
        session_->coordSysManager().defineCoordSysFromParameters(parameters, coordSysDef);
    feature_->reset();
    QStringList options;
    if (!sidecar.isEmpty())
        options << QStringLiteral("zyv_feature_deserialize_sidecar_basename") << sidecar;
    feature_->deserialize(feature.toUtf8(), options);
    if (!sidecar.isEmpty()) {
        // The geometry's source data came with the sidecar; the feature now holds what it needs.
        if (std::unique_ptr<zyv::v1_1::IGeometry> geometry = feature_->takeGeometry()) {
            DeleteSourceVisitor visitor;
            geometry->accept(visitor);
            feature_->setGeometry(geometry); // what the feature does not take back goes here
        }
    }
    if (!coordSysDef.isEmpty())
        feature_->setCoordSys(coordSysDef);
    displayFeature(feature_);
}

void QZYVBreakpointInspector::displayFeature(zyv::v1_1::IFeature* feature)
{
    // Only borrowed: passing null empties the display but leaves feature_ alive for the next stop.
    displayed_ = feature;
    showFeature();
}

void QZYVBreakpointInspector::showFeature()
{
    // clear drops the column headers as well as the row, so nothing of the previous feature
    // remains when the new one has fewer columns.
    model_->clear();
    // Headers and items must grow in step, as they are matched by position. Attributes a and b
    // with a geometry but no coordinate system give the headers a, b, geometry and one row of
    // three items; a feature without attributes gives no row.
    if (displayed_ && !displayed_->attributeNames().isEmpty()) {
        QStringList headers = displayed_->attributeNames();
        QList<QStandardItem*> items;
        for (const QString& name : std::as_const(headers))
            items.append(new QStandardItem(displayed_->attributeValue(name)));
        if (!displayed_->geometry().isEmpty()) {
            headers.append(QStringLiteral("geometry"));
            items.append(new QStandardItem(displayed_->geometry()));
        }
        if (!displayed_->coordSys().isEmpty()) {
            headers.append(QStringLiteral("coordinate system"));
            items.append(new QStandardItem(displayed_->coordSys()));
        }
        model_->setHorizontalHeaderLabels(headers);
        model_->appendRow(items);
    }
    // With the panel closed only the model is filled; onFeatureInspectorToggled calls this method
    // again once a view exists.
    if (!recordView_)
        return;
    auto* selection = new QItemSelectionModel(model_, recordView_);
    recordView_->setModel(model_, selection);
    if (model_->rowCount() > 0)
        selection->select(model_->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// The common end of the buttons' actions. STEP and CONTINUE clear the shown feature, as the engine
// moves on from it; the other modes keep it. CONTINUE and NEVER_STOP also resume the translation
// through the document controller.
void QZYVBreakpointInspector::choose(const char* mode, bool clearFeature, bool resumeParent)
{
    if (clearFeature)
        displayFeature(nullptr);
    // The request goes out before resumeVAZ wakes the thread; the other way round, the thread
    // could run on under the old mode. Without a connected debugger the request is skipped, but
    // the thread is still woken.
    if (TrellanDebugger* debugger = engineDebugger(); debugger && debugger->connection())
        debugger->performRequest(QStringLiteral("MODE"), QZYVStringArray({QString::fromLatin1(mode)}));
    resumeVAZ();
    if (resumeParent)
        sendResumeMessageToParent();
}

TrellanDebugger* QZYVBreakpointInspector::engineDebugger() const
{
    // A debugger set on the inspector itself takes precedence over that of the active document.
    if (debugger_)
        return debugger_;
    DocumentController* controller = inspectorController();
    return controller ? controller->debugger() : nullptr;
}

void QZYVBreakpointInspector::setStop()
{
    choose("STOP", false, false);
}

void QZYVBreakpointInspector::setContinue()
{
    TrellanDebugger* debugger = engineDebugger();
    // Either sign of an engine is enough: the connection flag or a debugger that has a connection.
    if (!connected_ && !(debugger && debugger->connection())) {
        // No engine waits: Continue starts a run with breakpoints, once, through the run its window gave it
        // (an inspector made on its own has none and so starts nothing).
        if (continuing_)
            return;
        if (runWithBreakpoints_) {
            // The flag keeps a second Continue that arrives while the run is being started from
            // starting another one.
            continuing_ = true;
            runWithBreakpoints_();
            continuing_ = false;
        }
        // With nothing paused there is nothing to resume; a pause still pending falls through to
        // the normal CONTINUE below.
        if (!paused_)
            return;
    }
    choose("CONTINUE", true, true);
}

void QZYVBreakpointInspector::setBreak()
{
    choose("BREAK", false, false);
}

void QZYVBreakpointInspector::setStep()
{
    choose("STEP", true, false);
}

void QZYVBreakpointInspector::setContinueNoStop()
{
    choose("NEVER_STOP", false, true);
}

void QZYVBreakpointInspector::resumeVAZ()
{
    // Without a thread only the paused state is cleared, so the buttons still follow.
    if (QZYVSelfSuspendibleThread* thread = thread_.loadAcquire())
        thread->resume();
    paused_ = false;
    updateButtons();
}

void QZYVBreakpointInspector::sendResumeMessageToParent()
{
    if (DocumentController* controller = inspectorController())
        controller->resumeTranslationFromBreakpoint();
}

void QZYVBreakpointInspector::continueIfHiddenAndPaused()
{
    // A hidden inspector offers no button to press, so a paused translation would wait on; it is
    // continued as if the user had pressed Continue.
    if (!isVisible() && connected_ && paused_)
        setContinue();
}

void QZYVBreakpointInspector::onFeatureInspectorToggled(bool shown)
{
    QBoxLayout* column = qobject_cast<QBoxLayout*>(layout());
    if (!shown) {
        if (recordView_) {
            // The placeholder takes over the layout position before the view is deleted, so the
            // next view can be put in the same spot.
            if (column)
                column->replaceWidget(recordView_, placeholder_, Qt::FindChildrenRecursively);
            delete recordView_;
        }
        return;
    }
    // Being told twice that the panel is shown keeps the existing view.
    if (recordView_)
        return;
    recordView_ = new QZYVRecordInfoGLWidget(this);
    recordView_->setObjectName(QStringLiteral("BreakpointInspector_RecordView"));
    recordView_->setContextMenuPolicy(Qt::NoContextMenu);
    if (column)
        column->replaceWidget(placeholder_, recordView_, Qt::FindChildrenRecursively);
    placeholder_->hide();
    // The new view has no model yet; this gives it one with the current feature, which may have
    // arrived while the panel was closed.
    showFeature();
}

void QZYVBreakpointInspector::updateButtons_slot()
{
    // Both flags are read once, so that the buttons agree with each other. Connected and paused
    // enables Step, both Continue buttons and Stop; connected and running enables Pause, Continue
    // and Stop; unconnected disables them all.
    const bool connected = connected_;
    const bool paused = paused_;
    step_->setEnabled(paused && connected);
    if (connected) {
        continue_->setToolTip(tr("Continue to next breakpoint"));
    } else {
        continue_->setToolTip(tr("Continue with debugging"));
        // Without a connection the paused feature is out of date. The test avoids refilling an
        // already empty display, and displayFeature does not call updateButtons, so this cannot
        // loop.
        if (displayed_)
            displayFeature(nullptr);
    }
    pause_->setEnabled(!paused && connected);
    continueNoBreak_->setEnabled(paused && connected);
    continue_->setEnabled(connected);
    stop_->setEnabled(connected);
    // Pause and the Continue that ignores breakpoints take turns: exactly one of them is shown,
    // depending on paused.
    pause_->setVisible(!paused);
    continueNoBreak_->setVisible(paused);
}

void QZYVBreakpointInspector::sendDebuggingMessage_slot()
{
    // Without an active controller the message is dropped.
    if (DocumentController* controller = inspectorController())
        controller->onDebuggingMsg();
}

#include "moc_qzyvbreakpointinsp.cpp"
