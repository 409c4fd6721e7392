/*
 * Builds a tab widget whose flat flag sets Qt's document mode once, at construction.
 */
#include "widgets/qzyvtabwidget.h"

QZYVTabWidget::QZYVTabWidget(bool flat, QWidget* parent) : QTabWidget(parent)
{
    setDocumentMode(flat);
}

QZYVTabWidget::~QZYVTabWidget() = default;

#include "moc_qzyvtabwidget.cpp"
