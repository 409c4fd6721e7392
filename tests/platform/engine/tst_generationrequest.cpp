#include "zyvtest.h"
#include "zyvtestenginestring.h"
#include "zyvtestfiles.h"

#include "engine/zyvsession.h"
#include "uicore/textutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace zyv::v1_1;

namespace {

// The engine string as the editor hands it over: the path's 8-bit bytes.
struct GenString : zyvtest::PlainEngineString
{
    explicit GenString(const QString& text) : PlainEngineString(text.toLocal8Bit()) { }
};

} // namespace

// The session's answer to a generation request: the directives it was given, or its prompt's answers,
// in a temporary folder of its own with the workspace to create beside them; no request for a file that
// cannot be one, and the user's own file never touched.
class TestGenerationRequest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;

private Q_SLOTS:
    void cleanup() { ZYVSession::setGenerationPrompt({}); }

    void aDirectivesFile()
    {
        ZYVSession session(QStringLiteral("test"), {});
        const QString given = dir_.filePath(QStringLiteral("mine.txt"));
        const QByteArray mine = "first GENERATE CSV GEOJSON \"/data/my roads.csv\" /home/me/keep.zqw DestDataset out\n";
        QVERIFY(zyvtest::writeAll(given, mine));
        GenString workspace(given);
        GenString directives(given);
        QVERIFY(session.generationRequest(workspace, directives));
        QCOMPARE(zyvtest::readAll(given), mine);
        const QFileInfo written(directives.text());
        QVERIFY(written.absolutePath().contains(QLatin1String("tl-generate-")));
        QCOMPARE(QFileInfo(workspace.text()).absolutePath(), written.absolutePath());
        QVERIFY(!QFileInfo::exists(workspace.text()));
        QCOMPARE(written.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
        QStringList tokens;
        QVERIFY(ui::core::tokenizeFile(written.absoluteFilePath(), tokens));
        QCOMPARE(tokens, QStringList({"first", "GENERATE", "CSV", "GEOJSON", "/data/my roads.csv", workspace.text(),
                                      "DestDataset", "out"}));
        QDir(written.absolutePath()).removeRecursively();
    }

    void noRequest_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("no generate") << QByteArray("CSV GEOJSON a b c d");
        QTest::newRow("short") << QByteArray("GENERATE CSV GEOJSON a.csv");
        QTest::newRow("binary") << QByteArray("GENERATE CSV\0 GEOJSON a.csv b.zqw", 33);
    }
    void noRequest()
    {
        QFETCH(QByteArray, contents);
        ZYVSession session(QStringLiteral("test"), {});
        const QString given = dir_.filePath(QStringLiteral("bad.txt"));
        QFile::remove(given);
        if (!contents.isEmpty())
            QVERIFY(zyvtest::writeAll(given, contents));
        GenString workspace(given);
        GenString directives(given);
        QVERIFY(!session.generationRequest(workspace, directives));
        QCOMPARE(directives.text(), given);
    }

    void aFileTooLarge()
    {
        const QString given = dir_.filePath(QStringLiteral("huge.txt"));
        QFile file(given);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("GENERATE CSV GEOJSON a.csv b.zqw ");
        QVERIFY(file.resize(100 * 1024 * 1024));
        file.close();
        ZYVSession session(QStringLiteral("test"), {});
        GenString workspace(given);
        GenString directives(given);
        QVERIFY(!session.generationRequest(workspace, directives));
        QStringList tokens;
        QString error;
        QVERIFY(!ui::core::tokenizeFile(given, tokens, &error));
        QVERIFY(error.contains(QLatin1String("larger")));
    }

    void thePromptsAnswers()
    {
        ZYVSession session(QStringLiteral("test"), {});
        GenString workspace{QString()};
        GenString directives{QString()};
        QVERIFY(!session.generationRequest(workspace, directives)); // nobody to ask
        ZYVSession::setGenerationPrompt([](ZYVSession::GenerationAnswer& answer) {
            answer = {QStringLiteral("CSV"), QStringLiteral("GEOJSON"), QStringLiteral("/in/a b.csv"), QString()};
            return true;
        });
        QVERIFY(session.generationRequest(workspace, directives));
        QStringList tokens;
        QVERIFY(ui::core::tokenizeFile(directives.text(), tokens));
        QCOMPARE(tokens, QStringList({"GENERATE", "CSV", "GEOJSON", "/in/a b.csv", workspace.text(), "DestDataset", ""}));
        QDir(QFileInfo(directives.text()).absolutePath()).removeRecursively();
        ZYVSession::setGenerationPrompt([](ZYVSession::GenerationAnswer&) { return false; });
        GenString none{QString()};
        GenString again{QString()};
        QVERIFY(!session.generationRequest(none, again)); // cancelled
    }
};

ZYV_TEST_MAIN(TestGenerationRequest)
#include "tst_generationrequest.moc"
