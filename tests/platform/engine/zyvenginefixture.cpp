#include "zyvenginefixture.h"

#include "zyvtest.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QDataStream>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QProcess>
#include <QtNetwork/QLocalSocket>

#include <algorithm>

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

namespace {

// kind: 0 an embedded custom transformer, 1 a linked one, 2 any other.
QString transformerXml(const Step& step, int id, int kind)
{
    QString attributes;
    if (step.version != 1)
        attributes += QStringLiteral(" version=\"%1\"").arg(step.version);
    if (kind != 2)
        attributes += QStringLiteral(" kind=\"%1\"").arg(kind);
    QString out = QStringLiteral("    <transformer id=\"%1\" pid=\"%2\" type=\"%3\" name=\"%3_%1\"%5 x=\"%4\" y=\"0\" w=\"100\" h=\"30\">\n")
                      .arg(id)
                      .arg(chainObjectPid(id), step.type)
                      .arg(id * 200)
                      .arg(attributes);
    for (const auto& [name, value] : step.parameters)
        out += QStringLiteral("      <parameter name=\"%1\" value=\"%2\"/>\n").arg(name, xmlEscaped(value));
    int component = 1;
    for (const QString& input : step.inputs) {
        out += QStringLiteral("      <featuretype id=\"%1.%2\" side=\"in\" name=\"%3\">\n        <port id=\"%1.%4\"/>\n      </featuretype>\n")
                   .arg(id)
                   .arg(component)
                   .arg(xmlEscaped(input))
                   .arg(component + 1);
        component += 2;
    }
    for (const QString& output : step.outputs) {
        out += QStringLiteral("      <featuretype id=\"%1.%2\" side=\"out\" name=\"%3\">\n        <port id=\"%1.%4\"/>\n      </featuretype>\n")
                   .arg(id)
                   .arg(component)
                   .arg(xmlEscaped(output))
                   .arg(component + 1);
        component += 2;
    }
    out += QStringLiteral("    </transformer>\n");
    return out;
}

// The port of a step's input or output: inputs come first, two components each.
QString inPort(const Step& step, int id, int input)
{
    Q_UNUSED(step);
    return QStringLiteral("%1.%2").arg(id).arg(2 + 2 * input);
}

QString outPort(const Step& step, int id, int output)
{
    return QStringLiteral("%1.%2").arg(id).arg(2 + 2 * (int(step.inputs.size()) + output));
}

QString writerName(const QString& port)
{
    QString name = port;
    name.remove(QLatin1Char('<'));
    name.remove(QLatin1Char('>'));
    return name;
}

} // namespace

void RuleTest::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

Chain chainOf(const QList<Step>& steps, bool everyOutput)
{
    Chain chain;
    chain.steps = steps;
    chain.everyOutput = everyOutput;
    if (everyOutput)
        chain.destination = QStringLiteral("out/ports");
    return chain;
}

namespace {

QString subDocumentXml(const QString& title, const QList<Step>& steps, const QList<QPair<QString, QString>>& globals)
{
    QString out;
    out += QStringLiteral("  <document role=\"sub\" title=\"%1\" version=\"1\">\n").arg(title);
    for (const auto& [name, value] : globals)
        out += QStringLiteral("    <global name=\"%1\" value=\"%2\"/>\n").arg(name, xmlEscaped(value));
    out += QStringLiteral("    <ionode id=\"1\" pid=\"%1\" io=\"0\" name=\"Input\" x=\"0\" y=\"0\" w=\"100\" h=\"30\">\n"
                          "      <featuretype id=\"1.1\" side=\"out\" name=\"Input\">\n        <port id=\"1.2\"/>\n"
                          "      </featuretype>\n    </ionode>\n")
               .arg(chainObjectPid(900001));
    int sid = 2;
    for (const Step& step : steps)
        out += transformerXml(step, sid++, 2);
    const int output = sid++;
    out += QStringLiteral("    <ionode id=\"%1\" pid=\"%2\" io=\"1\" name=\"Output\" x=\"0\" y=\"0\" w=\"100\" h=\"30\">\n"
                          "      <featuretype id=\"%1.1\" side=\"in\" name=\"Output\">\n        <port id=\"%1.2\"/>\n"
                          "      </featuretype>\n    </ionode>\n")
               .arg(output)
               .arg(chainObjectPid(900000 + output));
    QString from = QStringLiteral("1.2");
    for (int s = 0; s < steps.size(); ++s) {
        out += QStringLiteral("    <link id=\"%1\" pid=\"%2\" from=\"%3\" to=\"%4\"/>\n")
                   .arg(sid)
                   .arg(chainObjectPid(900000 + sid), from, inPort(steps.at(s), s + 2, 0));
        ++sid;
        from = outPort(steps.at(s), s + 2, steps.at(s).linkedOutput);
    }
    out += QStringLiteral("    <link id=\"%1\" pid=\"%2\" from=\"%3\" to=\"%4.2\"/>\n")
               .arg(sid)
               .arg(chainObjectPid(900000 + sid), from)
               .arg(output);
    out += QStringLiteral("  </document>\n");
    return out;
}

} // namespace

