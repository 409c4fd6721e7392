/*
 * Runs the current test again in a child process on an offscreen screen of a chosen size, and
 * lists the parts of a shown widget that are cut off. An environment variable tells child from
 * parent: the same call to runsOnScreen answers true in the child and false in the parent, so a
 * test calls it first and returns at once on false. What the child finds comes back through its
 * exit code and output.
 */
#include "zyvtestscreen.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace zyvtest {

namespace {

// Only its presence is looked at, not its value. Without it the child would start a child of its
// own, and so on without end.
constexpr char kScreenVariable[] = "ZYV_TEST_SCREEN_CHILD";

} // namespace

bool runsOnScreen(const QSize& size, const QString& testName)
{
    if (qEnvironmentVariableIsSet(kScreenVariable))
        return true;
    // Removes its folder when the function returns, by which time the child that reads the screen
    // file has ended.
    QTemporaryDir dir;
    const QJsonObject screen{{"name", "Screen"},  {"x", 0},           {"y", 0},
                             {"width", size.width()}, {"height", size.height()}, {"logicalDpi", 96},
                             {"logicalBaseDpi", 96}, {"dpr", 1}};
    QFile file(dir.filePath(QStringLiteral("screen.json")));
    if (!file.open(QIODevice::WriteOnly)) {
        QTest::qFail("the screen file cannot be written", __FILE__, __LINE__);
        return false;
    }
    file.write(QJsonDocument(QJsonObject{{"screens", QJsonArray{screen}}}).toJson());
    // Closing flushes the buffered text to disk, so the child finds the whole file.
    file.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + file.fileName());
    environment.insert(QString::fromLatin1(kScreenVariable), QStringLiteral("1"));
    // Qt Test takes "function:tag" to run one data row: "opens" with the tag "small" becomes
    // "opens:small". Without a tag the plain function name is passed.
    QString function = QString::fromLatin1(QTest::currentTestFunction());
    if (const char* tag = QTest::currentDataTag())
        function += QLatin1Char(':') + QString::fromLatin1(tag);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {testName, function});
    if (!child.waitForFinished(120000)) {
        // The second wait lets the killed process end before its QProcess is destroyed.
        child.kill();
        child.waitForFinished();
        QTest::qFail("the test on the other screen did not end in time", __FILE__, __LINE__);
        return false;
    }
    // A Qt Test program exits with 0 only when nothing failed. A crash counts as failure whatever
    // the exit code. The message keeps the last 4000 bytes of the merged output.
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        QTest::qFail(child.readAll().right(4000).constData(), __FILE__, __LINE__);
    // False after a success too: the test's body already ran in the child and must not run here
    // again.
    return false;
}

QStringList unreadableParts(const QWidget& widget)
{
    QStringList unreadable;
    // Drops the mnemonic marks, so "&Open" is listed as "Open".
    const auto plain = [](QString text) { return text.remove(QLatin1Char('&')); };
    for (const QLabel* label : widget.findChildren<QLabel*>())
        if (label->isVisible() && !label->wordWrap() && !label->text().isEmpty()
            && label->width() < label->sizeHint().width())
            unreadable.append(label->text());
    for (const QAbstractButton* button : widget.findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->text().isEmpty())
            continue;
        // An icon-only button does not draw its text, so its width says nothing about it.
        if (auto* tool = qobject_cast<const QToolButton*>(button); tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            continue;
        if (button->width() < button->sizeHint().width())
            unreadable.append(plain(button->text()));
    }
    for (const QToolBar* bar : widget.findChildren<QToolBar*>()) {
        if (!bar->isVisible())
            continue;
        // Counts commands that should show but have no visible widget on the bar. With six visible
        // actions of which four fit, the entry is "<tool bar: 2 hidden>".
        int hidden = 0;
        for (QAction* action : bar->actions())
            if (action->isVisible() && !action->isSeparator())
                if (QWidget* shown = bar->widgetForAction(action); !shown || !shown->isVisible())
                    ++hidden;
        if (hidden > 0)
            unreadable.append(QStringLiteral("<tool bar: %1 hidden>").arg(hidden));
    }
    for (const QAbstractScrollArea* area : widget.findChildren<QAbstractScrollArea*>())
        if (area->isVisible() && area->horizontalScrollBar()->isVisible())
            unreadable.append(QStringLiteral("<sideways scroll bar>"));
    // Finds contents cut off even where no scroll bar shows, such as 500 pixels in a viewport of
    // 480. An area with a visible sideways bar can be listed by both loops.
    for (const QScrollArea* area : widget.findChildren<QScrollArea*>())
        if (area->isVisible() && area->widget() && area->widget()->width() > area->viewport()->width())
            unreadable.append(QStringLiteral("<contents wider than their area>"));
    return unreadable;
}

} // namespace zyvtest
