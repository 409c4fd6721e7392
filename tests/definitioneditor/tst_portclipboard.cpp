/*
 * Builds port clipboard data by hand or through toMimeData, reads it back with fromMimeData, and
 * compares the result as a short string such as "out:A,B". The format tests work on local
 * QMimeData objects, while copyCutPaste goes through the one application clipboard, so its steps
 * depend on what the earlier steps left there. That test carries ports from one editor to a second
 * one and checks each editor's own undo stack.
 */
#include "editorfixture.h"
#include "zyvtest.h"

#include "definitioneditor/zqxportmgrwidget.h"
#include "definitioneditor/zqxportmimedata.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>

using editortest::Editor;
using editortest::inputId;
using editortest::outputId;
using editortest::portNames;

namespace {

// The JSON goes in unchecked, so callers can pass malformed text. The caller owns the returned
// object: reading() wraps it in a unique_ptr, copyCutPaste() hands it to the clipboard, which
// takes ownership.
QMimeData* portsData(const QByteArray& json)
{
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(zqxeditor::kPortMimeData), json);
    return data;
}

// Puts the kind in front of the names so that two empty results stay distinct: "in:" is an empty
// list of inputs, "out:" an empty list of outputs.
QString kindAndNames(const zqxeditor::PortMimeData& ports)
{
    QStringList names;
    // get_if gives null when the variant holds the other alternative, which is what makes the
    // std::get<1> further down valid.
    if (const auto* inputs = std::get_if<0>(&ports)) {
        for (const auto& port : *inputs)
            names.append(port.name);
        return QStringLiteral("in:") + names.join(',');
    }
    for (const auto& port : std::get<1>(ports))
        names.append(port.name);
    return QStringLiteral("out:") + names.join(',');
}

} // namespace

// The port clipboard: what copying writes, what pasting reads (and refuses), and the port list's Copy,
// Cut, Paste and Delete on a selection.
class TestPortClipboard : public QObject
{
    Q_OBJECT

private slots:
    void writtenFormats()
    {
        std::vector<ui::xform::def::OutputPort> outputs{ui::xform::def::OutputPort(QStringLiteral("A")),
                                                       ui::xform::def::OutputPort(QStringLiteral("B"))};
        QMimeData data;
        zqxeditor::toMimeData(outputs, data);
        const QByteArray bytes = data.data(QString::fromLatin1(zqxeditor::kPortMimeData));
        // Neither port name contains a blank, so a space or line break here could only come from
        // indented JSON.
        QVERIFY(!bytes.contains(' ') && !bytes.contains('\n'));
        const QJsonObject object = QJsonDocument::fromJson(bytes).object();
        // Comparing the whole key list also rules out an empty "inputPorts" member beside the
        // outputs.
        QCOMPARE(object.keys(), QStringList{QStringLiteral("outputPorts")});
        QCOMPARE(object.value("outputPorts").toArray().size(), 2);
        QCOMPARE(data.text().toUtf8(), bytes);
        QCOMPARE(kindAndNames(zqxeditor::fromMimeData(data)), QStringLiteral("out:A,B"));
    }

