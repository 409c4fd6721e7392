/*
 * Puts a spin box behind a widget action. The box is the only place the zoom is kept: the
 * accessors go straight to it, and its change signal is passed on as the action's own.
 */
#include "commands/qzyvprintpreviewzoomaction.h"

#include <QSpinBox>

#include <algorithm>

namespace {

// A spin box whose arrows go from one zoom stop to the next instead of by a fixed step.
class PrintZoomStopSpinBox : public QSpinBox
{
public:
    using QSpinBox::QSpinBox;

    // Each step goes strictly past the current value, which need not be a stop: 60 goes up to 75
    // or down to 50, and 75 goes to 100 or 50. Beyond the outer stops the range's ends apply, so a
    // step down from 5 gives 1.
    void stepBy(int steps) override
    {
        const QList<int>& stops = QZYVPrintPreviewZoomAction::zoomStops();
        int current = value();
        for (; steps > 0; --steps) {
            const auto next = std::upper_bound(stops.cbegin(), stops.cend(), current);
            current = next == stops.cend() ? maximum() : *next;
        }
        for (; steps < 0; ++steps) {
            const auto below = std::lower_bound(stops.cbegin(), stops.cend(), current);
            current = below == stops.cbegin() ? minimum() : *(below - 1);
        }
        setValue(current);
    }
};

} // namespace

QZYVPrintPreviewZoomAction::QZYVPrintPreviewZoomAction(int zoom, QObject* parent) : QWidgetAction(parent)
{
    setIcon(QIcon(QStringLiteral(":/images/zoom_control.svg")));
    setText(tr("&Zoom"));
    auto* control = new PrintZoomStopSpinBox();
    // The range has to come before the value: a new QSpinBox ends at 99 and would cut a zoom of
    // 150 down to that.
    control->setRange(1, 400);
    control->setSingleStep(10);
    control->setSuffix(QStringLiteral("%"));
    control->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    control->setValue(zoom);
    control_ = control;
    connect(control, &QSpinBox::valueChanged, this, &QZYVPrintPreviewZoomAction::valueChanged);
    // The action takes ownership of the box, which was created without a parent.
    setDefaultWidget(control);
}

const QList<int>& QZYVPrintPreviewZoomAction::zoomStops()
{
    static const QList<int> stops{5, 10, 25, 50, 75, 100, 150, 200, 300, 400};
    return stops;
}

int QZYVPrintPreviewZoomAction::getZoom() const
{
    return control_ ? control_->value() : -1;
}

void QZYVPrintPreviewZoomAction::setZoom(int zoom)
{
    if (control_)
        control_->setValue(zoom);
}

int QZYVPrintPreviewZoomAction::minZoom() const
{
    return control_ ? control_->minimum() : 1;
}

int QZYVPrintPreviewZoomAction::maxZoom() const
{
    return control_ ? control_->maximum() : 400;
}

#include "moc_qzyvprintpreviewzoomaction.cpp"
