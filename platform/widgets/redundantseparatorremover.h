// Keeps a tool bar's (or menu's) separators to those that separate something: a separator shows only
// between two visible actions, never first, last or next to another shown separator. It follows the
// widget's actions as they are added, removed, shown or hidden.
#pragma once

#include <QObject>

class QWidget;

namespace ui::ext {

class RedundantSeparatorRemover : public QObject
{
    Q_OBJECT

public:
    // Attaches a remover to the widget (one per widget; a second call changes nothing) and tidies its
    // separators now. The remover is a child of the widget.
    static RedundantSeparatorRemover* attachTo(QWidget* widget);

    // Shows and hides the separators as the visible actions call for.
    void update();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit RedundantSeparatorRemover(QWidget* widget);

    QWidget* widget_;
    bool updating_ = false;
};

} // namespace ui::ext
