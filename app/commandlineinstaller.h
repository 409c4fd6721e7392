// Installs the transformer definition, custom format, transformer list or package named at start-up
// (install mode) into the user's folder of its kind, settles conflicts with what is installed, tells the
// user the outcome and ends the event loop with an exit code true to it: 0 for an install, for what was
// already installed and for a cancelled or declined install, 1 for every failure.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace zyv::v1_1 {
class ISession;
}

class CommandLineInstaller : public QObject
{
    Q_OBJECT

public:
    // The event that starts the install; posted once by the application object.
    static const int kInstallEventType;

    CommandLineInstaller(zyv::v1_1::ISession* session, const QString& path, bool queryOnInstall, bool forceOpen);
    ~CommandLineInstaller() override;

    bool event(QEvent* event) override;

    // Each check claims the file when its suffix (case-sensitive) is the check's, whatever the outcome.
    bool checkForTransformerInstall();
    bool checkForZDSInstall();
    bool checkForZqxlistInstall();
    // Hands the file to the application's package installer; its answer.
    bool checkForPackageInstall();

    // The exit code of the install so far: 0 unless a failure was reported.
    int exitCode() const { return exitCode_; }

    // A path in the folder of `path` that names no existing file: the path itself, else
    // <base>_2.<suffix>, <base>_3.<suffix>, ... (base up to the first dot, suffix after the last).
    static QString getSafeFileName(const QString& path);
    // Copies a text file line by line, replacing in each line every replacements[i-1] by replacements[i]
    // (i = 1, 3, 5, ...); every line is written with one line feed. False, with the reason, when a file
    // cannot be opened, read or written (the destination is then left as it was).
    static bool copyFileAndReplaceStrings(const QString& source, const QString& destination,
                                          const QList<QString>& replacements, QString* reason = nullptr);

protected:
    // Installs the file and then quits the application with the exit code.
    virtual void doInstall();

private:
    void showError(const QString& text, bool withTitle = true);
    void showInformation(const QString& text);

    zyv::v1_1::ISession* session_ = nullptr;
    QString path_;
    bool queryOnInstall_ = true;
    bool forceOpen_ = false;
    int exitCode_ = 0;
};
