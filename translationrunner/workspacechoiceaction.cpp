#include "translationrunner/workspacechoiceaction.h"

#include "widgets/qzyvselectfile.h"

#include <QDir>

WorkspaceChoiceAction::WorkspaceChoiceAction(const QIcon& icon, const QString& text, const QString& caption,
                                             const QString& filter, QObject* parent)
    : QZYVCommandBasedAction(icon, text, parent), caption_(caption), filter_(filter)
{
    setShortcut(QKeySequence(tr("Ctrl+R")));
    connect(this, &QAction::triggered, this, &WorkspaceChoiceAction::execute);
}

WorkspaceChoiceAction::~WorkspaceChoiceAction() = default;

bool WorkspaceChoiceAction::undoable() const
{
    return false;
}

void WorkspaceChoiceAction::execute()
{
    const QString file = QZYVSelectFileToOpen(parentWidgetOrNull(), caption_, QString(), filter_);
    if (!file.isEmpty())
        Q_EMIT executed(QDir::toNativeSeparators(file));
}

#include "moc_workspacechoiceaction.cpp"
