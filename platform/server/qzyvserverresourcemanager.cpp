/*
 * Takes over the parameters of one publish with the value each had stored, rewrites the file
 * parameters for the upload and puts the old values back afterwards. reset fills the two lists,
 * apply changes values through them, and restoreValues undoes that. The pointers handed out by the
 * getters stay owned here and last only until the next reset.
 */
#include "server/qzyvserverresourcemanager.h"

#include <QFileInfo>

QZYVServerResourceManager* QZYVServerResourceManager::instance()
{
    static QZYVServerResourceManager manager;
    return &manager;
}

QZYVServerResourceManager::QZYVServerResourceManager() = default;

QZYVServerResourceManager::~QZYVServerResourceManager() = default;

std::vector<QZYVServerResourceManager::Held>
QZYVServerResourceManager::take(const QList<QZYVServerResource::IParameter*>& parameters)
{
    std::vector<Held> held;
    held.reserve(size_t(parameters.size()));
    // Null entries are dropped, so a Held always has a parameter and the loops below need no
    // check.
    for (QZYVServerResource::IParameter* parameter : parameters)
        if (parameter)
            held.push_back(Held{std::unique_ptr<QZYVServerResource::IParameter>(parameter), parameter->rawValue()});
    return held;
}

QList<QZYVServerResource::IParameter*> QZYVServerResourceManager::parametersOf(const std::vector<Held>& held)
{
    QList<QZYVServerResource::IParameter*> parameters;
    parameters.reserve(qsizetype(held.size()));
    for (const Held& h : held)
        parameters.append(h.parameter.get());
    return parameters;
}

void QZYVServerResourceManager::reset(const QList<QZYVServerResource::IParameter*>& files,
                                      const QList<QZYVServerResource::IParameter*>& connections, bool uploadResources)
{
    // Has to come before the assignments, which destroy the old parameters and with them the
    // chance to write their values back.
    restoreValues();
    files_ = take(files);
    connections_ = take(connections);
    uploadResources_ = uploadResources;
}

int QZYVServerResourceManager::restoreValues()
{
    int written = 0;
    for (std::vector<Held>* list : {&files_, &connections_})
        for (Held& h : *list)
            if (h.parameter->rawValue() != h.storedValue) {
                // storedValue itself is kept, so apply and restoreValues can be repeated on the
                // same parameters.
                h.parameter->updateValue(h.storedValue);
                ++written;
            }
    return written;
}

QList<QZYVServerResource::IParameter*> QZYVServerResourceManager::fileParameters() const
{
    return parametersOf(files_);
}

QList<QZYVServerResource::IParameter*> QZYVServerResourceManager::connectionParameters() const
{
    return parametersOf(connections_);
}

QHash<QString, QString> QZYVServerResourceManager::apply()
{
    QHash<QString, QString> table;
    if (!uploadResources_)
        return table;
    for (Held& held : files_) {
        QZYVServerResource::IParameter* parameter = held.parameter.get();
        if (!parameter->isEnabled() || !parameter->isPublished())
            continue;
        QHash<QString, QString> paths;
        // The expanded value decides which file is meant, while the rewrite further down is left
        // to the parameter itself.
        const QString value = parameter->value().trimmed();
        if (value.isEmpty())
            continue;
        // The whole value is taken as one path; a relative path or one that names nothing on this
        // disk leaves the parameter unchanged.
        const QFileInfo local(value);
        if (!local.isAbsolute() || !local.exists())
            continue;
        const QString path = local.absoluteFilePath();
        // Only the last part of the path survives: /data/in/roads.csv becomes
        // $(ZYV_MF_DIR)/roads.csv.
        const QString uploaded = QStringLiteral("$(ZYV_MF_DIR)/") + local.fileName();
        // paths carries just this parameter's entry, while table gathers them for the caller; a
        // file named by two parameters appears there once.
        paths.insert(path, uploaded);
        table.insert(path, uploaded);
        parameter->replaceResourcePaths(paths);
    }
    return table;
}
