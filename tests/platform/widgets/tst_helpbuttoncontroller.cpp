/*
 * Checks how QZYVHelpButtonController turns help entries into the popup menu of a QToolButton, and
 * that the button is disabled when no entry has a topic. Entries go in through setHelpContexts or
 * setHelpContext, and helpMenuTexts reads the resulting menu back. Triggered actions are then
 * followed to their end, either the current keyword of QZYVHelpAssistant or the list from
 * QZYVOpenedUrls.
 */
#include "zyvtest.h"

#include "widgets/qzyvhelpassistant.h"
#include "widgets/qzyvhelpbuttoncontroller.h"
#include "widgets/qzyvopenurl.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace {

// Writes a separator as "--", so one list comparison covers the texts, their order and the
// separators.
QStringList helpMenuTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts.append(action->isSeparator() ? QStringLiteral("--") : action->text());
    return texts;
}

} // namespace

class TestHelpButtonController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void menuFollowsTheEntries()
    {
        QToolButton button;
        auto* controller = new QZYVHelpButtonController(&button);
        QCOMPARE(controller->parent(), &button);
        QCOMPARE(button.menu(), controller->menu());
        QCOMPARE(button.popupMode(), QToolButton::InstantPopup);
        QVERIFY(!button.isEnabled());

        // An entry is a topic and its menu text. The "_" pair becomes a separator and the entry
        // with a null topic is dropped, so four entries give three actions and the URL sits at
        // index 2.
        controller->setHelpContexts(QZYVHelpButtonController::HelpEntries{
            {"tl_compare_ws_essentials", "How does Compare work?"},
            {"_", "_"},
            {"https://example.org/help", "Online Help"},
            {QString(), "No topic"}});
        QVERIFY(button.isEnabled());
        QCOMPARE(helpMenuTexts(controller->menu()),
                 QStringList({"How does Compare work?", "--", "Online Help"}));

        // The list of opened URLs outlives a single test, and the comparison below expects exactly
        // one.
        QZYVClearOpenedUrls();
        controller->menu()->actions().at(0)->trigger();
        QCOMPARE(QZYVHelpAssistant::instance()->currentKeyword(), QStringLiteral("tl_compare_ws_essentials"));
        controller->menu()->actions().at(2)->trigger();
        QCOMPARE(QZYVOpenedUrls(), QList<QUrl>({QUrl("https://example.org/help")}));

        // Entries without a topic leave nothing to open.
        controller->setHelpContexts(QZYVHelpButtonController::HelpEntries{{"_", "_"}, {QString(), "x"}});
        QVERIFY(!button.isEnabled());
    }

    void contextsFromAViewReplaceTheMenu()
    {
        QToolButton button;
        auto* controller = new QZYVHelpButtonController(&button);
        controller->setHelpContexts(QStringList{"tl_transformer_clipper", "tl_parameter_clipper_mode"});
        // Given bare topics, the first is labelled "Help" and the second shows its own name.
        QCOMPARE(helpMenuTexts(controller->menu()), QStringList({"Help", "tl_parameter_clipper_mode"}));

        // A view's help-context signal carries one context, which becomes the only entry.
        QLineEdit focusSource;
        // setHelpContexts is overloaded, so qOverload has to pick the single-string form. The line
        // edit supplies a signal with one string, and the direct connection has updated the menu
        // by the time setText returns.
        connect(&focusSource, &QLineEdit::textChanged, controller,
                qOverload<const QString&>(&QZYVHelpButtonController::setHelpContexts));
        focusSource.setText(QStringLiteral("tl_parameter_clipper_type"));
        QCOMPARE(controller->helpContexts(),
                 QZYVHelpButtonController::HelpEntries({{"tl_parameter_clipper_type", "Help"}}));
        controller->menu()->actions().at(0)->trigger();
        QCOMPARE(QZYVHelpAssistant::instance()->currentKeyword(), QStringLiteral("tl_parameter_clipper_type"));

        controller->setHelpContext(QString());
        QVERIFY(!button.isEnabled());
        QVERIFY(controller->menu()->actions().isEmpty());
    }
};

ZYV_TEST_MAIN(TestHelpButtonController)
#include "tst_helpbuttoncontroller.moc"
