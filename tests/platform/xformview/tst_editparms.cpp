#include "zyvtest.h"

#include "catalogue/transformercfg.h"
#include "catalogue/transformermgr.h"
#include "params/modelform.h"
#include "prompter/qzyvparameter.h"
#include "prompter/qzyvqueryview.h"
#include "widgets/qzyvinteraction.h"
#include "xformview/editparms.h"
#include "xformview/transformer.h"
#include "xformview/uicontext.h"

#include <QTest>

#include <memory>

class TestEditParms : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TransformerMgr> catalogue_;
    std::unique_ptr<TransformerCfg> counter_;

private slots:
    void initTestCase()
    {
        catalogue_ = std::make_unique<TransformerMgr>();
        catalogue_->setFolders(zyvtest::sourceDir() + QStringLiteral("/data/catalogue"), QString());
        catalogue_->loadTransformers();
    }
    void init()
    {
        QZYVInteraction::clear();
        counter_ = catalogue_->getTransformerCopy(QStringLiteral("Counter"), -1);
        QVERIFY(counter_);
        counter_->setIdentifier(QStringLiteral("Numbers"));
    }

    // The view shows the configuration's values, its instance name included.
    void formViewShowsValues()
    {
        ui::xform::view::UIContext context(counter_.get());
        std::unique_ptr<QZYVQueryView> view(ui::xform::view::Transformer::createFormView(counter_.get(), &context, nullptr));
        QVERIFY(view);
        QCOMPARE(view->parameterNamed(QStringLiteral("START_VALUE"))->widgetValue(), QStringLiteral("0"));
        QCOMPARE(view->parameterNamed(QStringLiteral("XFORMER_NAME"))->widgetValue(), QStringLiteral("Numbers"));
        QCOMPARE(view->parameterNamed(QStringLiteral("GROUP_BY"))->widgetKind(), QStringLiteral("attributelist"));
        QVERIFY(!ui::xform::view::Transformer::createFormView(nullptr, &context, nullptr));
    }

    // Accepted values go into the configuration; a refused dialog leaves it alone.
    void answers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("expectedStart");
        QTest::addColumn<QString>("expectedName");
        QTest::newRow("accepted") << "Ok" << "7" << int(ui::xform::view::EditAccepted) << "7" << "Renamed";
        QTest::newRow("cancelled") << "Cancel" << "7" << int(ui::xform::view::EditCancelled) << "0" << "Numbers";
        QTest::newRow("wrong value") << "Ok" << "x" << int(ui::xform::view::EditCancelled) << "0" << "Numbers";
    }
    void answers()
    {
        QFETCH(QString, answer);
        QFETCH(QString, start);
        QFETCH(int, result);
        QFETCH(QString, expectedStart);
        QFETCH(QString, expectedName);
        QZYVScriptedAnswer scripted;
        scripted.match = ui::xform::view::editParmsTitle(QStringLiteral("Numbers"));
        scripted.answer = answer;
        scripted.values = {{QStringLiteral("START_VALUE"), start}, {QStringLiteral("XFORMER_NAME"), QStringLiteral("Renamed")}};
        QZYVInteraction::pushAnswer(scripted);
        ui::xform::view::UIContext context(counter_.get());
        QList<QString> names;
        ui::xform::view::EditParamsInput input;
        input.cfg = counter_.get();
        input.context = &context;
        input.parameterNames = &names;
        ui::xform::view::EditParamsOutput output;
        QCOMPARE(ui::xform::view::editParms(input, &output, true), result);
        QCOMPARE(counter_->getParameterValue(QStringLiteral("START_VALUE")), expectedStart);
        QCOMPARE(counter_->getIdentifier(), expectedName);
        QCOMPARE(QZYVInteraction::last().values.value(QStringLiteral("START_VALUE")).toString(), start);
    }

    // Without a dialog: the values stand, or the edit is skipped when one is missing.
    void notInteractive()
    {
        ui::xform::view::UIContext context(counter_.get());
        ui::xform::view::EditParamsInput input;
        input.cfg = counter_.get();
        input.context = &context;
        QCOMPARE(ui::xform::view::editParms(input, nullptr, false), int(ui::xform::view::EditAccepted));
        counter_->setParameterValue(QStringLiteral("START_VALUE"), QString());
        QCOMPARE(ui::xform::view::editParms(input, nullptr, false), int(ui::xform::view::EditSkipped));
        QCOMPARE(QZYVInteraction::records().size(), 0);
        input.cfg = nullptr;
        QCOMPARE(ui::xform::view::editParms(input, nullptr, false), int(ui::xform::view::EditFailed));
    }
};

ZYV_TEST_MAIN(TestEditParms)
#include "tst_editparms.moc"
