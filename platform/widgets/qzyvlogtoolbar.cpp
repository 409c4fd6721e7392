/*
 * Offers the log widget's own actions and answers its find and save requests by asking the user,
 * then hands the text or path back to the log. The log is held by reference, so it must live as
 * long as the bar is in use.
 */
#include "qzyvlogtoolbar.h"

#include "qzyvinteraction.h"
#include "qzyvmessagebox.h"
#include "qzyvselectfile.h"

#include <log/qzyvlogfilewidget.h>

#include <QInputDialog>

QZYVLogToolBar::QZYVLogToolBar(QZYVLogFileWidget& log, QWidget* parent) : QToolBar(parent), log_(log)
{
    setObjectName(QStringLiteral("LogToolBar"));
    setIconSize(QSize(16, 16));
    addActions(log_.logActions());
    connect(&log_, &QZYVLogFileWidget::findRequested, this, &QZYVLogToolBar::askAndFind);
    connect(&log_, &QZYVLogFileWidget::saveRequested, this, &QZYVLogToolBar::askAndSave);
}

void QZYVLogToolBar::askAndFind()
{
    const QString text = QZYVInteraction::isTestMode()
        ? QZYVInteraction::ask({QStringLiteral("input"), tr("Find"), tr("Find what:")})
        : QInputDialog::getText(this, tr("Find"), tr("Find what:"));
    // A cancelled prompt and an empty entry both give an empty text, and neither starts a search.
    if (!text.isEmpty())
        log_.findText(text);
}

void QZYVLogToolBar::askAndSave()
{
    const QString path =
        QZYVSelectFileToSave(this, tr("Save Log As"), QString(), tr("Log files (*.log *.txt);;All files (*)"));
    // An empty path skips the save. The message is HTML, so path and reason are escaped.
    if (QString reason; !path.isEmpty() && !log_.saveTo(path, &reason))
        QZYVMessageBox::showError(this, tr("Cannot save file"),
                                  {.informativeText = tr("We were unable to save <b>%1</b>: %2.")
                                                          .arg(path.toHtmlEscaped(), reason.toHtmlEscaped()),
                                   .title = tr("Save Log As")});
}

#include "moc_qzyvlogtoolbar.cpp"
