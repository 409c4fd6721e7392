#include "zyvtest.h"
#include "zyvtestfiles.h"
#include "zyvtestcatalogue.h"

#include "appfixture.h"

#include "app/trellancallback.h"
#include "catalogue/transformercfg.h"
#include "params/choicesettings.h"
#include "params/defparameter.h"
#include "params/formbuilder.h"
#include "params/parametersettings.h"
#include "server/qzyvserverresourcemanager.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <utility>

namespace {

// A file parameter holding one path.
class PathParameter : public QZYVServerResource::IParameter
{
public:
    explicit PathParameter(const QString& value) : value_(value) { }
    QString uid() const override { return QStringLiteral("doc:owner:") + value_; }
    QString description() const override { return QString(); }
    QString value() const override { return value_; }
    QString rawValue() const override { return value_; }
    bool isEncoded() const override { return false; }
    bool isParameterReference() const override { return false; }
    bool isConditionallyHidden() const override { return false; }
    bool isEnabled() const override { return true; }
    QString updateValue(const QString& value) override { return std::exchange(value_, value); }
    QString replaceResourcePaths(const QHash<QString, QString>& paths) override
    {
        value_ = paths.value(value_, value_);
        return value_;
    }
    QString removeSystemMacros() override { return value_; }
    void setZipPaths(const QHash<QString, QList<QString>>&) override { }
    QHash<QString, QList<QString>> zipPaths() const override { return {}; }
    bool isPublished() const override { return true; }
    bool isTable() const override { return false; }
    QStringList getTableInputParameterValues() const override { return {}; }

private:
    QString value_;
};

} // namespace

// What the callback tells publishing about the workspace, and the copy it saves for the upload.
class TestTrellanCallbackPublish : public QObject
{
    Q_OBJECT

private slots:
    void init() { QZYVInteraction::clear(); }

