// zyv: the translation engine program the editor and the runner start to run a workspace.
#include "engine/zyvdebughook.h"
#include "engine/zyvengine.h"
#include "ipc/zyvenginedebugger.h"

#include <QCoreApplication>
#include <QTextStream>

// Returns 0 after printing the version, 1 after the usage text, and otherwise what the engine's
// exec() returns.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zyv"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2026.1 (build 26345)"));
    const QStringList args = app.arguments().mid(1);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // The version is printed only when it is the sole argument; with more, the list goes to the
    // engine as it is.
    if (args.size() == 1 && (args[0] == QLatin1String("--version") || args[0] == QLatin1String("-version"))) {
        out << "zyv " << QCoreApplication::applicationVersion() << Qt::endl;
        return 0;
    }
    if (args.isEmpty()) {
        err << "usage: zyv <workspace.zqw> [NAME value ...] | zyv PARAMETER_FILE <file> | --version" << Qt::endl;
        return 1;
    }
    // Set before the engine is constructed, so the factory is in place for the whole run.
    ZYVDebugHook::setFactory(&ZYVEngineDebugger::create);
    return ZYVEngine(args).exec();
}
