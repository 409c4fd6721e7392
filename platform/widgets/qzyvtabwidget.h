// The suite's tab widget: a QTabWidget that lets its owner install a tab bar of its own (a
// QZYVTabBar that colours its tabs, for example).
#pragma once

#include <QTabWidget>

class QZYVTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    // flat: document-mode tabs, without the frame around the pages.
    explicit QZYVTabWidget(bool flat, QWidget* parent = nullptr);
    ~QZYVTabWidget() override;

    // Installs the bar (the widget takes it over); call before adding tabs.
    void setTabBar(QTabBar* bar) { QTabWidget::setTabBar(bar); }
};
