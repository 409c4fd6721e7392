// "Open Containing &Folder" for what the workspace names: the folder of a transformer definition's file
// (the gallery), of a dataset (the navigator), of a feature type's dataset or of a transformer's output
// (the canvas). Datasets that are not files (databases, services, none) hide it; a URL leaves it with no
// folder to open.
#pragma once

#include "widgets/qzyvopenfolderaction.h"

class TLCanvas;
class TLDoc;
class TLMainDoc;
class TLTransformerNode;

class OpenWorkspaceFolderAction : public QZYVOpenFolderAction
{
    Q_OBJECT

public:
    // A file path or dataset text of its own; enabled when a folder of it exists.
    OpenWorkspaceFolderAction(const QString& datasetString, QObject* parent);
    OpenWorkspaceFolderAction(TLMainDoc* doc, const QString& keyword, QObject* parent);
    OpenWorkspaceFolderAction(TLCanvas* canvas, unsigned long long objectId, QObject* parent);

    void updateState() override;

private:
    void initFromKeyword();
    void initFromTransformer(const TLTransformerNode* node, const QString& outputName);

    TLMainDoc* main_ = nullptr;
    TLDoc* doc_ = nullptr;
    unsigned long long objectId_;
    QString keyword_;
};
