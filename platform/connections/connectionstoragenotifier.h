// Announces changes of the named-connection store, one per process: a connection saved or deleted by
// any ConnectionStorageAPI, or the store replaced as a whole. GUI thread.
#pragma once

#include <QObject>
#include <QString>

namespace ui::param::model {

class ConnectionStorageNotifier : public QObject
{
    Q_OBJECT

public:
    static ConnectionStorageNotifier* instance();

Q_SIGNALS:
    void connectionDeleted(const QString& name);
    void connectionChanged(const QString& name);
    void storageChanged();

private:
    ConnectionStorageNotifier() = default;
};

} // namespace ui::param::model
