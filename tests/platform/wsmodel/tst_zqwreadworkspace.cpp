// A workspace's XML text is loaded while it is read (the main document's nodes are made as their
// elements come). These tests hold that reading to the load of the whole element tree: the same
// documents for bodies in any order, and the same first failure for bodies with more than one fault.
#include "zyvtest.h"

#include "zqwfixture.h"

#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspaceloaderexception.h"
#include "wsmodel/workspacesaver.h"
#include "wsmodel/zqwheader.h"
#include "wsmodel/zqwloader.h"
#include "wsmodel/zqwxmlreader.h"

#include <algorithm>
#include <functional>
#include <optional>

using namespace zqwfixture;

namespace {

// The main document's part of a saved body, one entry per element of it (with the lines of its
// children), and what stands before and after.
struct MainBody
{
    QList<QByteArray> before; // up to the main document's start tag
    QList<QList<QByteArray>> elements;
    QList<QByteArray> after; // from its end tag on
    QByteArray text() const
    {
        QList<QByteArray> lines = before;
        for (const QList<QByteArray>& e : elements)
            lines += e;
        lines += after;
        return lines.join('\n');
    }
};

MainBody splitMain(const QByteArray& text)
{
    MainBody body;
    int state = 0; // 0 before, 1 inside, 2 after
    for (const QByteArray& line : text.split('\n')) {
        if (state == 0) {
            body.before.append(line);
            if (line.startsWith("  <document role=\"main\""))
                state = 1;
        } else if (state == 1 && line.startsWith("  </document>")) {
            body.after.append(line);
            state = 2;
        } else if (state == 1) {
            if (line.startsWith("    <") && !line.startsWith("    </"))
                body.elements.append({line});
            else
                body.elements.last().append(line);
        } else {
            body.after.append(line);
        }
    }
    return body;
}

bool isObject(const QList<QByteArray>& element)
{
    static const QList<QByteArray> names = {"<transformer ", "<record ", "<ionode ", "<loop ",      "<bookmark ",
                                            "<annotation ",  "<comment ", "<link ",  "<attributelink "};
    const QByteArray first = element.first().trimmed();
    return std::any_of(names.cbegin(), names.cend(), [&](const QByteArray& n) { return first.startsWith(n); });
}

bool isLink(const QList<QByteArray>& element)
{
    const QByteArray first = element.first().trimmed();
    return first.startsWith("<link ") || first.startsWith("<attributelink ");
}

// The result of one load: the model's dump and the text a save writes, or the failure.
struct Outcome
{
    QString model;
    QByteArray saved;
    std::optional<WorkspaceLoaderException> failure;
};

Outcome outcome(const std::function<void(TLSuperDoc&)>& load)
{
    Outcome result;
    TLSuperDoc sd;
    try {
        load(sd);
        result.model = modelText(sd);
        result.saved = WorkspaceSaver::workspaceText(&sd);
    } catch (const WorkspaceLoaderException& e) {
        result.failure = e;
    }
    return result;
}

// As the program reads a file: while reading.
Outcome whileRead(const QByteArray& text)
{
    return outcome([&](TLSuperDoc& sd) { WorkspaceLoader(&sd, QStringLiteral("shape.zqw")).loadFromBuffer(text); });
}

// The whole element tree first, then the load.
Outcome treeFirst(const QByteArray& text)
{
    return outcome([&](TLSuperDoc& sd) {
        const QString file = QStringLiteral("shape.zqw");
        const ZQWHeader header = ZQWHeader::read(text, file);
        ZQWXmlReader reader(file);
        ZQWXmlReader::Limits limits;
        limits.elementNames = &ZQWLoader::elementNames();
        reader.setLimits(limits);
        ZQWElement root = reader.read(text, header.bodyOffset, header.bodyLine);
        sd.beginNotificationBatch();
        ZQWLoader(&sd).loadWorkspace(std::move(root), header, file);
        sd.endNotificationBatch();
    });
}

QByteArray richText()
{
    TLSuperDoc sd;
    buildRich(sd);
    return WorkspaceSaver::workspaceText(&sd);
}

// The first element of the main document whose start tag begins with `start`.
qsizetype elementIndex(const MainBody& body, const QByteArray& start)
{
    for (qsizetype i = 0; i < body.elements.size(); ++i)
        if (body.elements[i].first().trimmed().startsWith(start))
            return i;
    return -1;
}

QByteArray replaced(QByteArray text, const QByteArray& from, const QByteArray& to)
{
    const qsizetype at = text.indexOf(from);
    return at < 0 ? QByteArray() : text.replace(at, from.size(), to);
}

} // namespace

Q_DECLARE_METATYPE(std::function<QByteArray(const QByteArray&)>)

class TestZqwReadWorkspace : public QObject
{
    Q_OBJECT
private slots:
    void anyOrderLoadsAsTheWholeTree_data();
    void anyOrderLoadsAsTheWholeTree();
    void firstFailureIsTheWholeTreesFirst_data();
    void firstFailureIsTheWholeTreesFirst();
};

using Shape = std::function<QByteArray(const QByteArray&)>;

