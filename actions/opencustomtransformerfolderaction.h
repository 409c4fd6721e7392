// "Open Containing &Folder" for a linked custom transformer on the canvas: the folder of the file its
// definition was read from. Hidden for every other transformer.
#pragma once

#include "widgets/qzyvopenfolderaction.h"

class TLCanvas;
class TLDoc;

class OpenCustomTransformerFolderAction : public QZYVOpenFolderAction
{
    Q_OBJECT

public:
    OpenCustomTransformerFolderAction(TLCanvas* canvas, unsigned long long nodeId, QObject* parent);

    void updateState() override;

private:
    TLDoc* doc_;
    unsigned long long nodeId_;
};
