// Replaces the workspace header of the main document (its header lines) as one undoable step: do
// applies the new text, undo the text the header had before.
#pragma once

#include "wsmodel/tldocoperation.h"

#include <QString>

class TLMainDoc;

class UpdateHeaderOperation : public TLDocOperation<TLMainDoc>
{
public:
    UpdateHeaderOperation(TLMainDoc* doc, const QString& newHeader, const QString& oldHeader);
    ~UpdateHeaderOperation() override;

    // Sets the header to the lines of `text` (split at line feeds); trailing empty lines are dropped, and
    // a text of nothing but empty lines leaves no line at all.
    static void setHeader(TLMainDoc* doc, const QString& text);

    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return false; }
    void doOperation(TLMainDoc* doc) override;
    void undoOperation(TLMainDoc* doc) override;
    using TLDocOperation<TLMainDoc>::doOperation;
    using TLDocOperation<TLMainDoc>::undoOperation;

private:
    QString newHeader_;
    QString oldHeader_;
};
