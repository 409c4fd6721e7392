// The suite's tool button made in one call: name, icon from the resources and tool tip.
#include "zyvtest.h"

#include "resources/qzyvresicon.h"
#include "widgets/qzyvtoolbutton.h"

class TestToolButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void createToolButton()
    {
        QWidget parent;
        QZYVToolButton* button = QZYVToolButton::createToolButton(
            QStringLiteral("Refresh"), QString::fromLatin1(qzyvres::Icon::kGenericRefresh),
            QStringLiteral("Reload"), &parent);
        QCOMPARE(button->parentWidget(), &parent);
        QCOMPARE(button->objectName(), QStringLiteral("Refresh"));
        QCOMPARE(button->toolTip(), QStringLiteral("Reload"));
        QVERIFY(!button->icon().isNull());
        QVERIFY(button->isEnabled());
    }
};

ZYV_TEST_MAIN(TestToolButton)
#include "tst_toolbutton.moc"
