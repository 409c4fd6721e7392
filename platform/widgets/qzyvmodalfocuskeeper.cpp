#include "widgets/qzyvmodalfocuskeeper.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QWidget>

void QZYVModalFocusKeeper::install()
{
    static QPointer<QZYVModalFocusKeeper> installed;
    if (installed || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    installed = new QZYVModalFocusKeeper(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(installed);
}

QWidget* QZYVModalFocusKeeper::nextWindow(QWidget* below)
{
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible())
        return modal->window();
    if (below && below->isVisible())
        return below;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(top) && top->isVisible())
            return top;
    return nullptr;
}

bool QZYVModalFocusKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Hide || !watched->isWidgetType())
        return false;
    auto* closed = static_cast<QWidget*>(watched);
    if (!closed->isWindow() || closed->windowModality() == Qt::NonModal || closed->windowType() == Qt::Popup)
        return false;
    // Once the closed window is gone, the window that comes next asks for the keyboard, even where the
    // program already counts it active (the window system may not), unless another one has it by then.
    QPointer<QWidget> below = closed->parentWidget() ? closed->parentWidget()->window() : nullptr;
    QTimer::singleShot(0, this, [below] {
        QWidget* next = nextWindow(below);
        QWidget* active = QApplication::activeWindow();
        if (next && (!active || !active->isVisible() || active == next))
            next->activateWindow();
    });
    return false;
}
