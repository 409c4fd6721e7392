#include "widgets/qzyvstatusbar.h"

QZYVStatusBar::QZYVStatusBar(QWidget* parent) : QStatusBar(parent) { }

QZYVStatusBar::~QZYVStatusBar() = default;

#include "moc_qzyvstatusbar.cpp"
