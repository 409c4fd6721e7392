// A group box whose contents can be folded away under its title. A disclosure arrow in the title row
// folds and unfolds the contents while the box is collapsible; a box that is not collapsible always shows
// them.
#pragma once

#include <QGroupBox>
#include <QPointer>
#include <QVector>

class QToolButton;

class QZYVDisclosureGroupBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit QZYVDisclosureGroupBox(QWidget* parent = nullptr);
    explicit QZYVDisclosureGroupBox(const QString& title, QWidget* parent = nullptr);
    ~QZYVDisclosureGroupBox() override;

    // Not collapsible unfolds the contents and hides the arrow.
    void setCollapsible(bool collapsible);
    bool isCollapsible() const;

    bool isExpanded() const;
    QToolButton* disclosureButton() const;

public Q_SLOTS:
    // Folding asks nothing of a box that is not collapsible.
    void setExpanded(bool expanded);
    void toggleExpanded();

Q_SIGNALS:
    void expandedChanged(bool expanded);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    void placeButton();
    void updateButton();

    QToolButton* button_ = nullptr;
    bool collapsible_ = true;
    bool expanded_ = true;
    // The children that were shown when the contents were folded away, shown again on unfolding.
    QVector<QPointer<QWidget>> folded_;
};
