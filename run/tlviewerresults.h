// The folder that receives one run's inspection output ("inspector.kdq"): made in the product's
// temporary folder when constructed, removed with everything in it when destroyed, unless it was
// handed to the separate viewer (removeOnDestroy cleared).
#pragma once

#include <QString>

class TLViewerResults
{
public:
    TLViewerResults();
    ~TLViewerResults();
    TLViewerResults(const TLViewerResults&) = delete;
    TLViewerResults& operator=(const TLViewerResults&) = delete;

    // A fresh, unused name "tl-inspectors-XXXXXX" in the product's temporary folder.
    static QString generateDirPath();
    QString kdqFilePath() const;

    QString dirPath;
    bool removeOnDestroy = true;
};
