// Fetches example workspaces for the examples browser from the depot folder of the Pellox catalogue
// (RemoteTemplateManager::depotFolder unless a fetcher with another folder is installed). An example is
// copied into a new temporary folder, readable by the user only, and its bytes must have the SHA-256
// the catalogue gives: a file that differs is never handed out. A reference names one file of the
// depot: anything else (a path, "..") is refused.
#pragma once

#include "server/templateinfo.h"

#include <QtCore/QString>

#include <memory>

class RemoteTemplateFetcher
{
public:
    // Examples larger than this are not fetched.
    static constexpr qint64 kMaxExampleBytes = qint64(512) << 20;

    // depot: the folder of the examples' files; empty for the catalogue's depot.
    explicit RemoteTemplateFetcher(const QString& depot = QString());
    virtual ~RemoteTemplateFetcher();

    // The installed fetcher, else one over the catalogue's depot.
    static RemoteTemplateFetcher* instance();
    // Installs a fetcher (null: back to the default).
    static void setInstance(std::unique_ptr<RemoteTemplateFetcher> fetcher);

    QString depot() const;
    // Copies the example and answers the copy's path; empty, with the reason in error, when it cannot
    // be had or its bytes are not the catalogue's.
    virtual QString fetch(const zyv::pellox_rest_api::TemplateInfo& example, QString* error);

private:
    QString depot_;
};
