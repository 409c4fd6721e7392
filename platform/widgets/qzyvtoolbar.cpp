#include "widgets/qzyvtoolbar.h"

QZYVToolBar::QZYVToolBar(QWidget* parent) : QToolBar(parent) { }

QZYVToolBar::QZYVToolBar(const QString& title, QWidget* parent) : QToolBar(title, parent) { }

QZYVToolBar::~QZYVToolBar() = default;

#include "moc_qzyvtoolbar.cpp"
