// The data viewer's application object: a single-instance application that also takes the files the
// desktop asks it to open (file-open events), keeping the last one and reporting each through
// fileOpened().
#pragma once

#include "widgets/qtsingleapplication.h"

#include <QString>

// Exit code for a command line the viewer refuses.
extern const int kApplicationFailureExitCode;

class QMacLumsightApp : public QtSingleApplication
{
    Q_OBJECT

public:
    QMacLumsightApp(int& argc, char** argv, bool gui);

    // The last file the desktop delivered; empty when none came.
    QString lastOpenedFile() const { return lastFile_; }

Q_SIGNALS:
    void fileOpened(const QString& file);

protected:
    bool event(QEvent* event) override;

private:
    QString lastFile_;
};
