#include "zyvtest.h"

#include "zqwfixture.h"

#include "wsmodel/tlsuperdocsaver.h"
#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspacesaver.h"
#include "wsmodel/xmlcomponentwriter.h"
#include "wsmodel/zqwloader.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QPointF>
#include <QSet>
#include <QtCore/QBuffer>
#include <QtCore/QRandomGenerator>

namespace {

// Fixed, seeded numbers of damaged inputs: the same inputs on every machine, however fast.
constexpr int kWorkspaceRuns = 1500;
constexpr int kClipRuns = 1000;

// Changes a seed text a little: the kinds of damage files meet (flipped bits, lost or doubled
// runs, cut ends, odd characters and numbers where the syntax expects others).
class Mutator
{
public:
    explicit Mutator(quint32 seed) : random_(seed) { }

    QByteArray mutate(QByteArray text, const QList<QByteArray>& seeds)
    {
        const int rounds = 1 + int(random_.bounded(4));
        for (int r = 0; r < rounds && !text.isEmpty(); ++r) {
            const qsizetype at = qsizetype(random_.bounded(quint32(text.size())));
            switch (random_.bounded(9)) {
            case 0: text[at] = char(text[at] ^ (1 << random_.bounded(8))); break;
            case 1: {
                static const char special[] = "<>\"&=./ \n#!;x-19";
                text[at] = special[random_.bounded(quint32(sizeof special - 1))];
                break;
            }
            case 2: text.remove(at, qsizetype(random_.bounded(64))); break;
            case 3:
                text.insert(at,
                            text.mid(qsizetype(random_.bounded(quint32(text.size()))), qsizetype(random_.bounded(48))));
                break;
            case 4: text.truncate(at); break;
            case 5: {
                static const char* numbers[] = {"-1",        "0",         "99999999999999999999", "1e308", "nan",
                                                "1.1048576", "4294967296"};
                const qsizetype quote = text.indexOf('"', at);
                const qsizetype end = quote < 0 ? -1 : text.indexOf('"', quote + 1);
                if (end > quote)
                    text.replace(quote + 1, end - quote - 1, numbers[random_.bounded(7)]);
                break;
            }
            case 6: {
                const QByteArray& other = seeds[random_.bounded(quint32(seeds.size()))];
                if (!other.isEmpty()) {
                    const qsizetype from = qsizetype(random_.bounded(quint32(other.size())));
                    text.insert(at, other.mid(from, qsizetype(random_.bounded(200))));
                }
                break;
            }
            case 7: {
                // Swap two lines: elements out of order.
                const QList<QByteArray> lines = text.split('\n');
                if (lines.size() > 2) {
                    QList<QByteArray> l = lines;
                    l.swapItemsAt(random_.bounded(quint32(l.size())), random_.bounded(quint32(l.size())));
                    text = l.join('\n');
                }
                break;
            }
            default: {
                const qsizetype end = text.indexOf('\n', at);
                if (end > at)
                    text.insert(end, text.mid(at, end - at));
                break;
            }
            }
        }
        return text;
    }

private:
    QRandomGenerator random_;
};

QByteArray clipText(TLSuperDoc& sd)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    XMLComponentWriter writer(&buffer, sd.documentType());
    TLSuperDocSaver saver(&sd, writer);
    QSet<TLObject*> all;
    for (TLObject* o : sd.mainDocument()->topLevelObjects())
        all.insert(o);
    saver.saveClip(all, sd.mainDocument());
    return bytes;
}

QList<QByteArray> corpusSeeds()
{
    QList<QByteArray> seeds;
    const QDir dir(zyvtest::dataDir() + QStringLiteral("/corpus"));
    for (const QString& f : dir.entryList(QDir::Files)) {
        QFile file(dir.filePath(f));
        file.open(QIODevice::ReadOnly);
        seeds.append(file.readAll());
    }
    return seeds;
}

} // namespace

class TestZqwFuzz : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void damagedWorkspacesFailCleanly();
    void damagedClipsFailCleanly();
};

// Whatever loads also saves and loads again; whatever does not fails with the loader's own error.
void TestZqwFuzz::damagedWorkspacesFailCleanly()
{
    TLSuperDoc source;
    zqwfixture::buildRich(source);
    QList<QByteArray> seeds = corpusSeeds();
    seeds.prepend(WorkspaceSaver::workspaceText(&source));
    Mutator mutator(0x5eed2024u);
    int runs = 0, loaded = 0;
    while (runs < kWorkspaceRuns) {
        // Half the runs damage the rich workspace, the others the corpus.
        const QByteArray text = mutator.mutate(seeds[runs % 2 ? runs % seeds.size() : 0], seeds);
        ++runs;
        TLSuperDoc sd;
        try {
            WorkspaceLoader loader(&sd, QStringLiteral("fuzz.zqw"));
            loader.setPassword(QStringLiteral("x"));
            loader.loadFromBuffer(text);
        } catch (const WorkspaceLoaderException&) {
            QCOMPARE(sd.mainDocument()->objectCount(), 0);
            continue;
        } catch (const std::exception& e) {
            QFAIL(
                qPrintable(QStringLiteral("run %1: unexpected failure %2").arg(runs).arg(QString::fromUtf8(e.what()))));
        }
        ++loaded;
        QString error;
        const QByteArray again = WorkspaceSaver::workspaceText(&sd, &error);
        QVERIFY2(!again.isEmpty(), qPrintable(error));
        TLSuperDoc reloaded;
        WorkspaceLoader(&reloaded, QStringLiteral("again.zqw")).loadFromBuffer(again);
        QCOMPARE(WorkspaceSaver::workspaceText(&reloaded), again);
    }
    qInfo("%d damaged workspaces, %d of them still loadable", runs, loaded);
}

void TestZqwFuzz::damagedClipsFailCleanly()
{
    TLSuperDoc source;
    zqwfixture::buildRich(source);
    const QList<QByteArray> seeds{clipText(source), WorkspaceSaver::workspaceText(&source)};
    TLSuperDoc target;
    zqwfixture::buildRich(target);
    Mutator mutator(0xc11b5eedu);
    int runs = 0;
    while (runs < kClipRuns) {
        const QByteArray text = mutator.mutate(seeds[runs % seeds.size()], seeds);
        ++runs;
        const int before = target.mainDocument()->objectCount();
        const int definitions = int(target.subDocuments().size());
        ZQWLoader loader(&target);
        try {
            loader.loadClipboardBuffer(text, target.mainDocument(), true, runs % 2, QPointF(5, 5), true, false, true,
                                       nullptr, true, zqw::XML);
        } catch (const WorkspaceLoaderException&) {
            QCOMPARE(target.mainDocument()->objectCount(), before);
            QCOMPARE(int(target.subDocuments().size()), definitions);
            continue;
        } catch (const std::exception& e) {
            QFAIL(
                qPrintable(QStringLiteral("run %1: unexpected failure %2").arg(runs).arg(QString::fromUtf8(e.what()))));
        }
        // Keep the document from growing without end.
        for (unsigned long long id : loader.getLinkMapping(target.mainDocument()).values()
                 + loader.getNodeMapping(target.mainDocument()).values())
            if (target.mainDocument()->objectWithID(id))
                target.mainDocument()->deleteObject(id);
    }
    qInfo("%d damaged clips", runs);
}

ZYV_TEST_MAIN(TestZqwFuzz)
#include "tst_zqwfuzz.moc"
