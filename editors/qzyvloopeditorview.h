// The editor of one loop: its name in front of the loop's settings (the iteration limit, required, and
// the attribute that receives the iteration number). Fields show the values as the loop stores them, so
// that a user-parameter reference stays a reference; Apply writes back only the fields the user edited,
// as one undoable step. Built without the dock, so that other hosts can show it too.
#pragma once

#include "prompter/qzyvqueryview.h"

#include <QHash>

class TLLoopNode;

class QZYVLoopEditorView : public QZYVQueryView
{
    Q_OBJECT

public:
    static const QString kLoopNameMacro;
    static const QString kNameGroup;
    static const QString kLoopLimitMacro;
    static const QString kFormName;
    static const QString kHelpContext;

    QZYVLoopEditorView(TLLoopNode* loop, QWidget* parent);
    ~QZYVLoopEditorView() override;

    // Refills every field from the loop, as stored.
    void updateFromNode(TLLoopNode* loop);
    // The "LOOP_NAME" field; empty when there is none.
    QString getName() const;
    // The "LOOP_LIMIT" field as a decimal number; 0 when it is missing, empty, not a number, too large
    // or negative.
    int getLoopLimit() const;
    // Whether a field differs from what was loaded into it.
    bool hasChanges() const;
    // Applies the edited fields (and the user parameters created from the form) as one step described
    // by `undoText`; nothing when no field differs from the loop or the loop is gone.
    void applyLoopChanges(TLLoopNode* loop, const QString& undoText);

private:
    // The values of the settings fields the user changed, by name.
    QHash<QString, QString> editedValues() const;

    // What each field was filled with, to tell the user's edits.
    QHash<QString, QString> loaded_;
};
