// The tool bar above a log widget: copy, find, find next, word wrap and save of the log it serves. Find
// asks for the text and Save for a file here, so that every window that shows a log gets them alike.
#pragma once

#include <QToolBar>

class QZYVLogFileWidget;

class QZYVLogToolBar : public QToolBar
{
    Q_OBJECT

public:
    QZYVLogToolBar(QZYVLogFileWidget& log, QWidget* parent);

    QZYVLogFileWidget& log() const { return log_; }

private:
    void askAndFind();
    void askAndSave();

    QZYVLogFileWidget& log_;
};
