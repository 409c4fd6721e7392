/*
 * Copies the path fixed at construction, whose emptiness alone decides whether the action is
 * enabled.
 */
#include "widgets/qzyvcopypathaction.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>

QZYVCopyPathAction::QZYVCopyPathAction(const QString& path, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Copy &Path"), QStringLiteral("CopyPath"), parent),
      path_(path)
{
    setStatusTip(tr("Copy the full path of the file to the clipboard"));
    updateState();
}

void QZYVCopyPathAction::updateState()
{
    setEnabled(!path_.isEmpty());
}

void QZYVCopyPathAction::onTriggered()
{
    // Repeats updateState's rule because this public method can also be called directly, and an
    // empty path would overwrite the clipboard.
    if (path_.isEmpty())
        return;
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(QDir::toNativeSeparators(path_));
}

#include "moc_qzyvcopypathaction.cpp"
