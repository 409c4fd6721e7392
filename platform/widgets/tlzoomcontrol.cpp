/*
 * Keeps one number, the zoom percentage, in the spin box and lets typing, the two buttons and
 * outside callers all change it there. Each route ends in the box, whose valueChanged is passed on
 * as the control's own signal, so listeners hear every real change once and nothing when the value
 * stays the same.
 */
#include "tlzoomcontrol.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>

TLZoomControl::TLZoomControl(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ZoomControl"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    out_ = new QToolButton(this);
    out_->setObjectName(QStringLiteral("ZoomOutButton"));
    out_->setText(QStringLiteral("-"));
    out_->setToolTip(tr("Zoom Out"));
    box_ = new QSpinBox(this);
    box_->setObjectName(QStringLiteral("ZoomLevel"));
    box_->setRange(kMinimum, kMaximum);
    box_->setSuffix(QStringLiteral("%"));
    box_->setValue(100);
    // Without this the box would report half-typed numbers: typing 150 would announce 15 on the
    // way.
    box_->setKeyboardTracking(false);
    box_->setButtonSymbols(QAbstractSpinBox::NoButtons);
    in_ = new QToolButton(this);
    in_->setObjectName(QStringLiteral("ZoomInButton"));
    in_->setText(QStringLiteral("+"));
    in_->setToolTip(tr("Zoom In"));
    layout->addWidget(out_);
    layout->addWidget(box_);
    layout->addWidget(in_);
    // Connected after the starting value of 100 is set, so construction emits nothing.
    connect(box_, &QSpinBox::valueChanged, this, &TLZoomControl::valueChanged);
    connect(out_, &QToolButton::clicked, this, &TLZoomControl::stepOut);
    connect(in_, &QToolButton::clicked, this, &TLZoomControl::stepIn);
}

int TLZoomControl::value() const
{
    return box_->value();
}

int TLZoomControl::nextLevel(int level, bool up)
{
    level = std::clamp(level, int(kMinimum), int(kMaximum));
    int next = 0;
    // Integer division finds the current step. Up: 87 gives (8+1)*10 = 90, 100 gives (4+1)*25 =
    // 125. Down rounds up first, so 87 gives (9-1)*10 = 80 and 130 gives (6-1)*25 = 125.
    if (up)
        next = level < 100 ? (level / 10 + 1) * 10 : (level / 25 + 1) * 25;
    else
        next = level <= 100 ? ((level + 9) / 10 - 1) * 10 : ((level + 24) / 25 - 1) * 25;
    // Needed at the ends: up from 400 computes 425, down from 10 computes 0.
    return std::clamp(next, int(kMinimum), int(kMaximum));
}

void TLZoomControl::setValue(int level)
{
    // The box emits valueChanged for a new value: callers that must not hear it block the control.
    box_->setValue(std::clamp(level, int(kMinimum), int(kMaximum)));
}

void TLZoomControl::stepIn()
{
    setValue(nextLevel(value(), true));
}

void TLZoomControl::stepOut()
{
    setValue(nextLevel(value(), false));
}

#include "moc_tlzoomcontrol.cpp"
