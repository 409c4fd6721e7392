// Fetches example workspaces for the examples browser. The examples are the workspaces (.zqw) and
// templates (.zqwt) of an example folder (<zyvHome>/examples unless another fetcher is installed); a
// fetched example is copied into a new temporary folder, so that the original stays as it was. A
// reference names one file of the example folder: anything else (a path, "..") is refused.
#pragma once

#include <QList>
#include <QString>

#include <memory>

class QWidget;

class RemoteTemplateFetcher
{
public:
    struct Example
    {
        QString name;
        QString description;
        QString reference;
    };

    explicit RemoteTemplateFetcher(const QString& folder);
    virtual ~RemoteTemplateFetcher();

    // The installed fetcher; without one, a fetcher over <zyvHome>/examples when that folder exists;
    // else null.
    static RemoteTemplateFetcher* instance();
    // Installs a fetcher (null: back to the default).
    static void setInstance(std::unique_ptr<RemoteTemplateFetcher> fetcher);

    QString folder() const { return folder_; }
    // The examples of the folder, by file name.
    QList<Example> examples() const;
    // Copies the example into a new temporary folder and answers the copy's path; empty, with the reason
    // in error, when it cannot be had.
    virtual QString fetch(const QString& reference, QString* error, QWidget* parent);

private:
    QString folder_;
};
