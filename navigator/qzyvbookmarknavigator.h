// The bookmark bar: steps through the bookmarks of the document shown in the current canvas tab. A
// previous and a next button around an editable list of "Show Workspace" and the numbered bookmarks,
// with an optional caption below. Choosing an entry, or typing the start of one, zooms the canvas to
// that bookmark and selects it; "Show Workspace" zooms to the whole workspace. The list is read afresh
// at every refresh: the bar keeps no copy of the document.
#pragma once

#include "wsmodel/tlobjprops.h"

#include <QWidget>

class QToolButton;
class QZYVComboBox;
class QZYVLabel;
class TLDocTracker;
class TLSuperDocView;

class QZYVBookmarkNavigator : public QWidget
{
    Q_OBJECT

public:
    QZYVBookmarkNavigator(TLSuperDocView* view, QWidget* parent);
    ~QZYVBookmarkNavigator() override;

    // The bookmark shown; TLObject::INVALID_ID for the whole workspace.
    TLObjectID currentBookmark() const { return current_; }
    QZYVComboBox* combo() const { return combo_; }
    QToolButton* previousButton() const { return prev_; }
    QToolButton* nextButton() const { return next_; }
    QZYVLabel* caption() const { return caption_; }

public Q_SLOTS:
    // Reads the bookmarks again (nothing while the bar is hidden).
    void refresh();
    // The entry before or after the current one (the first bookmark, or the last entry, when the
    // current one is no longer listed); the main window calls them for Ctrl+Space and Space.
    void onPrev();
    void onNext();
    // Goes to the first entry that starts with the typed text.
    void onTextOrIndexChanged();
    // Shows the caption while "Show Tool Button Text" is on.
    void updateToolbarText();
    // Zooms to the bookmark (to the whole workspace for INVALID_ID) and makes its entry current;
    // nothing for an id that is not listed.
    void onGotoBookmark(unsigned long long id);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setupUI();
    int entryOf(TLObjectID id) const;
    void showAll();

    TLObjectID current_;
    QZYVComboBox* combo_ = nullptr;
    QZYVLabel* caption_ = nullptr;
    QToolButton* next_ = nullptr;
    QToolButton* prev_ = nullptr;
    TLDocTracker* tracker_ = nullptr;
};