QByteArray chainWorkspace(const Chain& chain)
{
    QString out = QStringLiteral("ZQW0001\n#! LAST_SAVE_BUILD=\"26345\"\n");
    for (const auto& [name, value] : chain.headerTags)
        out += QStringLiteral("#! %1=\"%2\"\n").arg(name, value);
    out += QStringLiteral("<workspace version=\"1\" type=\"0\">\n");
    out += QStringLiteral("  <document role=\"main\" title=\"Main\" primaryreader=\"SRC\">\n");
    for (const auto& [name, value] : chain.globals)
        out += QStringLiteral("    <global name=\"%1\" value=\"%2\"/>\n").arg(name, xmlEscaped(value));
    const auto settings = [](const QString& keyword, const QList<QPair<QString, QString>>& values) {
        QString s;
        for (const auto& [name, value] : values)
            s += QStringLiteral("      <parameter name=\"%1_%2\" value=\"%3\"/>\n").arg(keyword, name, xmlEscaped(value));
        return s;
    };
    out += QStringLiteral("    <dataset keyword=\"SRC\" reader=\"1\" format=\"%1\">\n"
                          "      <parameter name=\"SRC_DATASET\" value=\"%2\"/>\n%3    </dataset>\n")
               .arg(chain.sourceFormat, xmlEscaped(chain.source), settings(QStringLiteral("SRC"), chain.sourceSettings));
    if (chain.secondStep >= 0)
        out += QStringLiteral("    <dataset keyword=\"SRC2\" reader=\"1\" format=\"%1\">\n"
                              "      <parameter name=\"SRC2_DATASET\" value=\"%2\"/>\n    </dataset>\n")
                   .arg(chain.secondSourceFormat, xmlEscaped(chain.secondSource));
    out += QStringLiteral("    <dataset keyword=\"DST\" reader=\"0\" format=\"%1\">\n"
                          "      <parameter name=\"DST_DATASET\" value=\"%2\"/>\n%3    </dataset>\n")
               .arg(chain.destinationFormat, xmlEscaped(chain.destination), settings(QStringLiteral("DST"), chain.destinationSettings));
    // "name" or "name:type" (buffer when no type is given).
    auto attributes = [](int id, const QStringList& names, int first) {
        QString s;
        for (int i = 0; i < names.size(); ++i)
            s += QStringLiteral("        <attribute id=\"%1.%2\" name=\"%3\" type=\"%4\" fname=\"%3\"/>\n")
                     .arg(id)
                     .arg(first + i)
                     .arg(names.at(i).section(QLatin1Char(':'), 0, 0),
                          names.at(i).contains(QLatin1Char(':')) ? names.at(i).section(QLatin1Char(':'), 1) : QStringLiteral("buffer"));
        return s;
    };
    out += QStringLiteral("    <record id=\"1\" pid=\"%1\" keyword=\"SRC\" source=\"1\" format=\"%2\" name=\"%3\" x=\"0\" y=\"0\" w=\"100\" h=\"30\">\n"
                          "      <featuretype id=\"1.1\" side=\"out\" name=\"%3\">\n        <port id=\"1.2\"/>\n%4"
                          "      </featuretype>\n    </record>\n")
               .arg(chainObjectPid(1), chain.sourceFormat, chain.featureType, attributes(1, chain.readerAttributes, 3));
    int id = 2;
    for (const Step& step : chain.steps) {
        int kind = chain.linkedTransformers.contains(step.type) ? 1 : 2;
        for (const auto& [title, steps] : chain.customTransformers)
            if (title == step.type)
                kind = 0;
        out += transformerXml(step, id, kind);
        ++id;
    }
    // The writers: one, or one per output of the last step.
    const int firstWriter = id;
    QStringList writerTypes{QStringLiteral("result")};
    if (chain.everyOutput && !chain.steps.isEmpty()) {
        writerTypes.clear();
        for (const QString& port : chain.steps.last().outputs)
            writerTypes.append(writerName(port));
    }
    for (const QString& type : std::as_const(writerTypes)) {
        out += QStringLiteral("    <record id=\"%1\" pid=\"%2\" keyword=\"DST\" source=\"0\" format=\"%3\" name=\"%6\" x=\"%4\" y=\"0\" w=\"100\" h=\"30\">\n"
                              "      <featuretype id=\"%1.1\" side=\"in\" name=\"%6\">\n        <port id=\"%1.2\"/>\n%5"
                              "      </featuretype>\n    </record>\n")
                   .arg(id)
                   .arg(chainObjectPid(id), chain.destinationFormat)
                   .arg(id * 200)
                   .arg(attributes(id, chain.writerAttributes, 3), type);
        ++id;
    }
    int second = -1;
    if (chain.secondStep >= 0) {
        second = id++;
        out += QStringLiteral("    <record id=\"%1\" pid=\"%2\" keyword=\"SRC2\" source=\"1\" format=\"%3\" name=\"%4\" x=\"0\" y=\"200\" w=\"100\" h=\"30\">\n"
                              "      <featuretype id=\"%1.1\" side=\"out\" name=\"%4\">\n        <port id=\"%1.2\"/>\n"
                              "      </featuretype>\n    </record>\n")
                   .arg(second)
                   .arg(chainObjectPid(second), chain.secondSourceFormat, chain.secondFeatureType);
    }
    int link = id;
    const auto addLink = [&](const QString& from, const QString& to) {
        out += QStringLiteral("    <link id=\"%1\" pid=\"%2\" from=\"%3\" to=\"%4\"/>\n").arg(link).arg(chainObjectPid(link), from, to);
        ++link;
    };
    QString fromPort = QStringLiteral("1.2");
    for (int s = 0; s < chain.steps.size(); ++s) {
        const Step& step = chain.steps.at(s);
        if (!step.inputs.isEmpty())
            addLink(fromPort, inPort(step, s + 2, 0));
        if (s == chain.secondStep)
            addLink(QStringLiteral("%1.2").arg(second), inPort(step, s + 2, chain.secondInput));
        fromPort = outPort(step, s + 2, step.linkedOutput);
    }
    if (chain.everyOutput && !chain.steps.isEmpty()) {
        const Step& last = chain.steps.last();
        for (int o = 0; o < last.outputs.size(); ++o)
            addLink(outPort(last, int(chain.steps.size()) + 1, o), QStringLiteral("%1.2").arg(firstWriter + o));
    } else {
        addLink(fromPort, QStringLiteral("%1.2").arg(firstWriter));
    }
    out += QStringLiteral("  </document>\n");
    for (const auto& [title, steps] : chain.customTransformers)
        out += subDocumentXml(title, steps, chain.customGlobals.value(title));
    out += QStringLiteral("</workspace>\n");
    return out.toUtf8();
}

