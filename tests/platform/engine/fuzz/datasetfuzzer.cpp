// libFuzzer entry for the engine's dataset readers: CSV (in each encoding and with each separator and
// header setting), GeoJSON and feature stores, read a batch at a time as a run reads them. The first
// bytes of the input choose the format, the settings, the batch size and a place to cut the input, the
// rest is the file.
//
// Besides any crash or sanitizer report, it aborts when
// - text decoded in two pieces (cut anywhere) differs from the text decoded at once, or rows split from
//   two pieces differ from the rows of the whole text (a run reads files in pieces);
// - what was read, written by the format's writer and read again, does not read back the same (for
//   GeoJSON, whose writer writes text that looks like a number as a number, from the second round on;
//   a feature store's attributes in any order, its reader takes them in the order of its schema);
// - a refusal is anything but the engine's own error.
// Built only with clang and -DZYV_FUZZ=ON (see docs/building.md).
#include "engine/zyvcsvsettings.h"
#include "engine/zyvcsvtokenizer.h"
#include "engine/zyvdatasetsink.h"
#include "engine/zyvdatasetsource.h"
#include "engine/zyvengineerror.h"
#include "engine/zyvtextcodec.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

const char* const kFormats[] = {"CSV", "GEOJSON", "KDQ"};
const char* const kEncodings[] = {"UTF-8", "ISO-8859-1", "windows-1252", "UTF-16"};
const char* const kSeparators[] = {"<comma>", ";", "<u0009>", "|"};

[[noreturn]] void fail(const char* what, const QString& detail)
{
    std::fprintf(stderr, "%s\n%s\n", what, qPrintable(detail));
    std::abort();
}

QString folder()
{
    static const QString path = [] {
        const QString p = QDir::temp().filePath(QStringLiteral("zyv_dataset_fuzzer-%1").arg(QCoreApplication::applicationPid()));
        QDir().mkpath(p);
        return p;
    }();
    return path;
}

void writeFile(const QString& path, QByteArrayView bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes.data(), bytes.size()) != bytes.size())
        fail("cannot write", path);
}

// Every feature of the file, read `batch` at a time; nothing when the reader refuses it.
std::optional<ZYVFeatureList> readAll(const QString& format, const QString& path, const QHash<QString, QString>& settings, qsizetype batch,
                                      QString* error = nullptr)
{
    try {
        const std::unique_ptr<ZYVDatasetSource> source = ZYVDatasetSource::open(format, path, {}, settings);
        ZYVFeatureList all;
        ZYVFeatureList some;
        while (source->read(some, batch, 4096)) {
            if (some.isEmpty() || some.size() > batch)
                fail("a batch of the wrong size", QString::number(some.size()));
            all += some;
            some.clear();
        }
        return all;
    } catch (const ZYVEngineError& e) {
        if (error)
            *error = e.message();
        return std::nullopt;
    }
}

// `anyOrder`: the attributes in name order (a feature store's reader takes them in its schema's order).
QString describe(const ZYVFeature& f, bool anyOrder)
{
    QStringList attributes;
    for (qsizetype i = 0; i < f.names.size(); ++i)
        attributes.append(f.names.at(i) + QLatin1Char('=') + f.values.string(i));
    if (anyOrder)
        attributes.sort();
    return (QStringList{f.featureType} + attributes + QStringList{QString::fromLatin1(f.geometry)}).join(QLatin1Char('|'));
}

void compare(const ZYVFeatureList& a, const ZYVFeatureList& b, const char* what, bool anyOrder = false)
{
    if (a.size() != b.size())
        fail(what, QStringLiteral("%1 features, then %2").arg(a.size()).arg(b.size()));
    for (qsizetype i = 0; i < a.size(); ++i)
        if (describe(a.at(i), anyOrder) != describe(b.at(i), anyOrder))
            fail(what, describe(a.at(i), anyOrder) + QLatin1Char('\n') + describe(b.at(i), anyOrder));
}

// The features written by the format's writer and read again (nothing when the writer refuses them).
std::optional<ZYVFeatureList> rewrite(const QString& format, const ZYVFeatureList& features, const QHash<QString, QString>& settings,
                                      qsizetype batch, int round, QString* error)
{
    // The same name in a folder of its own: the feature type is named after the file.
    const QString dir = folder() + QStringLiteral("/round%1").arg(round);
    QDir().mkpath(dir);
    const QString path = dir + QStringLiteral("/input.") + format.toLower();
    QHash<QString, QString> writerSettings = settings;
    writerSettings.insert(QStringLiteral("WRITE_FIELD_NAMES"), settings.value(QStringLiteral("SKIP_HEADER"), QStringLiteral("Yes")));
    try {
        const std::unique_ptr<ZYVDatasetSink> sink = ZYVDatasetSink::create(format, path, {}, writerSettings);
        ZYVFeatureList copy = features;
        sink->add(copy);
        sink->commit();
    } catch (const ZYVEngineError& e) {
        *error = QStringLiteral("writing: ") + e.message();
        return std::nullopt;
    }
    return readAll(format, path, settings, batch, error);
}

