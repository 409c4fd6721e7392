#include "translationrunner/runstopaction.h"

#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"

RunStopAction::RunStopAction(QObject* parent) : QZYVCommandBasedAction(parent)
{
    connect(this, &QAction::triggered, this, &RunStopAction::execute);
    updateState(false);
}

RunStopAction::~RunStopAction() = default;

bool RunStopAction::undoable() const
{
    return false;
}

void RunStopAction::execute()
{
    if (running_)
        Q_EMIT stopRequested();
    else
        Q_EMIT runRequested();
}

void RunStopAction::updateState(bool running)
{
    running_ = running;
    if (running) {
        setIcon(StopIcon);
        setText(tr("&Stop"));
        setIconText(tr("Stop"));
        setToolTip(tr("Stop the translation"));
        setStatusTip(tr("Stop the translation"));
        setShortcut(QKeySequence(tr("Esc")));
    } else {
        setIcon(RunIcon);
        setText(tr("R&e-Run"));
        setIconText(tr("R&e-Run"));
        setToolTip(tr("Re-run the last executed workspace"));
        setStatusTip(tr("Re-run the last executed workspace"));
        setShortcut(QKeySequence(tr("F5")));
    }
}

void RunStopAction::setIcon(IconState state)
{
    if (state == iconState_)
        return;
    // Made once per process, on first use.
    static const QIcon runIcon = QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kTranslationRerun));
    static const QIcon stopIcon = QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kGenericStop));
    if (state == RunIcon)
        QAction::setIcon(runIcon);
    else if (state == StopIcon)
        QAction::setIcon(stopIcon);
    iconState_ = state;
}

#include "moc_runstopaction.cpp"