QByteArray definitionFile(const QString& title, const QList<DefinitionVersion>& versions)
{
    QString out = QStringLiteral("ZQX0001\n#! TITLE=\"%1\"\n#! GUID=\"%2\"\n").arg(title, chainObjectPid(424242));
    for (const DefinitionVersion& version : versions) {
        out += QStringLiteral("\n# TRANSFORMER_BEGIN %1\nVERSION %2\nINPUT_PORT Input\nOUTPUT_PORT Output\n"
                              "DEFAULT_MACRO %1_WORKSPACE_NAME %1\n")
                   .arg(title)
                   .arg(version.number);
        for (const auto& [name, value] : version.published)
            out += QStringLiteral("GUI TEXT %1 %1:\nDEFAULT_VALUE %1 %2\n").arg(name, value);
        out += QStringLiteral("BODY_BEGIN\nZQW0001\n#! LAST_SAVE_BUILD=\"26345\"\n<workspace version=\"1\" type=\"0\" clip=\"1\">\n");
        out += subDocumentXml(title, version.steps, {});
        out += QStringLiteral("</workspace>\nBODY_END\n# TRANSFORMER_END\n");
    }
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

QByteArray runChain(const QString& folder, const Chain& chain, const QByteArray& input, QString* log,
                    const QList<QPair<QString, QString>>& environment)
{
    writeFile(QDir(folder).filePath(chain.source), input);
    writeFile(QDir(folder).filePath(QStringLiteral("ws.zqw")), chainWorkspace(chain));
    const EngineResult r = runEngine({QStringLiteral("ws.zqw")}, folder, environment);
    if (log)
        *log = QStringLiteral("exit %1\n").arg(r.exitCode) + r.output;
    const QString destination = QDir(folder).filePath(chain.destination);
    if (!chain.everyOutput || chain.steps.isEmpty())
        return readFile(destination);
    const QString suffix = chain.destinationFormat == QLatin1String("KDQ")       ? QStringLiteral(".kdq")
                           : chain.destinationFormat == QLatin1String("GEOJSON") ? QStringLiteral(".geojson")
                                                                                 : QStringLiteral(".csv");
    QByteArray out;
    for (const QString& port : chain.steps.last().outputs) {
        const QString name = writerName(port);
        const QString file = QDir(destination).filePath(name + suffix);
        out += "# " + name.toUtf8() + '\n';
        out += QFile::exists(file) ? readFile(file) : QByteArray("(none)\n");
    }
    return out;
}

void checkChain(const QString& folder, const Chain& chain, const QByteArray& input, const QString& expected, bool asStore)
{
    QString log;
    const QByteArray written = runChain(folder, chain, input, &log);
    QVERIFY2(log.startsWith(QStringLiteral("exit 0\n")), qPrintable(log));
    QCOMPARE(asStore ? kdqSummary(written) : QString::fromUtf8(written), expected);
}

QString kdqSummary(const QByteArray& kdq)
{
    QString out;
    QStringList order;
    for (const QByteArray& line : kdq.split('\n')) {
        if (line.isEmpty())
            continue;
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        if (o.isEmpty()) {
            out += QString::fromUtf8(line) + QLatin1Char('\n');
            continue;
        }
        if (o.contains(QLatin1String("featureType"))) {
            // The attributes of the features that follow, in the store's order.
            order.clear();
            for (const QJsonValue& a : o.value(QLatin1String("attributes")).toArray())
                order.append(a.toObject().value(QLatin1String("name")).toString());
            continue;
        }
        const QJsonObject values = o.value(QLatin1String("attributes")).toObject();
        QStringList parts;
        for (const QString& name : std::as_const(order))
            if (values.contains(name))
                parts.append(name + QLatin1Char('=') + values.value(name).toString());
        out += parts.join(QLatin1Char(' ')) + QStringLiteral(" | ") + o.value(QLatin1String("geometry")).toString()
               + QLatin1Char('\n');
    }
    return out;
}

QByteArray kdqOf(const QString& featureType, const QStringList& features)
{
    QJsonArray attributes;
    QStringList seen;
    QByteArray body;
    for (const QString& feature : features) {
        const qsizetype bar = feature.indexOf(QStringLiteral(" | "));
        const QString values = bar < 0 ? feature : feature.left(bar);
        QJsonObject o;
        QJsonObject attributeValues;
        for (const QString& pair : values.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const qsizetype eq = pair.indexOf(QLatin1Char('='));
            const QString name = pair.left(eq);
            attributeValues.insert(name, pair.mid(eq + 1));
            if (!seen.contains(name)) {
                seen.append(name);
                attributes.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("type"), QStringLiteral("buffer")}});
            }
        }
        o.insert(QStringLiteral("attributes"), attributeValues);
        o.insert(QStringLiteral("geometry"), bar < 0 ? QString() : feature.mid(bar + 3));
        body += QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
    }
    const QJsonObject schema{{QStringLiteral("featureType"), featureType},
                             {QStringLiteral("attributes"), attributes},
                             {QStringLiteral("geometry"), QStringLiteral("none")}};
    return QJsonDocument(schema).toJson(QJsonDocument::Compact) + '\n' + body;
}

// The count reports a run sent, in order: each message is a 32-bit length and a QHash in data-stream form.
// Empty when the data do not split into whole messages.
QList<QHash<QByteArray, quint64>> engineCountReports(QByteArray data)
{
    QList<QHash<QByteArray, quint64>> reports;
    while (data.size() >= 4) {
        QDataStream size(data.left(4));
        quint32 n = 0;
        size >> n;
        if (data.size() < qsizetype(4 + n))
            return {};
        QDataStream in(data.mid(4, n));
        QHash<QByteArray, quint64> report;
        in >> report;
        reports.append(report);
        data.remove(0, 4 + n);
    }
    return reports;
}

// Everything the engine sent on a channel: read until the engine, gone, has closed it.
QByteArray readUntilClosed(QLocalSocket* socket)
{
    QByteArray data;
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        data += socket->readAll();
        if (socket->state() != QLocalSocket::ConnectedState)
            break;
        socket->waitForReadyRead(int(std::min<qint64>(deadline.remainingTime(), 1000)));
    }
    return data + socket->readAll();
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
