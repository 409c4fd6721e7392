#include "widgets/qzyvexitaction.h"

#include <QKeySequence>

QZYVExitAction::QZYVExitAction(const QString& text, QObject* parent) : QAction(text, parent)
{
    setShortcuts(QKeySequence::Quit);
    setMenuRole(QAction::QuitRole);
    setStatusTip(tr("Exit the application"));
}

QZYVExitAction::~QZYVExitAction() = default;

#include "moc_qzyvexitaction.cpp"
