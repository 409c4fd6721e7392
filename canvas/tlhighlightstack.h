// The highlight kinds shown on an item, the last one on top, with the rule both top-level items
// and components follow: a comparison highlight survives when the stack is rebuilt for a selection
// or hover, and comes back when that goes.
#pragma once

#include "wsmodel/tlobjprops.h"

#include <QList>
#include <QString>

#include <optional>

class TLHighlightStack
{
public:
    static bool isDiffHighlight(TLObjProps::HighlightType type)
    {
        return type >= TLObjProps::DiffAddition && type <= TLObjProps::DiffModificationFiltered;
    }

    void push(TLObjProps::HighlightType type) { stack_.append(type); }
    // False on an empty stack.
    bool pop();
    // Replaces the first comparison highlight, or appends when there is none.
    void setDiff(TLObjProps::HighlightType type);
    // Drops every comparison highlight, the one kept under a selection or hover too; false when
    // there was none.
    bool clearDiff();
    // Rebuilds the stack for showing (type on top of a kept comparison highlight) or hiding.
    void show(bool on, TLObjProps::HighlightType type);

    const QList<TLObjProps::HighlightType>& entries() const { return stack_; }
    bool isEmpty() const { return stack_.isEmpty(); }
    int size() const { return int(stack_.size()); }
    std::optional<TLObjProps::HighlightType> top() const;
    // The name of the top entry as the "highlightType" properties report it; "Unknown" when empty.
    QString topName() const;

private:
    QList<TLObjProps::HighlightType> stack_;
    std::optional<TLObjProps::HighlightType> savedDiff_;
};
