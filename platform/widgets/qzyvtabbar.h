// A tab bar whose tabs a subclass can colour one by one: when it paints, the bar asks every tab
// for a fill colour and a text colour, and a tab without an answer keeps the style's painting.
#pragma once

#include <QColor>
#include <QTabBar>

#include <optional>

class QZYVTabBar : public QTabBar
{
    Q_OBJECT

public:
    // flat: document-mode tabs (no frame around the bar).
    explicit QZYVTabBar(bool flat, QWidget* parent = nullptr);
    ~QZYVTabBar() override;

    // The fill colour of the tab at index, or none for the style's own.
    virtual std::optional<QColor> getFillColour(int index) const;
    // The text colour of the tab at index, or none for the style's own.
    virtual std::optional<QColor> getTabTextColour(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
