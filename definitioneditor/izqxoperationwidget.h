// The contract of every dock editor of the definition editor and of its port manager: each keeps one
// pending undoable edit, which the window ends when the user moves elsewhere, and can say what is
// wrong with the values it shows.
#pragma once

#include <QString>

class IZqxOperationWidget
{
public:
    // Results of endOperation.
    enum EndResult { kOperationPushed = 0, kNothingToPush = 1, kKeepEditing = 2 };

    virtual ~IZqxOperationWidget() = default;

    // Ends the pending edit: 0 when an operation was pushed onto the window's undo stack, 1 when
    // nothing was pending or nothing changed, 2 when the values are invalid and the user chose to keep
    // editing. warned becomes true when the user was shown a message.
    virtual int endOperation(bool& warned) = 0;
    // The editor's complaint about its values; empty when they are valid.
    virtual QString getWarningMessage() const = 0;
};