    // A good and a failed save both leave the workspace as it was.
    void publishingSaveRestoresTheWorkspace_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("saved");
        QTest::newRow("saved") << "roads.zqw" << true;
        QTest::newRow("save failed") << "" << false;
    }

    void publishingSaveRestoresTheWorkspace()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, saved);
        auto app = appfixture::appWith();
        TLSuperDoc doc;
        TLMainDoc* main = doc.mainDocument();
        main->setParameterValue(QStringLiteral("DESTINATION"), QStringLiteral("/data/out"), false);
        GlobalParameterMgr* parameters = main->getGlobalParameterMgr();
        parameters->addOrUpdateDeploymentParameter({QStringLiteral("SERVER_DIR"), QStringLiteral("/home/me/in"), true},
                                                   false);
        QCOMPARE(parameters->getParameterValue(QStringLiteral("SERVER_DIR")), QStringLiteral("/home/me/in"));
        TrellanCallback callback(app.get(), &doc);

        QString path = QStringLiteral("stale");
        const QStringList properties{QStringLiteral("share=public"), QStringLiteral("notify=on")};
        QCOMPARE(callback.saveWorkspaceForPublishing(properties, QStringLiteral("first"), fileName, path), saved);
        QCOMPARE(main->getParameterValue(QStringLiteral("DESTINATION")), QStringLiteral("/data/out"));
        // What the publish was asked for stays with the workspace, also when the save failed.
        QCOMPARE(main->serverParameterMgr()->properties(), properties);
        QCOMPARE(main->serverParameterMgr()->firstName(), QStringLiteral("first"));
        QCOMPARE(main->serverParameterMgr()->secondName(), fileName);
        QCOMPARE(parameters->getParameterValue(QStringLiteral("SERVER_DIR")), QStringLiteral("/home/me/in"));
        if (saved) {
            QCOMPARE(QFileInfo(path).fileName(), fileName);
            const QFileInfo folder(QFileInfo(path).absolutePath());
            QVERIFY(folder.fileName().startsWith(QStringLiteral("tl_publish_")));
            QCOMPARE(folder.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
                     QFileDevice::Permissions());
            QVERIFY(app->tempDirsToRemove().contains(folder.absoluteFilePath()));
            const QByteArray copy = zyvtest::readAll(path);
            QVERIFY(copy.contains("NONE"));
            QVERIFY(!copy.contains("/data/out"));
            QVERIFY(!copy.contains("/home/me/in"));
            QVERIFY2(copy.contains("<property text=\"share=public\""), copy.constData());
        } else {
            QVERIFY(path.isEmpty());
            QCOMPARE(QZYVInteraction::last().title, QStringLiteral("File Save Error"));
            QVERIFY(QZYVInteraction::last().text.startsWith(QStringLiteral("Failed to save workspace to file ")));
        }
    }

    void noMainDocumentGivesEmptyAnswers()
    {
        auto app = appfixture::appWith();
        TrellanCallback callback(app.get(), nullptr);
        QVERIFY(callback.formatDetails().readers.isEmpty());
        QVERIFY(callback.transformerDetails().names.isEmpty());
        QVERIFY(!callback.quarnReprojection());
        QCOMPARE(callback.quarnisCompatibility(), QString());
        QCOMPARE(callback.getPythonDisplayVersion(), QString());
        QString path;
        QVERIFY(!callback.saveWorkspaceForPublishing({}, {}, QStringLiteral("x.zqw"), path));
    }

    // The Python setting is told as its choice list shows it; the Quarnis setting as the workspace has it.
    void compatibilitySettings_data()
    {
        QTest::addColumn<bool>("withChoices");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("display");
        QTest::newRow("choice with a display text") << true << "PY39" << "Python 3.9+";
        QTest::newRow("choice without one") << true << "PY311" << "PY311";
        QTest::newRow("no such choice") << true << "PY27" << "";
        QTest::newRow("definition without choices") << false << "PY39" << "";
    }

    void compatibilitySettings()
    {
        QFETCH(bool, withChoices);
        QFETCH(QString, value);
        QFETCH(QString, display);
        auto app = appfixture::appWith();
        TLSuperDoc doc;
        TLMainDoc* main = doc.mainDocument();
        ui::param::def::Parameter python(QStringLiteral("PYTHON_COMPATIBILITY"), ui::param::def::TextSettings(),
                                         QStringLiteral("Python Compatibility"));
        if (withChoices) {
            ui::param::def::ChoiceSettings releases;
            releases.choices = QList<ui::param::def::ChoiceElement>{
                ui::param::def::makeChoiceElement(QStringLiteral("PY39"), QStringLiteral("Python 3.9+")),
                ui::param::def::makeChoiceElement(QStringLiteral("PY311"))};
            python.choiceSettings() = releases;
        }
        main->setFullParameterDefinition(python);
        main->setParameterValue(QStringLiteral("PYTHON_COMPATIBILITY"), value, false);
        main->setParameterValue(QStringLiteral("QUARNIS_COMPATIBILITY"), QStringLiteral("QUARNIS_3_2"), false);
        TrellanCallback callback(app.get(), &doc);
        QCOMPARE(callback.getPythonDisplayVersion(), display);
        QCOMPARE(callback.quarnisCompatibility(), QStringLiteral("QUARNIS_3_2"));
    }

    // Paths read go to the inputs (those read and written too), paths written to the outputs; hidden
    // parameters, connections and other kinds are left out, and members of groups are met in their place.
    void fileParametersSplitReadFromWritten()
    {
        namespace pdef = ui::param::def;
        auto app = appfixture::appWith();
        TLSuperDoc doc;
        GlobalParameterMgr* mgr = doc.mainDocument()->globalParameterManager();
        auto add = [mgr](pdef::Parameter p, const QString& group = QString()) {
            TLParameterDef record;
            record.setParameter(p);
            mgr->addGlobalParameter(mgr, p.name(), group, -1, record, 0, nullptr, QString());
        };
        auto fromLine = [](const char* line) {
            return pdef::guitype::FormBuilder::parameterFromType(pdef::guitype::Type::fromGuiLine(QString::fromLatin1(line)));
        };
        add(fromLine("GUI FILENAME_MUSTEXIST SOURCE CSV_Files(*.csv)|*.csv Source File:"));
        add(fromLine("GUI DIRNAME OUT_DIR Output Folder:"));
        add(fromLine("GUI TEXT LABEL Label:"));
        pdef::Parameter hidden = fromLine("GUI FILENAME_MUSTEXIST SECRET_IN Hidden File:");
        hidden.setHiddenState(true, true);
        add(hidden);
        pdef::Parameter report(QStringLiteral("REPORT"), pdef::FileSettings(), QStringLiteral("Report"));
        pdef::FileSettings written;
        written.set_supportsRead(false);
        report.setSettings(written);
        add(report, QStringLiteral("Outputs"));
        add(fromLine("GUI DIRNAME_SRC IN_DIR Input Folder:"), QStringLiteral("Outputs"));
        // Chosen like an output, but the run reads it too: it is uploaded with the inputs.
        pdef::Parameter updated(QStringLiteral("LEDGER"), pdef::FileSettings(), QStringLiteral("Ledger"));
        pdef::FileSettings readWritten = written;
        readWritten.set_accessMode(2);
        updated.setSettings(readWritten);
        add(updated);

        TrellanCallback callback(app.get(), &doc);
        const TrellanCallback::FileParameters files = callback.fileParameters();
        QCOMPARE(files.inputs, (QList<TrellanCallback::FileParameter>{
                                   {"SOURCE", "Source File"}, {"LEDGER", "Ledger"}, {"IN_DIR", "Input Folder"}}));
        QCOMPARE(files.outputs, (QList<TrellanCallback::FileParameter>{{"OUT_DIR", "Output Folder"}, {"REPORT", "Report"}}));

        TrellanCallback noWorkspace(app.get(), nullptr);
        QVERIFY(noWorkspace.fileParameters().inputs.isEmpty());
        QVERIFY(noWorkspace.fileParameters().outputs.isEmpty());
    }

    void embeddedTransformersAreVisitedOnce()
    {
        zyvtest::loadCatalogue();
        auto app = appfixture::appWith();
        TLSuperDoc doc;
        TLSubDoc* inner = doc.createSubDocument(QStringLiteral("Inner"));
        inner->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Sort"));
        TLSubDoc* outer = doc.createSubDocument(QStringLiteral("Outer"));
        outer->addSubDocTransformer(inner, false, QPointF(), TLObject::INVALID_ID, QStringLiteral("In1"));
        outer->addSubDocTransformer(inner, false, QPointF(), TLObject::INVALID_ID, QStringLiteral("In2"));
        doc.mainDocument()->addSubDocTransformer(outer, false, QPointF(), TLObject::INVALID_ID, QStringLiteral("Out"));
        doc.mainDocument()->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("Fix"));
        TrellanCallback callback(app.get(), &doc);
        QStringList names = callback.transformerDetails().names;
        names.sort();
        QCOMPARE(names, QStringList({"AttributeManager", "Sorter"}));
    }

    void formatsOfTheInstallationAreNotCustom()
    {
        auto app = appfixture::appWith();
        TLSuperDoc doc;
        doc.mainDocument()->addReader(QStringLiteral("CSV"), QStringLiteral("in.csv"));
        doc.mainDocument()->addWriter(QStringLiteral("CSV"), QStringLiteral("out.csv"));
        TrellanCallback callback(app.get(), &doc);
        const TrellanCallback::FormatDetails details = callback.formatDetails();
        QCOMPARE(details.readers, QStringList{"CSV"});
        QCOMPARE(details.writers, QStringList{"CSV"});
        QVERIFY(details.custom.isEmpty());
    }

    // apply() points file parameters at their uploaded places and revert() puts them back.
    void resourceManagerApplyAndRevertUndoEachOther()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("roads.csv"));
        QVERIFY(zyvtest::writeAll(file, "a\n"));
        auto* existing = new PathParameter(file);
        auto* missing = new PathParameter(dir.filePath(QStringLiteral("gone.csv")));
        QZYVServerResourceManager manager;
        manager.reset({existing, missing}, {}, true);
        const QHash<QString, QString> table = manager.apply();
        QCOMPARE(table, (QHash<QString, QString>{{file, QStringLiteral("$(ZYV_MF_DIR)/roads.csv")}}));
        QCOMPARE(existing->rawValue(), QStringLiteral("$(ZYV_MF_DIR)/roads.csv"));
        QCOMPARE(missing->rawValue(), dir.filePath(QStringLiteral("gone.csv")));
        manager.revert();
        QCOMPARE(existing->rawValue(), file);
        QCOMPARE(manager.restoreValues(), 0);
    }
};

ZYV_TEST_MAIN(TestTrellanCallbackPublish)
#include "tst_trellancallbackpublish.moc"
