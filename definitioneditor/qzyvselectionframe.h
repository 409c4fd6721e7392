// A selectable row of the port list around a banner. A plain click makes the frame the primary
// selection; a click with Ctrl adds it to the selection as a secondary frame (or takes it out).
#pragma once

#include <QFrame>

class ZqxBannerBase;
class ZqxPortConfigurationPort;

class QZYVSelectionFrame : public QFrame
{
    Q_OBJECT

public:
    // portBanner is null for the header frame.
    QZYVSelectionFrame(ZqxBannerBase* banner, ZqxPortConfigurationPort* portBanner, QWidget* parent = nullptr);

    ZqxBannerBase* banner() const { return banner_; }
    ZqxPortConfigurationPort* portBanner() const { return portBanner_; }
    bool isSelected() const { return selected_; }
    bool isPrimary() const { return primary_; }
    void setSelected(bool selected, bool primary);
    void deselect() { setSelected(false, false); }
    // Makes the frame primary (when it is not already) and reports it.
    void makePrimary();

signals:
    void selected(const QZYVSelectionFrame* frame, bool secondary);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    ZqxBannerBase* banner_;
    ZqxPortConfigurationPort* portBanner_;
    bool selected_ = false;
    bool primary_ = false;
};
