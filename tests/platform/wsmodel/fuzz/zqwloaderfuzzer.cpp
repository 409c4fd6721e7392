// libFuzzer entry for the workspace loader and the clip loader. The first byte chooses what the
// rest is read as: a workspace file, an XML clip or a JSON clip. Any failure other than the
// loader's own error aborts. Built only with clang and -DZYV_FUZZ=ON (see platform/wsmodel).
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspacesaver.h"
#include "wsmodel/zqwloader.h"

#include <QPointF>
#include <QtCore/QCoreApplication>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static int argc = 1;
    static char name[] = "zqwloaderfuzzer";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    const QByteArray text(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    TLSuperDoc sd;
    try {
        switch (data[0] % 3) {
        case 0: {
            WorkspaceLoader loader(&sd, QStringLiteral("fuzz.zqw"));
            loader.setPassword(QStringLiteral("x"));
            loader.loadFromBuffer(text);
            // What loads must also save and load again.
            TLSuperDoc again;
            WorkspaceLoader(&again, QStringLiteral("again.zqw")).loadFromBuffer(WorkspaceSaver::workspaceText(&sd));
            break;
        }
        case 1:
            ZQWLoader(&sd).loadClipboardBuffer(text, sd.mainDocument(), true, false, QPointF(), true, false, true,
                                               nullptr, true, zqw::XML);
            break;
        default:
            ZQWLoader(&sd).loadClipboardBuffer(text, sd.mainDocument(), true, false, QPointF(), true, false, true,
                                               nullptr, true, zqw::JSON);
            break;
        }
    } catch (const WorkspaceLoaderException&) {
        return 0;
    } catch (...) {
        std::abort();
    }
    return 0;
}
