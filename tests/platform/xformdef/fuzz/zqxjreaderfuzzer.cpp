// libFuzzer entry for the definition reader (.zqxj): the bytes are read as a definition; what reads is
// written back and must read again into the same text. Any crash, sanitizer report or broken round trip
// aborts. Built only with clang and -DZYV_FUZZ=ON (see docs/building.md).
#include "xformdef/zqxjreader.h"
#include "xformdef/zqxjwriter.h"

#include <QtCore/QCoreApplication>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "zqxj_reader_fuzzer";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<QString> errors;
    const ui::xform::def::Transformer first = ui::xform::def::toTransformer(bytes, errors);
    if (!errors.isEmpty() || first.versions.isEmpty())
        return 0;
    const QByteArray written = ui::xform::def::toStream(first, std::nullopt);
    QList<QString> again;
    const ui::xform::def::Transformer second = ui::xform::def::toTransformer(written, again);
    const QByteArray rewritten = ui::xform::def::toStream(second, std::nullopt);
    if (!again.isEmpty() || rewritten != written) {
        // What differs, for whoever reads the crash.
        std::fprintf(stderr, "read back: %s\nwritten:\n%s\nwritten again:\n%s\n",
                     qPrintable(again.join(QLatin1Char('\n'))), written.constData(), rewritten.constData());
        std::abort();
    }
    return 0;
}
