// The gallery's notifier: the process-wide object through which the application tells the
// transformer gallery that its content changed.
#pragma once

#include <QObject>
#include <QString>

class QZYVTgNotifier : public QObject
{
    Q_OBJECT

public:
    // The notifier of the process, made on first use.
    static QZYVTgNotifier* instance();

Q_SIGNALS:
    // A transformer was downloaded from the online catalogue and loaded.
    void zyvPelloxTransformerDownloaded(const QString& name);
    // The folder of embedded transformers is to be rebuilt.
    void rebuildEmbeddedFolder(bool clear);

private:
    QZYVTgNotifier() = default;
};
