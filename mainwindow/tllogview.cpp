#include "mainwindow/tllogview.h"

TLLogView::TLLogView(QWidget* parent) : QZYVLogFileWidget(parent)
{
    setObjectName(QStringLiteral("TranslationLog"));
}

TLLogView::~TLLogView() = default;

#include "moc_tllogview.cpp"
