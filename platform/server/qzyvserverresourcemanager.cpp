#include "server/qzyvserverresourcemanager.h"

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
