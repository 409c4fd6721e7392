// The JSON writer spells what the saver gives it exactly as Qt's indented JSON spells the same tree of
// objects (keys sorted, "children" among them): a table of call sequences, each written by the writer and
// built as QJsonObjects by a reference kept here, must give the same bytes. Texts with quotes, controls,
// non-Latin letters, surrogate pairs and lone surrogates; attributes after a child; repeated attributes; a
// second top-level element; elements left open at the end; and a device that takes nothing.
#include "zyvtest.h"

#include "wsmodel/jsoncomponentwriter.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <vector>

namespace {

// One call of the saver: start ("<" name), attribute (name = value), end (">"), header (name, value).
struct Call
{
    enum Kind { Start, Attribute, End, Header } kind;
    QString name;
    QString value;
};
using Calls = QList<Call>;

Call start(const QString& name)
{
    return {Call::Start, name, {}};
}
Call attr(const QString& name, const QString& value)
{
    return {Call::Attribute, name, value};
}
Call end()
{
    return {Call::End, {}, {}};
}
Call header(const QString& name, const QString& value)
{
    return {Call::Header, name, value};
}

void play(const Calls& calls, ZQWComponentWriter& writer)
{
    QList<QPair<QString, QString>> tags;
    for (const Call& call : calls)
        if (call.kind == Call::Header)
            tags.append({call.name, call.value});
    writer.writeHeader(tags);
    for (const Call& call : calls) {
        switch (call.kind) {
        case Call::Start: writer.startElement(call.name); break;
        case Call::Attribute: writer.attribute(call.name, call.value); break;
        case Call::End: writer.endElement(); break;
        case Call::Header: break;
        }
    }
}

// The same document built as a tree of JSON objects: the first top-level element is the body, attributes
// after an element's first child are dropped, a repeated attribute keeps its last value.
QByteArray reference(const Calls& calls, int documentType, int mode)
{
    QJsonArray tags;
    std::vector<QJsonObject> open;
    std::vector<QJsonArray> children;
    QJsonObject body;
    bool bodyDone = false;
    int skipping = 0;
    const auto close = [&] {
        QJsonObject element = std::move(open.back());
        QJsonArray kids = std::move(children.back());
        open.pop_back();
        children.pop_back();
        if (!kids.isEmpty())
            element.insert(QStringLiteral("children"), kids);
        if (open.empty()) {
            body = element;
            bodyDone = true;
        } else {
            children.back().append(element);
        }
    };
    for (const Call& call : calls) {
        switch (call.kind) {
        case Call::Header:
            tags.append(QJsonObject{{QStringLiteral("name"), call.name}, {QStringLiteral("value"), call.value}});
            break;
        case Call::Start:
            if (skipping > 0 || (open.empty() && bodyDone)) {
                ++skipping;
                break;
            }
            open.push_back(QJsonObject{{QStringLiteral("element"), call.name}});
            children.emplace_back();
            break;
        case Call::Attribute:
            if (skipping == 0 && !open.empty() && children.back().isEmpty())
                open.back().insert(call.name, call.value);
            break;
        case Call::End:
            if (skipping > 0)
                --skipping;
            else if (!open.empty())
                close();
            break;
        }
    }
    while (!open.empty())
        close();
    const QJsonObject document{{QStringLiteral("format"), QStringLiteral("zyv-workspace")},
                               {QStringLiteral("version"), 1},
                               {QStringLiteral("documentType"), documentType},
                               {QStringLiteral("saveMode"), mode},
                               {QStringLiteral("header"), tags},
                               {QStringLiteral("body"), body}};
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

} // namespace

Q_DECLARE_METATYPE(Calls)

class TestJsonComponentWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void spellsAsQtsIndentedJson_data()
    {
        QTest::addColumn<Calls>("calls");
        const QString awkward = QStringLiteral("a \"quoted\" \\ path\n\ttab\r\b\f") + QChar(0x01) + QChar(0x1f) +
                                QChar(0x7f) + QStringLiteral(" é 中 ") + QString::fromUcs4(U"\U0001F600") +
                                QStringLiteral(" lone ") + QChar(0xd800) + QStringLiteral(" and ") + QChar(0xdc00) +
                                QStringLiteral(" end");
        QTest::newRow("nothing at all") << Calls{};
        QTest::newRow("header only") << Calls{header("LAST_SAVE_BUILD", "26345"), header("TITLE", awkward)};
        QTest::newRow("one bare element") << Calls{start("workspace"), end()};
        QTest::newRow("keys on both sides of the children")
            << Calls{header("A", "1"),   start("workspace"), attr("zeta", "z"),     attr("alpha", "a"),
                     attr("cx", "c"),    attr("bounds", "b"), start("document"),    attr("role", "main"),
                     start("transformer"), attr("id", "3"),   attr("name", awkward), end(),
                     start("transformer"), attr("id", "4"),   end(),                end(),
                     start("document"),  end(),               end()};
        QTest::newRow("attributes after a child are dropped")
            << Calls{start("workspace"), attr("a", "1"), start("child"), end(), attr("late", "x"), end()};
        QTest::newRow("a repeated attribute keeps its last value")
            << Calls{start("workspace"), attr("a", "1"), attr("b", "2"), attr("a", "3"), end()};
        QTest::newRow("attributes named element and children")
            << Calls{start("workspace"), attr("element", "renamed"), attr("children", "text"), start("child"),
                     attr("children", "kept"), end(), end()};
        QTest::newRow("a second top-level element is left out")
            << Calls{start("workspace"), attr("a", "1"), end(), start("other"), attr("b", "2"), start("deep"),
                     end(), end()};
        QTest::newRow("elements left open are closed")
            << Calls{start("workspace"), start("document"), start("transformer"), attr("id", "1")};
        QTest::newRow("deep and wide")
            << Calls{start("l0"), start("l1"), start("l2"), start("l3"), attr("k", "v"), end(), start("l3b"), end(),
                     end(), end(), start("l1b"), attr("x", ""), end(), end()};
    }
    void spellsAsQtsIndentedJson()
    {
        QFETCH(Calls, calls);
        for (const int mode : {0, 3}) {
            QBuffer buffer;
            QVERIFY(buffer.open(QIODevice::WriteOnly));
            {
                JSONComponentWriter writer(&buffer, 2, mode);
                play(calls, writer);
                QVERIFY(writer.finish());
                QVERIFY(!writer.wasError());
            }
            const QByteArray expected = reference(calls, 2, mode);
            if (buffer.data() != expected) {
                qWarning().noquote() << "written:\n" << buffer.data() << "\nexpected:\n" << expected;
                QFAIL("the text differs from Qt's");
            }
            QJsonParseError error;
            QJsonDocument::fromJson(buffer.data(), &error);
            QCOMPARE(error.error, QJsonParseError::NoError);
        }
    }

    // A device that cannot be written: nothing is spelled, finish reports the failure once.
    void unwritableDeviceFails()
    {
        QBuffer closed;
        JSONComponentWriter writer(&closed, 0, 0);
        QVERIFY(writer.wasError());
        writer.startElement(QStringLiteral("workspace"));
        writer.attribute(QStringLiteral("a"), QStringLiteral("1"));
        writer.endElement();
        QVERIFY(!writer.finish());
        QVERIFY(!writer.finish());
        QVERIFY(closed.data().isEmpty());
    }
};

ZYV_TEST_MAIN(TestJsonComponentWriter)
#include "tst_jsoncomponentwriter.moc"
