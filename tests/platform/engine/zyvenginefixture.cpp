#include "zyvenginefixture.h"

#include "zyvtest.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

namespace zyvenginetest {

const QByteArray kRoadsCsv = "id,name,lanes,length_km\n"
                             "1,Harbour Road,2,3.4\n"
                             "2,Mill Lane,1,0.8\n"
                             "3,Ridge Way,2,5.1\n"
                             "4,Station Street,4,1.2\n"
                             "5,Old Quarry Track,1,2.7\n";

namespace {

QString xmlEscaped(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    out.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    out.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    out.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    return out;
}

} // namespace

QString chainObjectPid(int id)
{
    return QStringLiteral("00000000-0000-4000-8000-%1").arg(id, 12, 10, QLatin1Char('0'));
}

QByteArray chainWorkspace(const Chain& chain)
{
    QString out = QStringLiteral("ZQW0001\n#! LAST_SAVE_BUILD=\"26345\"\n");
    for (const auto& [name, value] : chain.headerTags)
        out += QStringLiteral("#! %1=\"%2\"\n").arg(name, value);
    out += QStringLiteral("<workspace version=\"1\" type=\"0\">\n");
    out += QStringLiteral("  <document role=\"main\" title=\"Main\" primaryreader=\"SRC\">\n");
    for (const auto& [name, value] : chain.globals)
        out += QStringLiteral("    <global name=\"%1\" value=\"%2\"/>\n").arg(name, xmlEscaped(value));
    out += QStringLiteral("    <dataset keyword=\"SRC\" reader=\"1\" format=\"%1\">\n"
                          "      <parameter name=\"SRC_DATASET\" value=\"%2\"/>\n    </dataset>\n")
               .arg(chain.sourceFormat, xmlEscaped(chain.source));
    out += QStringLiteral("    <dataset keyword=\"DST\" reader=\"0\" format=\"%1\">\n"
                          "      <parameter name=\"DST_DATASET\" value=\"%2\"/>\n    </dataset>\n")
               .arg(chain.destinationFormat, xmlEscaped(chain.destination));
    auto attributes = [](int id, const QStringList& names, int first) {
        QString s;
        for (int i = 0; i < names.size(); ++i)
            s += QStringLiteral("        <attribute id=\"%1.%2\" name=\"%3\" type=\"buffer\" fname=\"%3\"/>\n")
                     .arg(id)
                     .arg(first + i)
                     .arg(names.at(i));
        return s;
    };
    out += QStringLiteral("    <record id=\"1\" pid=\"%1\" keyword=\"SRC\" source=\"1\" format=\"%2\" name=\"%3\" x=\"0\" y=\"0\" w=\"100\" h=\"30\">\n"
                          "      <featuretype id=\"1.1\" side=\"out\" name=\"%3\">\n        <port id=\"1.2\"/>\n%4"
                          "      </featuretype>\n    </record>\n")
               .arg(chainObjectPid(1), chain.sourceFormat, chain.featureType, attributes(1, chain.readerAttributes, 3));
    int id = 2;
    for (const Step& step : chain.steps) {
        out += QStringLiteral("    <transformer id=\"%1\" pid=\"%2\" type=\"%3\" name=\"%3_%1\" x=\"%4\" y=\"0\" w=\"100\" h=\"30\">\n")
                   .arg(id)
                   .arg(chainObjectPid(id), step.type)
                   .arg(id * 200);
        for (const auto& [name, value] : step.parameters)
            out += QStringLiteral("      <parameter name=\"%1\" value=\"%2\"/>\n").arg(name, xmlEscaped(value));
        out += QStringLiteral("      <featuretype id=\"%1.1\" side=\"in\" name=\"Input\">\n        <port id=\"%1.2\"/>\n      </featuretype>\n")
                   .arg(id);
        int component = 3;
        for (const QString& output : step.outputs) {
            out += QStringLiteral("      <featuretype id=\"%1.%2\" side=\"out\" name=\"%3\">\n        <port id=\"%1.%4\"/>\n      </featuretype>\n")
                       .arg(id)
                       .arg(component)
                       .arg(output)
                       .arg(component + 1);
            component += 2;
        }
        out += QStringLiteral("    </transformer>\n");
        ++id;
    }
    const int writer = id;
    out += QStringLiteral("    <record id=\"%1\" pid=\"%2\" keyword=\"DST\" source=\"0\" format=\"%3\" name=\"result\" x=\"%4\" y=\"0\" w=\"100\" h=\"30\">\n"
                          "      <featuretype id=\"%1.1\" side=\"in\" name=\"result\">\n        <port id=\"%1.2\"/>\n%5"
                          "      </featuretype>\n    </record>\n")
               .arg(writer)
               .arg(chainObjectPid(writer), chain.destinationFormat)
               .arg(writer * 200)
               .arg(attributes(writer, chain.writerAttributes, 3));
    int link = writer + 1;
    QString fromPort = QStringLiteral("1.2");
    for (int s = 0; s < chain.steps.size(); ++s) {
        out += QStringLiteral("    <link id=\"%1\" pid=\"%2\" from=\"%3\" to=\"%4.2\"/>\n")
                   .arg(link)
                   .arg(chainObjectPid(link), fromPort)
                   .arg(s + 2);
        ++link;
        fromPort = QStringLiteral("%1.%2").arg(s + 2).arg(4 + 2 * chain.steps.at(s).linkedOutput);
    }
    out += QStringLiteral("    <link id=\"%1\" pid=\"%2\" from=\"%3\" to=\"%4.2\"/>\n")
               .arg(link)
               .arg(chainObjectPid(link), fromPort)
               .arg(writer);
    out += QStringLiteral("  </document>\n</workspace>\n");
    return out.toUtf8();
}

EngineResult runEngine(const QStringList& arguments, const QString& folder, const QList<QPair<QString, QString>>& environment)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("ZYV_ENGINE_FAULT"));
    for (const auto& [name, value] : environment)
        env.insert(name, value);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(zyvtest::binDir() + QStringLiteral("/zyv"), arguments);
    EngineResult result;
    if (!process.waitForStarted(10000)) {
        result.output = process.errorString();
        return result;
    }
    process.waitForFinished(60000);
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    result.exitCode = process.exitCode();
    result.output = QString::fromUtf8(process.readAll());
    return result;
}

void writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(data);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace zyvenginetest
