// Save Temporary Files: a check entry, off at first; while on, runs keep their parameter and control
// files and the log is not cleared between runs. The window listens to toggled(bool).
#pragma once

#include <QAction>

class SaveTempFilesAction : public QAction
{
    Q_OBJECT

public:
    explicit SaveTempFilesAction(QObject* parent);
    ~SaveTempFilesAction() override;
};
