/*
 * Answers questions about the attached screens straight from Qt's screen list; no state is kept,
 * and without a QGuiApplication the answers are 0, an empty text and 1.0.
 */
#include "widgets/qzyvmonitors.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

int getNumMonitors()
{
    return qGuiApp ? int(QGuiApplication::screens().size()) : 0;
}

QString getMonitorSpecs()
{
    if (!qGuiApp)
        return QString();
    QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* primary = QGuiApplication::primaryScreen();
    // Puts the primary screen first and leaves the rest in Qt's order. Sizes are
    // device-independent pixels, so a 3840x2160 panel at ratio 2 reads "1920x1080@2".
    if (primary && screens.removeOne(primary))
        screens.prepend(primary);
    QStringList specs;
    for (const QScreen* screen : screens) {
        const QSize size = screen->size();
        specs.append(QStringLiteral("%1x%2@%3").arg(size.width()).arg(size.height()).arg(screen->devicePixelRatio()));
    }
    return specs.join(QStringLiteral("; "));
}

double getDevicePixelRatio()
{
    QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->devicePixelRatio() : 1.0;
}
