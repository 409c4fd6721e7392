// Every workspace of the loader's corpus that loads is compared with itself and with the sample
// workspace: no assertion and no crash, at most a ComparisonError with its reason.
#include "zyvtest.h"

#include "comparefixture.h"

#include "compare/comparisonerror.h"
#include "compare/superdocumentdiff.h"

#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspaceloaderexception.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

using namespace comparefixture;
using namespace ui::wksp::diff;

namespace {

// Null means that the file could not be opened or that the loader threw; callers cannot tell
// which.
std::unique_ptr<TLSuperDoc> ccLoadFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return nullptr;
    try {
        return load(f.readAll(), path);
    } catch (const vxk::Exception&) {
        return nullptr; // the loader refuses it: nothing to compare
    }
}

} // namespace

class TestCompareCorpus : public QObject
{
    Q_OBJECT

private slots:
    // One row per workspace file, sorted by name and tagged with it, so a failure names its file.
    void corpus_data()
    {
        QTest::addColumn<QString>("path");
        const QDir dir(zyvtest::sourceDir() + QStringLiteral("/tests/platform/wsmodel/corpus"));
        for (const QString& name : dir.entryList({QStringLiteral("*.zqw")}, QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(name)) << dir.filePath(name);
    }
    void corpus()
    {
        QFETCH(QString, path);
        std::unique_ptr<TLSuperDoc> first = ccLoadFile(path);
        // A file that does not load ends its row here as passed.
        if (!first)
            return;
        std::unique_ptr<TLSuperDoc> second = ccLoadFile(path);
        std::unique_ptr<TLSuperDoc> sample = ccLoadFile(zyvtest::sourceDir() + QStringLiteral("/tests/common/roads/roads.zqw"));
        // The first load succeeded, so a second one of the same file must succeed too.
        QVERIFY(second && sample);
        try {
            // Takes over both documents, leaving first and second null. That is why the file is
            // loaded a third time for the comparison with the sample.
            const Sides self{std::move(first), std::move(second)};
            const SuperDocumentDiff same(std::in_place_type<Workspace>, *self.before, *self.after);
            QVERIFY2(!hasChanges(same), "a file compared with itself is identical");
            const Sides other{ccLoadFile(path), std::move(sample)};
            const SuperDocumentDiff diff(std::in_place_type<Workspace>, *other.before, *other.after);
            // The same two documents with the sides swapped. What is missing on one side is extra
            // on the other: if 5 objects exist only in the corpus file, diff counts 5 deleted and
            // back must count 5 added.
            const SuperDocumentDiff back(std::in_place_type<Workspace>, *other.after, *other.before);
            QCOMPARE(countInDoc(getPrimaryDocument(diff), Type::Deleted),
                     countInDoc(getPrimaryDocument(back), Type::Added));
        } catch (const ComparisonError& e) {
            // Any of the three comparisons may throw this, which skips the checks after it; the
            // row still passes if a reason is given.
            QVERIFY2(!e.reason().isEmpty(), qPrintable(e.message()));
        }
    }
};

// The Q_OBJECT class is defined in this source file, so the moc output has to be included after
// it.
ZYV_TEST_MAIN(TestCompareCorpus)
#include "tst_comparecorpus.moc"
