// A canvas tracker that also answers the document shown by the current canvas.
#pragma once

#include "app/tlcanvastracker.h"

class TLDoc;

class TLDocTracker : public TLCanvasTracker
{
    Q_OBJECT

public:
    TLDocTracker(QObject* source, QObject* parent = nullptr);
    ~TLDocTracker() override;

    // The current canvas's document; null without a current canvas.
    TLDoc* currentDoc() const;
};
