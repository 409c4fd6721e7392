// Organize > Attributes / Bookmarks > Expand All and Collapse All: expands or collapses every object of
// one kind in the document of the current tab, as one undoable step. The kind fixes the texts: 1
// bookmarks, 2 loops, 127 the ports of all objects (attributes); any other kind hides the command.
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "widgets/qzyvabstracttriggeredaction.h"
#include "wsmodel/tlobjprops.h"

class TLViewExpandCollapseAllAction : public QZYVAbstractTriggeredAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    TLViewExpandCollapseAllAction(TLObjProps::ObjectType type, bool expand, QObject* parent);

    TLObjProps::ObjectType type() const { return type_; }
    bool expands() const { return expand_; }
    // The undo text of the step it makes.
    const QString& undoText() const { return undoText_; }
    // The kinds handed to the step: the command's kind when it names bookmarks or loops, else the
    // network nodes' kinds.
    TLObjProps::ObjectTypes operationKinds() const;

    // Enabled on a document tab whose canvas is editable.
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;

private:
    TLObjProps::ObjectType type_;
    bool expand_;
    QString undoText_;
};
