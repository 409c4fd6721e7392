// A short description of a document, or of chosen objects, for the assistant: one summary text and
// one entry per node (its name, its kind and what it does: type, feature types, settings count).
#pragma once

#include "tlobjprops.h"

#include <QtCore/QList>
#include <QtCore/QString>

class TLDoc;

namespace ui::wksp::model {

struct ZYVContextNode
{
    QString name;
    QString kind;
    QString details;
};

struct ZYVContextSummary
{
    QString summary;
    QList<ZYVContextNode> nodes;
};

class ContextSummaryExporter
{
public:
    // An empty id list describes the whole document.
    ContextSummaryExporter(TLDoc* doc, const QList<TLObjectID>& ids);
    ZYVContextSummary exportContextSummary() const;

private:
    TLDoc* doc_;
    QList<TLObjectID> ids_;
};

} // namespace ui::wksp::model
