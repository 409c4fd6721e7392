// The resource parameters of the workspace being published: the file and folder parameters and the
// connection parameters, as the application hands them over. It owns them, and it remembers each
// parameter's stored value from when it took it over, so that the rewrites a publish makes through
// them do not outlive the publish: reset() and restoreValues() write those values back.
#pragma once

#include "server/qzyvserverresource.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class QZYVServerResourceManager
{
public:
    static QZYVServerResourceManager* instance();

    QZYVServerResourceManager();
    ~QZYVServerResourceManager();
    QZYVServerResourceManager(const QZYVServerResourceManager&) = delete;
    QZYVServerResourceManager& operator=(const QZYVServerResourceManager&) = delete;

    // Restores what the held parameters wrote and lets them go, then takes these over (owned from now
    // on) and remembers their stored values. `uploadResources`: the publish uploads the files the
    // parameters name.
    void reset(const QList<QZYVServerResource::IParameter*>& files,
               const QList<QZYVServerResource::IParameter*>& connections, bool uploadResources);
    // Writes back the stored value of every held parameter whose value changed since it was taken over.
    // Answers how many were written.
    int restoreValues();

    // Points the held file parameters at where the publish uploads what they name: every existing local
    // file or folder a parameter names (when resources are uploaded) becomes
    // "$(ZYV_MF_DIR)/<its file name>" in the parameter's value. Answers that table (absolute local path
    // to its replacement). revert() undoes it.
    QHash<QString, QString> apply();
    void revert() { restoreValues(); }

    QList<QZYVServerResource::IParameter*> fileParameters() const;
    QList<QZYVServerResource::IParameter*> connectionParameters() const;
    bool uploadResources() const { return uploadResources_; }

private:
    struct Held
    {
        std::unique_ptr<QZYVServerResource::IParameter> parameter;
        QString storedValue;
    };
    static std::vector<Held> take(const QList<QZYVServerResource::IParameter*>& parameters);
    static QList<QZYVServerResource::IParameter*> parametersOf(const std::vector<Held>& held);

    std::vector<Held> files_;
    std::vector<Held> connections_;
    bool uploadResources_ = false;
};
