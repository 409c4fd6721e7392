// Definition editor checks benchmark. Validate end to end (Tools > Validate on the editing page, from the
// trigger to the last entry in the Validation Log) over the definition of validationdefinition.h, target
// 300 ms; and one keystroke in the JSON conversion dialog holding 300 GUI lines (the JSON regenerated),
// target 50 ms. Min, median and max of nine runs (three with ZYV_BENCH_QUICK=1).
#include "benchtiming.h"
#include "validationdefinition.h"

#include "definitioneditor/jsonconversiondialog.h"
#include "definitioneditor/zqxeditorwindow.h"

#include <log/qzyvlogmanager.h>
#include <prompter/qzyvcodeeditor.h>
#include <uicore/settingsmanager.h>
#include <xformdef/zqxjwriter.h>

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QTextCursor>

#include <cstdio>

// Writes one definition, then takes two independent groups of figures. First an editor window
// opens the file once and its Validate action is triggered once per run, while a listener on the
// log manager counts the validation messages. That window is gone before the conversion dialog is
// built, where each run inserts one letter at the end of the text. Setup stays outside the timers,
// and a missed target does not change the exit code.
int main(int argc, char** argv)
{
    QTemporaryDir home;
    benchtiming::useHeadlessTestMode(home.path());
    QApplication app(argc, argv);
    const int runs = qEnvironmentVariableIsSet("ZYV_BENCH_QUICK") ? 3 : 9;
    ui::core::SettingsManager::setInternalVornixDeveloperModeParam(QStringLiteral("ModrakeInternalFeatures"),
                                                                   QStringLiteral("true"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Bench.zqxj"));
    QString error;
    if (!ui::xform::def::writeZqxjFile(path, benchvalidation::makeDefinition(QStringLiteral("acme.Bench")), 26270,
                                       &error)) {
        std::fprintf(stderr, "cannot write the definition: %s\n", qPrintable(error));
        return 1;
    }
    std::vector<double> validate;
    int entries = 0;
    {
        ZqxEditorWindow window;
        window.openTransformer(path);
        // Found by object name, so renaming the action in the editor window ends this program with
        // 1.
        QAction* action = window.findChild<QAction*>(QStringLiteral("validate"));
        if (!action) {
            std::fprintf(stderr, "no Validate command\n");
            return 1;
        }
        // The connection is not tied to the window and the lambda holds a reference, so entries is
        // declared outside this block to outlive it.
        QObject::connect(QZYVLogManager::instance(), &QZYVLogManager::messageLogged, [&entries](const QZYVLogMessage& m) {
            if (m.source == QLatin1String("Validation"))
                ++entries;
        });
        for (int run = 0; run < runs; ++run) {
            // Reset for each run, so the count printed at the end is that of the last run and not
            // a sum.
            entries = 0;
            const auto start = benchtiming::Clock::now();
            action->trigger();
            // Flushed before the clock is read, so that messages still held by the log manager
            // belong to this run's time and count.
            QZYVLogManager::instance()->flush();
            validate.push_back(benchtiming::msSince(start));
        }
    }

    std::vector<double> keystroke;
    {
        JSONConversionDialog dialog(nullptr);
        QStringList lines;
        for (int i = 0; i < 300; ++i)
            lines.append(i % 2 ? QStringLiteral("GUI TEXT NAME%1 Name %1:").arg(i)
                               : QStringLiteral("GUI CHOICE MODE%1 fast%%exact Mode %1:").arg(i));
        dialog.inputEditor()->setPlainText(lines.join(QLatin1Char('\n')));
        for (int run = 0; run < runs; ++run) {
            QTextCursor cursor(dialog.inputEditor()->document());
            cursor.movePosition(QTextCursor::End);
            const auto start = benchtiming::Clock::now();
            // Only work done within this call is timed, as no events are processed afterwards. The
            // letters add up: after nine runs the last line, number 299, ends in nine of them.
            cursor.insertText(QStringLiteral("x"));
            keystroke.push_back(benchtiming::msSince(start));
        }
    }
    benchtiming::reportFigures("Validate end to end (20x300x60, mappings)", validate, 300);
    std::printf("validation log entries per run: %d\n", entries);
    benchtiming::reportFigures("JSON conversion keystroke, 300 GUI lines", keystroke, 50);
    return 0;
}
