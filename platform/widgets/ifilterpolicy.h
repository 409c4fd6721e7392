// What a completer asks of the model it completes from when that model filters itself: the model to
// show, and the text the user typed so far. QZYVCompleter hands every edit of its line edit to it.
#pragma once

class QAbstractItemModel;
class QString;

class IFilterPolicy
{
public:
    virtual ~IFilterPolicy() = default;
    // The model whose rows the completer shows (the filtering model itself, typically).
    virtual QAbstractItemModel* model() const = 0;
    virtual void setCompletionText(const QString& text) = 0;
};
