/*
 * Scans the text line by line for the best-ranked key that names a model, then adds the processor
 * count. The parsing gets all its input as arguments and opens no file; ZYV_getCPUInfo supplies
 * the real values and keeps the result.
 */
#include "cpuinfo.h"

#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QSysInfo>
#include <QtCore/QThread>

namespace zyvutil {

QString cpuInfoFromText(const QString& cpuinfo, int logicalProcessors, const QString& fallback)
{
    // Keys in order of preference: x86 names its model, other architectures use the others.
    static const QStringList kModelKeys{QStringLiteral("model name"), QStringLiteral("processor"),
                                        QStringLiteral("cpu model"), QStringLiteral("hardware"), QStringLiteral("cpu")};
    QString model;
    // One past the last rank, so that the first usable key of the list is accepted.
    int bestRank = int(kModelKeys.size());
    const QStringList lines = cpuinfo.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            continue;
        const QString key = line.left(colon).trimmed().toLower();
        const QString value = line.mid(colon + 1).simplified();
        const int rank = int(kModelKeys.indexOf(key));
        // An equal rank does not replace the model, so the first of several "model name" lines
        // wins. "model name" (rank 0) replaces an earlier "cpu" (rank 4), but not the other way
        // round.
        if (rank < 0 || rank >= bestRank || value.isEmpty())
            continue;
        // "processor : 0" on x86 is the processor's number, not its name.
        bool isNumber = false;
        value.toInt(&isNumber);
        if (isNumber)
            continue;
        model = value;
        bestRank = rank;
    }
    if (model.isEmpty())
        model = fallback;
    if (logicalProcessors > 0)
        model += QStringLiteral(" (%1 logical processors)").arg(logicalProcessors);
    return model;
}

} // namespace zyvutil

QString ZYV_getCPUInfo()
{
    // A local static is initialised once, even with concurrent callers. If the file cannot be
    // opened, the text stays empty and the architecture is used.
    static const QString info = [] {
        QFile file(QStringLiteral("/proc/cpuinfo"));
        QString text;
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            text = QString::fromUtf8(file.readAll());
        return zyvutil::cpuInfoFromText(text, QThread::idealThreadCount(), QSysInfo::currentCpuArchitecture());
    }();
    return info;
}
