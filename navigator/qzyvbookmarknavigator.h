// The bookmark navigation box of a document tab view: lists the bookmarks of the current canvas's
// document in the user's bookmark order and brings the chosen one into view. The list is read afresh
// whenever the box opens or the current canvas changes; nothing of the document is kept.
#pragma once

#include <QComboBox>
#include <QPointer>

class TLSuperDocView;

class QZYVBookmarkNavigator : public QComboBox
{
    Q_OBJECT

public:
    explicit QZYVBookmarkNavigator(TLSuperDocView* view, QWidget* parent = nullptr);

    // Rereads the bookmarks; the first entry is the prompt.
    void refresh();
    // Brings the bookmark of that list entry (1 and up) into view and selects it.
    void goToEntry(int index);

    void showPopup() override;

private:
    QPointer<TLSuperDocView> view_;
};
