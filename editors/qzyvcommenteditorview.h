// The editor of one annotation: its rich text, background colour with transparency, whether it follows
// the object it is attached to, and whether its text wraps. The toolbar's "Attach/Detach" opens a menu
// that attaches the annotation to a connection, a transformer or a feature type, or detaches it.
// Built without the dock, so that other hosts can show it too.
#pragma once

#include "prompter/qzyvqueryview.h"
#include "uicore/colour.h"

#include <QList>
#include <QPointer>

class QAction;
class QMenu;
class QZYVRichEdit;
class TLCanvas;
class TLCommentNode;

class QZYVCommentEditorView : public QZYVQueryView
{
    Q_OBJECT

public:
    static const QString kColourMacro;
    static const QString kFollowMacro;
    static const QString kWordWrapMacro;
    static const QString kDescriptionGroup;
    static const QString kHelpCommentNode;

    QZYVCommentEditorView(TLCommentNode* annotation, TLCanvas* canvas, QWidget* parent);
    ~QZYVCommentEditorView() override;

    // The definition lines as a new form.
    static ui::param::model::Form* createQuery();

    // Loads the annotation into the fields.
    void updateFromNode(TLCommentNode* annotation);

    // The colour of the "COLOUR" field on top of the colour the annotation had when the view was made:
    // four or more parts give the three components and the alpha (each read as a number and truncated);
    // fewer keep that colour unchanged.
    ui::core::Colour<int> getColour() const;
    // The editor's HTML.
    QString getDescription() const;
    bool followsAttachedObject() const;
    bool useWordWap() const;

    // Whether the editor's text differs from `stored` once both are read as the same kind of document,
    // so that Qt's own rewriting of the HTML does not count as an edit.
    bool descriptionDiffers(const QString& stored) const;

    QZYVRichEdit* textEditor() const { return editor_; }
    QMenu* attachMenu() const { return attachMenu_; }
    QAction* detachAction() const { return detach_; }
    QList<QAction*> viewActions() const { return actions_; }

    void setReadOnly(bool readOnly) override;

public Q_SLOTS:
    void onTextChanged();

private:
    QZYVRichEdit* editor_ = nullptr;
    ui::core::Colour<int> constructionColour_;
    QMenu* attachMenu_ = nullptr;
    TLCommentNode* annotation_ = nullptr;
    QPointer<TLCanvas> canvas_;
    QAction* detach_ = nullptr;
    QList<QAction*> actions_;
};
