// The editor of one bookmark: its name, its colour (an entry of the bookmark palette, shown for the
// current light or dark theme, or a colour of the user's own), whether its contents move with it and,
// while the bookmark navigator is shown, whether the navigator lists it. A collapsed bookmark shows a
// summary of its contents in place of the move choice. Built without the dock, so that other hosts can
// show it too.
#pragma once

#include "prompter/qzyvqueryview.h"
#include "uicore/colour.h"
#include "uicore/palettecolor.h"

#include <QList>
#include <QPair>

class QLabel;
class QZYVParameter;
class QZYVParameterGroup;
class TLBookmarkNode;

class QZYVBookmarkEditorView : public QZYVQueryView
{
    Q_OBJECT

public:
    static const QString kNameMacro;
    static const QString kColourMacro;
    static const QString kCustomColourMacro;
    static const QString kStickyMacro;
    static const QString kBehaviorMacro;
    static const QString kCustomValue;
    static const QString kHelpAboutBookmarks;

    QZYVBookmarkEditorView(TLBookmarkNode* bookmark, QWidget* parent);
    ~QZYVBookmarkEditorView() override;

    // The definition lines as a new form.
    static ui::param::model::Form* createQuery(TLBookmarkNode* bookmark);

    // Loads the bookmark into the fields (the palette is read again).
    void updateFromNode(TLBookmarkNode* bookmark);
    // Gives the palette entries of the colour choice their swatches.
    void setChoices();

    // The palette entry's name (empty for a colour of the user's own) and the colour; a name the palette
    // no longer holds, or a custom colour that does not read, gives the bookmark's colour as it was when
    // the view was made.
    QPair<QString, ui::core::Colour<int>> getColor() const;
    // Whether getColor() differs from the colour shown when the view was made (a bookmark without a
    // colour of its own shows the theme's default one).
    bool colourChanged() const;
    QString getName() const;
    int getBehavior() const;
    bool isSticky() const;

    QLabel* contentsLabel() const { return contentsLabel_; }

private:
    ui::core::Colour<int> colour_;
    QString paletteName_;
    QZYVParameter* sticky_ = nullptr;
    QLabel* contentsLabel_ = nullptr;
    QZYVParameterGroup* contents_ = nullptr;
    QList<ui::core::PaletteColor> palette_;
    bool navigatorShown_ = false;
};
