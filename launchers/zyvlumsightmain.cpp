// zyvlumsight: single-instance launcher of the data viewer.
#include <QApplication>
#include <QMainWindow>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zyvlumsight"));
    const QStringList args = app.arguments().mid(1);
    for (const QString& arg : args) {
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h") || arg.isEmpty()) {
            QTextStream(stderr) << "usage: zyvlumsight [dataset ...] [--format NAME] [--viewspace file.qzt]"
                                << Qt::endl;
            return 1;
        }
    }
    QMainWindow window;
    window.setObjectName(QStringLiteral("DataViewerWindow"));
    window.setWindowTitle(QStringLiteral("zyvlumsight"));
    window.show();
    return app.exec();
}
