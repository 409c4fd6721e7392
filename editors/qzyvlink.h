// One row of a connection preview: the object and port at the source end (an icon and a text with a
// link that scrolls the canvas there), the arrow drawn in the connection's style, and the same for the
// destination end. Feature connections describe their ends by node and dataset or port; attribute
// connections by attribute and node.
#pragma once

#include <QWidget>

class QLabel;
class QZYVArrow;
class TLLink;
class TLPort;

class QZYVLink : public QWidget
{
    Q_OBJECT

public:
    explicit QZYVLink(QWidget* parent);

    // Redraws the row from the connection; nothing for null.
    void update(const TLLink* link);
    void setFeatLinkLabelsFromPort(TLPort* port, bool isSource) const;
    void setAttrLinkLabelsFromPort(TLPort* port, bool isSource) const;

    // The rich texts of a connection's ends as the row shows them (index 0 the source end): empty for
    // an end that shows nothing.
    static QString featLinkEndText(const TLPort* port);
    static QString attrLinkEndText(const TLPort* port);
    static QString endText(const TLLink* link, bool isSource);

    QZYVArrow* arrow() const { return arrow_; }
    // Index 0 is the source end, 1 the destination end.
    QLabel* textLabel(int index) const { return texts_[index ? 1 : 0]; }
    QLabel* iconLabel(int index) const { return icons_[index ? 1 : 0]; }

private:
    QZYVArrow* arrow_ = nullptr;
    QLabel* texts_[2] = {nullptr, nullptr};
    QLabel* icons_[2] = {nullptr, nullptr};
};
