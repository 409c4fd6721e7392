// A row of the port list: the frame around a banner (the header's or a port's) that paints the row's
// outline and a grip strip on its left and turns mouse clicks into the list's selection. A row is
// unselected, secondary (selected) or primary (selected and the one the Configuration dock edits); the
// frame keeps its two flags, the port manager keeps the rest of the list consistent when the frame
// reports a change through selected(). Keys are the Edit menu's business, not the frame's.
//
// A plain click makes the frame the only, primary, selection (on one of several selected frames: on
// release, so that the press keeps the selection); Ctrl adds or takes out a frame; Shift changes nothing
// while a frame is primary.
#pragma once

#include <QString>
#include <QWidget>

class QGridLayout;
class ZqxPortConfigurationPort;
class ZqxPortMgrWidget;

class QZYVSelectionFrame : public QWidget
{
    Q_OBJECT
    // Read by test automation.
    Q_PROPERTY(QString portName READ portName)
    Q_PROPERTY(QString displayedText READ displayedText)
    Q_PROPERTY(int index READ index)
    Q_PROPERTY(bool selected READ isPrimary)
    Q_PROPERTY(bool secondarySelection READ isSecondary)
    Q_PROPERTY(bool isInput READ isInput)

public:
    // portBanner is null for the header frame; content (the banner) becomes the frame's child.
    QZYVSelectionFrame(QWidget& parent, QWidget& content, ZqxPortMgrWidget& manager, ZqxPortConfigurationPort* portBanner);
    ~QZYVSelectionFrame() override;

    QWidget* content() const { return content_; }
    ZqxPortConfigurationPort* portBanner() const { return portBanner_; }
    bool isSelected() const { return selectedFlag_; }
    bool isPrimary() const { return selectedFlag_ && primaryFlag_; }
    bool isSecondary() const { return selectedFlag_ && !primaryFlag_; }

    // Selects the frame as the primary or a secondary selection (reported when that changes it).
    void select(bool primary);
    // Deselects the frame; a primary frame hands the primary selection to the first frame still selected.
    void deselect();

    QString portName() const;
    // The port banner's whole title.
    QString displayedText() const;
    // The frame's place in the port list's layout; -1 for the header frame.
    int index() const;
    bool isInput() const;

signals:
    // secondary: the frame became a secondary selection (else the primary one).
    void selected(QZYVSelectionFrame* frame, bool secondary);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Marks the frame secondary and reports it, without taking the focus.
    void markSecondary();
    void raiseConfiguration() const;

    bool selectedFlag_ = false;
    bool primaryFlag_ = false;
    QGridLayout* layout_;
    bool deselectOnRelease_ = false;
    bool makeSoleOnRelease_ = false;
    ZqxPortMgrWidget& manager_;
    QWidget* content_;
    ZqxPortConfigurationPort* portBanner_;
};