void checkPieces(ZYVTextCodec::Encoding encoding, const QChar separator, QByteArrayView bytes, qsizetype cut)
{
    const QString path = QStringLiteral("fuzz.csv");
    QString whole;
    try {
        ZYVTextCodec codec(encoding, path);
        whole = codec.decode(bytes, true);
    } catch (const ZYVEngineError&) {
        return;
    }
    QString pieces;
    try {
        ZYVTextCodec codec(encoding, path);
        pieces = codec.decode(bytes.first(cut), false);
        pieces += codec.decode(bytes.sliced(cut), true);
    } catch (const ZYVEngineError& e) {
        fail("decoded at once but not in two pieces", e.message());
    }
    if (pieces != whole)
        fail("two pieces decode to other text", QString::number(cut));

    QList<QStringList> rowsOfWhole;
    try {
        ZYVCsvTokenizer rows(whole, path, separator, true);
        QStringList row;
        int line = 0;
        while (rows.next(row, line))
            rowsOfWhole.append(row);
    } catch (const ZYVEngineError&) {
        return;
    }
    QList<QStringList> rowsOfPieces;
    try {
        const qsizetype at = std::min(cut, whole.size());
        ZYVCsvTokenizer rows(QString(), path, separator, false);
        QStringList row;
        int line = 0;
        rows.feed(QStringView(whole).first(at), false);
        while (rows.next(row, line))
            rowsOfPieces.append(row);
        rows.feed(QStringView(whole).sliced(at), true);
        while (rows.next(row, line))
            rowsOfPieces.append(row);
    } catch (const ZYVEngineError& e) {
        fail("split at once but not in two pieces", e.message());
    }
    if (rowsOfPieces != rowsOfWhole)
        fail("two pieces split into other rows", QString::number(cut));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "zyv_dataset_fuzzer";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    if (size < 3)
        return 0;
    const QString format = QString::fromLatin1(kFormats[data[0] % 3]);
    const int encoding = (data[0] >> 2) % 4;
    const int separator = (data[0] >> 4) % 4;
    const bool header = (data[0] & 0x40) == 0;
    const qsizetype batch = 1 + data[1] % 8;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data) + 3, qsizetype(size) - 3);
    const qsizetype cut = bytes.isEmpty() ? 0 : data[2] % (bytes.size() + 1);

    QHash<QString, QString> settings;
    if (format == QLatin1String("CSV")) {
        settings = {{QStringLiteral("ENCODING"), QString::fromLatin1(kEncodings[encoding])},
                    {QStringLiteral("SEPARATOR"), QString::fromLatin1(kSeparators[separator])},
                    {QStringLiteral("SKIP_HEADER"), header ? QStringLiteral("Yes") : QStringLiteral("No")}};
        const ZYVCsvSettings csv = ZYVCsvSettings::from(settings, true, QStringLiteral("fuzz.csv"));
        checkPieces(csv.encoding, csv.separator, bytes, cut);
    }

    const QString path = folder() + QStringLiteral("/input.") + format.toLower();
    writeFile(path, bytes);
    const std::optional<ZYVFeatureList> first = readAll(format, path, settings, batch);
    if (!first)
        return 0;
    // In one batch, the same features.
    if (const std::optional<ZYVFeatureList> once = readAll(format, path, settings, 1 << 20))
        compare(*first, *once, "read in one batch, other features");
    else
        fail("read in batches but not in one", path);

    QString error;
    const std::optional<ZYVFeatureList> second = rewrite(format, *first, settings, batch, 1, &error);
    // What the reader took, its writer writes (the text of a CSV file in the encoding it was read in).
    if (!second)
        fail("read but not written, or not read back", error);
    if (format == QLatin1String("GEOJSON")) {
        const std::optional<ZYVFeatureList> third = rewrite(format, *second, settings, batch, 2, &error);
        if (!third)
            fail("written and read, but not again", error);
        compare(*second, *third, "GeoJSON written twice reads back otherwise");
    } else {
        compare(*first, *second, "written and read back otherwise", format == QLatin1String("KDQ"));
    }
    return 0;
}
