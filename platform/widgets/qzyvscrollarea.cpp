#include "qzyvscrollarea.h"

#include <QScreen>
#include <QScrollBar>

QZYVScrollArea::QZYVScrollArea(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("zyvScrollArea"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

QZYVScrollArea::~QZYVScrollArea() = default;

QSize QZYVScrollArea::sizeHint() const
{
    const QWidget* contents = widget();
    if (!contents)
        return QScrollArea::sizeHint();
    const int frame = 2 * frameWidth();
    QSize wanted = contents->sizeHint().expandedTo(contents->minimumSizeHint()) + QSize(frame, frame);
    // Room for a vertical scroll bar keeps the width steady when the contents outgrow the height.
    wanted.rwidth() += verticalScrollBar()->sizeHint().width();
    if (const QScreen* display = screen()) {
        const QSize limit = display->availableSize() * 2 / 3;
        wanted = wanted.boundedTo(limit);
    }
    return wanted;
}

#include "moc_qzyvscrollarea.cpp"