    void reading_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("read");
        QTest::newRow("both members: the inputs")
            << QByteArray(R"({"inputPorts":[{"name":"I"}],"outputPorts":[{"name":"O"}]})") << "in:I";
        // An empty input list does not win over outputs that are present, unlike the row above,
        // where one input is enough to hide them.
        QTest::newRow("empty inputs, some outputs")
            << QByteArray(R"({"inputPorts":[],"outputPorts":[{"name":"O"}]})") << "out:O";
        QTest::newRow("neither member") << QByteArray(R"({"other":[]})") << "out:";
        // The closing bracket and brace are missing, so the complete port at the start must not be
        // salvaged: the result is "out:", not "in:I".
        QTest::newRow("not JSON") << QByteArray("{\"inputPorts\":[{\"name\":\"I\"}") << "out:";
        QTest::newRow("not an object") << QByteArray(R"([{"name":"I"}])") << "out:";
        QByteArray many("{\"outputPorts\":[");
        // The <= makes this one port more than the limit.
        for (int i = 0; i <= zqxeditor::kMaxPortMimePorts; ++i)
            many += (i ? QByteArray(",") : QByteArray()) + R"({"name":"P"})";
        many += "]}";
        QTest::newRow("over 10,000 ports") << many << "out:";
        QByteArray huge("{\"outputPorts\":[{\"name\":\"P\",\"description\":\"");
        // The description alone fills the byte limit and the JSON around it goes over. The text is
        // valid and holds a single port, so only its size can cause the refusal.
        huge += QByteArray(zqxeditor::kMaxPortMimeBytes, 'x') + "\"}]}";
        QTest::newRow("over 16 MiB") << huge << "out:";
    }
    void reading()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, read);
        std::unique_ptr<QMimeData> data(portsData(json));
        // Holds for every row, the unreadable ones included: this check asks whether the format is
        // there, not whether its content can be read.
        QVERIFY(zqxeditor::mimeDataContainsPorts(*data));
        QCOMPARE(kindAndNames(zqxeditor::fromMimeData(*data)), read);
    }

    // The same JSON as plain text is not the port format: nothing to paste.
    void plainTextIsNotRead()
    {
        QMimeData data;
        data.setText(QStringLiteral(R"({"outputPorts":[{"name":"O"}]})"));
        QVERIFY(!zqxeditor::mimeDataContainsPorts(data));
        // Without the format the result is the empty input list, whereas refused content in
        // reading() gives "out:".
        QCOMPARE(kindAndNames(zqxeditor::fromMimeData(data)), QStringLiteral("in:"));
    }

    // Copy and paste through the application clipboard, into another definition; a mixed selection
    // copies nothing, but Cut still deletes it; what cannot be read pastes nothing.
    void copyCutPaste()
    {
        QGuiApplication::clipboard()->clear();
        Editor source;
        editortest::openPorts(source, QStringLiteral("A B"), QStringLiteral("X Y"));
        ZqxPortMgrWidget* ports = source->portManager();
        editortest::selectPorts(ports, {outputId(QStringLiteral("X")), outputId(QStringLiteral("Y"))});
        ports->copySelectedPorts();
        QVERIFY(zqxeditor::mimeDataContainsPorts(*QGuiApplication::clipboard()->mimeData()));
        const QByteArray copied = QGuiApplication::clipboard()->mimeData()->data(QString::fromLatin1(zqxeditor::kPortMimeData));

        // One input and one output: the copy must leave the bytes of the earlier X and Y copy in
        // place.
        editortest::selectPorts(ports, {inputId(QStringLiteral("B")), outputId(QStringLiteral("X"))});
        ports->copySelectedPorts();
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->data(QString::fromLatin1(zqxeditor::kPortMimeData)), copied);
        ports->cutSelectedPorts();
        QCOMPARE(portNames(ports), QStringLiteral("A | Y"));
        // A single undo brings back both ports, though they are of different kinds.
        source->operationStack()->undo();
        QCOMPARE(portNames(ports), QStringLiteral("A B | X Y"));

        Editor target;
        editortest::openPorts(target, QStringLiteral("IN"), QStringLiteral("X"));
        ZqxPortMgrWidget* other = target->portManager();
        editortest::selectPorts(other, {inputId(QStringLiteral("IN"))});
        other->pastePorts();
        // The selected port is an input and the clipboard holds outputs, so they go after the last
        // output. X is taken and becomes X_1, Y is free and keeps its name.
        QCOMPARE(portNames(other), QStringLiteral("IN | X X_1 Y"));
        target->operationStack()->undo();
        QCOMPARE(portNames(other), QStringLiteral("IN | X"));

        QGuiApplication::clipboard()->setMimeData(portsData("{broken"));
        other->pastePorts();
        QCOMPARE(portNames(other), QStringLiteral("IN | X"));
        // The undo above emptied the stack, so even an operation that changed nothing would show
        // up here.
        QVERIFY(!target->operationStack()->canUndo());
    }
};

ZYV_TEST_MAIN(TestPortClipboard)
#include "tst_portclipboard.moc"
