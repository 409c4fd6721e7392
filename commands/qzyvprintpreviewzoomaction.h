// The zoom control of the print preview's toolbar: a percentage from 1 to 400 that steps through the
// usual zoom stops, shown as the toolbar widget of this action.
#pragma once

#include <QPointer>
#include <QWidgetAction>

class QSpinBox;

class QZYVPrintPreviewZoomAction : public QWidgetAction
{
    Q_OBJECT

public:
    QZYVPrintPreviewZoomAction(int zoom, QObject* parent);

    // The control's value; -1 without a control.
    int getZoom() const;
    void setZoom(int zoom);
    int minZoom() const;
    int maxZoom() const;
    // The zoom stops the arrows step through.
    static const QList<int>& zoomStops();

Q_SIGNALS:
    void valueChanged(int zoom);

private:
    QPointer<QSpinBox> control_;
};
