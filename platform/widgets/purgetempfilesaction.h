// The Purge Temporary Files command: removes the temporary folders that runs left behind in the
// product's temporary folder (and in the stores inside it) once nobody holds their lock any more.
// Folders of runs still going, and anything without a lock file, stay. executed() follows the purge.
#pragma once

#include "widgets/qzyvcommandbasedaction.h"

class PurgeTempFilesAction : public QZYVCommandBasedAction
{
    Q_OBJECT

public:
    explicit PurgeTempFilesAction(QObject* parent);
    ~PurgeTempFilesAction() override;

    void execute() override;
    // Purges `directory` and its immediate subfolders; answers how many folders went.
    static int purge(const QString& directory);

Q_SIGNALS:
    void executed();
};
