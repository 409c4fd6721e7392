// zyvtrellan: the workspace editor.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zyvtrellan"));
    QMainWindow window;
    window.setObjectName(QStringLiteral("MainWindow"));
    window.show();
    for (const QString& arg : app.arguments().mid(1)) {
        if (arg.compare(QLatin1String("-IMMEDIATE-SHUTDOWN"), Qt::CaseInsensitive) == 0)
            QTimer::singleShot(0, &app, &QApplication::quit);
    }
    return app.exec();
}
