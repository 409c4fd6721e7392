// zyvmodrake: the transformer-definition editor.
#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zyvmodrake"));
    const QStringList args = app.arguments().mid(1);
    const bool badArgs = args.size() > 1
        || (args.size() == 1
            && !QStringList{QStringLiteral("zqx"), QStringLiteral("zqxj")}.contains(
                QFileInfo(args[0]).suffix().toLower()));
    if (badArgs) {
        QTextStream(stderr) << "usage: zyvmodrake [definition.zqx | definition.zqxj]" << Qt::endl;
        return 1;
    }
    QMainWindow window;
    window.setObjectName(QStringLiteral("ZqxEditorWindow"));
    window.setWindowTitle(QStringLiteral("zyvmodrake"));
    window.show();
    return app.exec();
}