void TestZqwReadWorkspace::anyOrderLoadsAsTheWholeTree_data()
{
    QTest::addColumn<Shape>("shape");
    QTest::newRow("as saved") << Shape([](const QByteArray& text) { return text; });
    QTest::newRow("links before the nodes") << Shape([](const QByteArray& text) {
        MainBody body = splitMain(text);
        std::stable_sort(body.elements.begin(), body.elements.end(),
                         [](const auto& a, const auto& b) { return isLink(a) && !isLink(b); });
        return body.text();
    });
    // Annotations and bookmarks then come before what they name.
    QTest::newRow("objects backwards") << Shape([](const QByteArray& text) {
        MainBody body = splitMain(text);
        const auto first = std::find_if(body.elements.begin(), body.elements.end(), isObject);
        std::reverse(first, body.elements.end());
        return body.text();
    });
    // The document's own elements after its objects: read whole first.
    QTest::newRow("a user parameter after the objects") << Shape([](const QByteArray& text) {
        MainBody body = splitMain(text);
        body.elements.append(body.elements.takeAt(elementIndex(body, "<global ")));
        return body.text();
    });
    QTest::newRow("a dataset between the nodes") << Shape([](const QByteArray& text) {
        MainBody body = splitMain(text);
        const QList<QByteArray> dataset = body.elements.takeAt(elementIndex(body, "<dataset keyword=\"CSV_2\""));
        body.elements.insert(elementIndex(body, "<transformer "), dataset);
        return body.text();
    });
    QTest::newRow("the custom transformer's document first") << Shape([](const QByteArray& text) {
        const qsizetype mainAt = text.indexOf("  <document role=\"main\"");
        const qsizetype subAt = text.indexOf("  <document role=\"sub\"");
        const qsizetype end = text.indexOf("</workspace>");
        return text.left(mainAt) + text.mid(subAt, end - subAt) + text.mid(mainAt, subAt - mainAt) + text.mid(end);
    });
    QTest::newRow("a main document without objects") << Shape([](const QByteArray& text) {
        MainBody body = splitMain(text);
        body.elements.removeIf(isObject);
        // The sub-document's transformer and the primary reader's feature types go with them.
        return body.text();
    });
}

void TestZqwReadWorkspace::anyOrderLoadsAsTheWholeTree()
{
    QFETCH(Shape, shape);
    const QByteArray text = shape(richText());
    QVERIFY(!text.isEmpty());
    const Outcome tree = treeFirst(text);
    QVERIFY2(!tree.failure, qPrintable(tree.failure ? tree.failure->message() : QString()));
    const Outcome read = whileRead(text);
    QVERIFY2(!read.failure, qPrintable(read.failure ? read.failure->message() : QString()));
    QVERIFY2(read.model == tree.model, firstDifference(read.model, tree.model).constData());
    QCOMPARE(read.saved, tree.saved);
}

void TestZqwReadWorkspace::firstFailureIsTheWholeTreesFirst_data()
{
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<QString>("reason");
    // A fault met while making the first feature-type node, and a second one later in the body.
    const auto withEarlyFault = [](const Shape& second) {
        return Shape([second](const QByteArray& text) {
            return second(replaced(text, "keyword=\"CSV_1\" source=\"1\"", "keyword=\"NONE\" source=\"1\""));
        });
    };
    QTest::newRow("the text is cut short")
        << withEarlyFault([](const QByteArray& text) { return text.left(text.lastIndexOf("<transformer ")); })
        << QStringLiteral("the element <document> is not closed");
    QTest::newRow("an id twice") << withEarlyFault([](const QByteArray& text) {
        return replaced(text, "<link id=\"13\"", "<link id=\"7\"");
    }) << QStringLiteral("the id 7 appears twice");
    QTest::newRow("a later document's role") << withEarlyFault([](const QByteArray& text) {
        return replaced(text, "role=\"sub\"", "role=\"other\"");
    }) << QStringLiteral("unknown document role \"other\"");
    QTest::newRow("no main document") << withEarlyFault([](const QByteArray& text) {
        return replaced(text, "role=\"main\"", "role=\"sub\"");
    }) << QStringLiteral("the workspace has no main document");
    QTest::newRow("a newer form") << withEarlyFault([](const QByteArray& text) {
        return replaced(text, "<workspace version=\"1\"", "<workspace version=\"7\"");
    }) << QStringLiteral("the workspace was written in a newer form (7) than this program reads (1)");
    QTest::newRow("a user parameter after the objects, unreadable") << withEarlyFault([](const QByteArray& text) {
        MainBody body = splitMain(text);
        QList<QByteArray> global = body.elements.takeAt(elementIndex(body, "<global "));
        global.first().replace("/>", " scope=\"9\"/>");
        body.elements.append(global);
        return body.text();
    }) << QStringLiteral("the attribute scope of <global> is not a whole number from 0 to 2");
    QTest::newRow("an unknown element before the objects") << withEarlyFault([](const QByteArray& text) {
        return replaced(text, "    <record id=\"1\"", "    <port id=\"99\"/>\n    <record id=\"1\"");
    }) << QStringLiteral("unknown element <port>");
    QTest::newRow("an unknown element after the objects") << withEarlyFault([](const QByteArray& text) {
        return replaced(text, "    <link id=\"13\"", "    <port id=\"99\"/>\n    <link id=\"13\"");
    }) << QStringLiteral("unknown element <port>");
    QTest::newRow("the early fault alone") << withEarlyFault([](const QByteArray& text) { return text; })
                                           << QStringLiteral("the feature type belongs to the dataset NONE, which "
                                                             "the workspace does not have");
}

void TestZqwReadWorkspace::firstFailureIsTheWholeTreesFirst()
{
    QFETCH(Shape, shape);
    QFETCH(QString, reason);
    const QByteArray text = shape(richText());
    QVERIFY(!text.isEmpty());
    const Outcome tree = treeFirst(text);
    QVERIFY(tree.failure);
    QCOMPARE(tree.failure->reason(), reason);
    const Outcome read = whileRead(text);
    QVERIFY(read.failure);
    QCOMPARE(read.failure->reason(), tree.failure->reason());
    QCOMPARE(read.failure->line(), tree.failure->line());
    QCOMPARE(read.failure->column(), tree.failure->column());
}

ZYV_TEST_MAIN(TestZqwReadWorkspace)
#include "tst_zqwreadworkspace.moc"
