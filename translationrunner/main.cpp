// zyvhastrel: runs translations and workspaces without the canvas.
#include <QApplication>
#include <QMainWindow>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zyvhastrel"));
    const QStringList args = app.arguments().mid(1);
    for (const QString& arg : args) {
        if (arg.startsWith(QLatin1Char('-'))) {
            QTextStream(stderr) << "usage: zyvhastrel [workspace.zqw ...]" << Qt::endl;
            return 1;
        }
    }
    QMainWindow window;
    window.setObjectName(QStringLiteral("TranslationRunnerWindow"));
    window.setWindowTitle(QStringLiteral("zyvhastrel"));
    window.show();
    return app.exec();
}
