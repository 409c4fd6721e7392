// A row of filter chips that wraps onto further lines when the row is too narrow, with optional
// separators between chips. The group does not own a selection rule: each chip toggles on its own.
#pragma once

#include <QList>
#include <QWidget>

class QFrame;
class QToolButton;

namespace ui::ext {

class FilterChipButtonGroup : public QWidget
{
    Q_OBJECT

public:
    explicit FilterChipButtonGroup(QWidget* parent);
    ~FilterChipButtonGroup() override;

    void addButton(QToolButton* button);
    void addSeparator(QFrame* separator);
    // Deletes every chip and separator.
    void clear();
    QList<QToolButton*> buttons() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Places the widgets for a width; answers the height used.
    int layoutWidgets(int width, bool apply) const;

    QList<QWidget*> widgets_;
};

} // namespace ui::ext
