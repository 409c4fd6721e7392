// Definition editor benchmark: a generated definition of 20 versions, each with 300 parameters and 60
// ports (30 input, 30 output; one output port adds 200 attributes). Measures, as medians (nine runs,
// three with ZYV_BENCH_QUICK=1): from the command line to the editing page (window built, file read
// and shown), Save, selecting the output port with 200 attribute rows, and undo and redo of a port edit.
// Targets: 400 ms, 150 ms, 50 ms and 20 ms. Save includes the atomic write's sync to disk, which a
// loaded machine stretches. Then the Edit commands on the port list: pasting 60 output ports (80 ms),
// Move Down of 30 selected ports (30 ms), one repaint of the port list (16 ms), bringing every action
// up to date (1 ms), and going to the start page and back to the editing page (100 ms each). Then the
// docks: showing a version whose previous version maps 60 ports and 300 parameters onto it (200 ms), the
// warnings over those mappings that ending the edit gathers (50 ms), choosing a classification parameter
// with 1,000 choices (50 ms) and one keystroke in a mapping cell (16 ms).
#include "benchtiming.h"

#include "definitioneditor/qzyvportmoveoperation.h"
#include "definitioneditor/qzyvselectionframe.h"
#include "definitioneditor/zqxeditorwindow.h"
#include "definitioneditor/zqxinputportconfigurationwidget.h"
#include "definitioneditor/zqxportmgrwidget.h"
#include "definitioneditor/zqxportmimedata.h"
#include "definitioneditor/zqxtransformerproperties.h"
#include "definitioneditor/zqxupgradepropertieswidget.h"
#include "definitioneditor/zqxparametermappingtable.h"

#include <prompter/qzyvparameterguilinetable.h>
#include <widgets/qzyvsortabletableview.h>
#include <widgets/qzyvtablewidget.h>

#include <xformdef/zqxjreader.h>
#include <xformdef/zqxjwriter.h>

#include <QFile>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace ui::param::def;
using ui::xform::def::InputPort;
using ui::xform::def::OutputPort;
using ui::xform::def::TransformerVersion;

// Builds the definition that main writes to disk before each run and also reads directly for the
// mapping figures. The versions repeat the same names (P0 to P299, IN0 to IN29, OUT0 to OUT29), so
// a mapping from version 19 finds its target in version 20 by name. The checks in main rest on
// these counts: 90 outputs after the paste, 300 mapping rows, no warnings. Change a count here and
// those checks must follow.
ui::xform::def::Transformer makeBenchDefinition()
{
    ui::xform::def::Transformer transformer;
    transformer.info.name = QStringLiteral("bench.Generated");
    transformer.minimumBuild = 26270;
    // Newest first: version 20 lands at index 0 and version 19 at index 1, which the upgrade
    // mappings at the end of this function rely on.
    for (int number = 20; number >= 1; --number) {
        TransformerVersion version;
        version.number = number;
        version.changeLog = {QStringLiteral("Version %1.").arg(number)};
        version.executionInstructions = {QStringLiteral("FACTORY_DEF {*} TeeFactory"), QStringLiteral("   $(P1)")};
        for (int i = 0; i < 300; ++i) {
            Parameter text(QStringLiteral("P%1").arg(i), TextSettings(), QStringLiteral("Parameter %1:").arg(i));
            text.setDefaultValue(QVariant(QStringLiteral("value %1").arg(i)));
            version.form.append(text);
        }
        for (int i = 0; i < 30; ++i)
            version.inputPorts.emplace_back(QStringLiteral("IN%1").arg(i));
        // Each output port names IN0 as the input whose attributes it keeps, so the input that
        // main renames is one that 30 output ports refer to.
        for (int i = 0; i < 30; ++i) {
            OutputPort port(QStringLiteral("OUT%1").arg(i));
            OutputPort::PreservesAttributes preserved;
            preserved.inputPorts_ = QStringList{QStringLiteral("IN0")};
            port.preserveAttributes = std::vector<OutputPort::PreservesAttributes>{preserved};
            // Only OUT0 carries the long attribute list. main selects it for the 200-row figure,
            // while the other ports stay light.
            if (i == 0) {
                for (int a = 0; a < 200; ++a) {
                    OutputPort::Attribute attribute;
                    attribute.name = makeConstant<QString>(QStringLiteral("attr_%1").arg(a));
                    attribute.type = OutputPort::AttrType::Varchar;
                    attribute.width = 20;
                    port.attributesAdded.push_back(attribute);
                }
            }
            version.outputPorts.push_back(port);
        }
        transformer.versions.append(version);
    }
    // Version 19 maps its 60 ports and 300 parameters onto version 20, each parameter with a value mapping.
    ui::xform::def::UpgradeProperties upgrade;
    // Targets are shifted by one and wrap round. OUT0 goes to OUT1 and OUT29 to (29 + 1) % 30 =
    // OUT0. For inputs the wrapped 0 is raised to 1, so IN29 goes to IN1, which IN0 also maps to.
    for (int i = 0; i < 30; ++i) {
        // Not onto IN0, which the port edit above renames.
        upgrade.portMappings.append(
            {QStringLiteral("IN%1").arg(i), QStringLiteral("IN%1").arg(std::max(1, (i + 1) % 30)), {}});
        upgrade.portMappings.append({QStringLiteral("OUT%1").arg(i), QStringLiteral("OUT%1").arg((i + 1) % 30), {}});
    }
    for (int i = 0; i < 300; ++i) {
        ui::xform::def::UpgradeProperties::ParameterMapping mapping;
        mapping.newName = QStringLiteral("P%1").arg(i);
        // The value refers to the next parameter, not to the one of the same number: the entry for
        // P0 refers to P1, and the entry for P299 wraps to P0. No reference leaves the 300 names,
        // which matters because main stops if the mappings draw a warning.
        mapping.newValue = makeParameterReference<QString>(QStringLiteral("P%1").arg((i + 1) % 300));
        ui::xform::def::UpgradeProperties::ValueMappings values;
        values.map.insert(QStringLiteral("old %1").arg(i), QStringLiteral("new %1").arg(i));
        mapping.valueMappings = values;
        upgrade.parameterMappings.append(mapping);
    }
    // Index 1 is version 19. The mappings sit on the older version and are shown when version 20
    // is chosen.
    transformer.versions[1].upgradeProperties = upgrade;
    return transformer;
}

// Prints one line per figure. A target of 0 marks a figure that is only a part of another and gets
// no verdict. A median equal to its target still passes, since only a greater one prints OVER. The
// verdict is text only and does not change the exit code.
void report(const char* what, std::vector<double> figures, double target)
{
    const double median = benchtiming::median(figures);
    // On an empty vector both iterators equal end() and must not be dereferenced, hence the
    // empty() tests on the next two lines.
    const auto [least, most] = std::minmax_element(figures.begin(), figures.end());
    const double low = figures.empty() ? 0 : *least;
    const double high = figures.empty() ? 0 : *most;
    if (target <= 0) { // a part of a figure above, for reading it
        std::printf("%-44s median %9.3f ms  (min %.3f, max %.3f)\n", what, median, low, high);
        return;
    }
    std::printf("%-44s median %9.3f ms  (min %.3f, max %.3f; target %.0f ms)%s\n", what, median, low, high, target,
                median > target ? "  OVER" : "");
}

} // namespace

// Takes every figure once per run, in a fixed order, because later steps build on the state that
// earlier ones leave: the paste needs the 30 generated outputs, the move needs the pasted ports,
// and the dock figures need the editing page back. After most steps a check ends the program with
// 1 if the step did not do its work, so a fast figure cannot come from an operation that did
// nothing.
int main(int argc, char** argv)
{
    QTemporaryDir home;
    // Called before QApplication is constructed. The temporary home is declared first, so it is
    // removed last, after the application object has gone.
    benchtiming::useHeadlessTestMode(home.path());
    QApplication app(argc, argv);
    // Only the presence of the variable counts: ZYV_BENCH_QUICK=0 also gives three runs.
    const int runs = qEnvironmentVariableIsSet("ZYV_BENCH_QUICK") ? 3 : 9;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.Generated.zqxj"));
    const ui::xform::def::Transformer definition = makeBenchDefinition();
    // Kept in a named variable because the argument array below points into its buffer, which must
    // live through all the runs.
    QByteArray pathBytes = path.toUtf8();
    char program[] = "zyvmodrake";
    char* arguments[] = {program, pathBytes.data()};

    // The vectors with a trailing underscore hold the parts that are reported without a target.
    std::vector<double> gather_, file_, built_, read_, write_, open, save, select, undo, redo;
    std::vector<double> paste, moveDown, repaint, actions, toStart, toEditing;
    std::vector<double> showMappings, mappingWarnings, chooseClassification, keystroke;
    for (int run = 0; run < runs; ++run) {
        // Each run opens the generated file as written (the previous run saved its edit into it).
        QString error;
        if (!ui::xform::def::writeZqxjFile(path, definition, 26270, &error)) {
            std::fprintf(stderr, "cannot write the definition: %s\n", qPrintable(error));
            return 1;
        }
        {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            const QByteArray bytes = file.readAll();
            QList<QString> problems;
            // The file is already in memory here, so this times the parsing alone. It is a
            // separate parse, not a slice cut out of the opening time below.
            const auto readStart = benchtiming::Clock::now();
            ui::xform::def::toTransformer(bytes, problems);
            read_.push_back(benchtiming::msSince(readStart));
            const auto writeStart = benchtiming::Clock::now();
            // The result is dropped: only the time to produce the JSON counts, and no path is
            // involved.
            ui::xform::def::toStream(definition, 26270);
            write_.push_back(benchtiming::msSince(writeStart));
        }
        // One clock covers construction, show, load and the events they queue. The construction
        // time is read off on the way, so it is contained in the opening time.
        auto start = benchtiming::Clock::now();
        ZqxEditorWindow window;
        window.show();
        const double built = benchtiming::msSince(start);
        window.loadFileFromCmdLine(2, arguments);
        QCoreApplication::processEvents();
        open.push_back(benchtiming::msSince(start));
        built_.push_back(built);
        // Still being on the start page after the load is the sign that the file was not opened.
        if (window.isStartPageActive()) {
            std::fprintf(stderr, "the definition did not open\n");
            return 1;
        }

        ZqxPortMgrWidget* ports = window.portManager();
        start = benchtiming::Clock::now();
        // The last argument of the identifier tells the sides apart: false for an output port,
        // true for an input port.
        ports->getFrame(PortIdentifier(QStringLiteral("OUT0"), QStringLiteral("OUT0"), QString(), false))->select(true);
        QCoreApplication::processEvents();
        select.push_back(benchtiming::msSince(start));

        // Selecting the port and typing its new name stay outside the timers. endOperation closes
        // the edit, so that undo and redo below have this rename to work on.
        ports->getFrame(PortIdentifier(QStringLiteral("IN0"), QStringLiteral("IN0"), QString(), true))->select(true);
        ports->inputPortEditor()->nameEdit()->setText(QStringLiteral("SOURCE"));
        bool warned = false;
        ports->endOperation(warned);
        start = benchtiming::Clock::now();
        window.operationStack()->undo();
        undo.push_back(benchtiming::msSince(start));
        start = benchtiming::Clock::now();
        // Redo puts the new name back, so the definition gathered and saved next contains SOURCE
        // instead of IN0.
        window.operationStack()->redo();
        redo.push_back(benchtiming::msSince(start));

        start = benchtiming::Clock::now();
        // The two parts of a save are first run by hand, gathering and then writing, each with its
        // own timer. save() below is then timed as a whole on the same path.
        const ui::xform::def::Transformer gathered = window.currentTransformer();
        gather_.push_back(benchtiming::msSince(start));
        start = benchtiming::Clock::now();
        window.saveTransformer(gathered, path);
        file_.push_back(benchtiming::msSince(start));

        start = benchtiming::Clock::now();
        const bool saved = window.save();
        save.push_back(benchtiming::msSince(start));
        if (!saved) {
            std::fprintf(stderr, "save failed\n");
            return 1;
        }

        // Paste 60 output ports after OUT29 (every name taken: each made unique).
        std::vector<OutputPort> clip = ports->outputPorts();
        // A separate copy is needed, because inserting a vector's own range into itself is not
        // allowed: growing it can invalidate the source iterators. The 30 ports become 60, each
        // name twice.
        const std::vector<OutputPort> again = clip;
        clip.insert(clip.end(), again.begin(), again.end());
        auto* data = new QMimeData;
        zqxeditor::toMimeData(clip, *data);
        // The clipboard takes ownership of the data, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(data);
        ports->getFrame(PortIdentifier(QStringLiteral("OUT29"), QStringLiteral("OUT29"), QString(), false))->select(true);
        start = benchtiming::Clock::now();
        ports->pastePorts();
        paste.push_back(benchtiming::msSince(start));
        // 30 generated outputs plus 60 pasted ones make 90.
        if (ports->portCount(false) != 90) {
            std::fprintf(stderr, "the paste did not add 60 ports\n");
            return 1;
        }

        // Every other one of the first 60 outputs, moved down a place.
        ports->deselectAll();
        // Read again after the paste, because the pasted ports received new names and the
        // identifiers below must match the current ones.
        const std::vector<OutputPort> outputs = ports->outputPorts();
        QList<PortIdentifier> chosen;
        // Takes 0, 2, 4 up to 58, which is 30 ports. Each has an unselected port right below it,
        // so each can really move.
        for (size_t i = 0; i < 60; i += 2)
            chosen.append(PortIdentifier(outputs[i]));
        start = benchtiming::Clock::now();
        window.operationStack()->doOperation(
            std::make_unique<QZYVPortMoveOperation>(*ports, chosen, QZYVApplicationOperation::MoveDown));
        moveDown.push_back(benchtiming::msSince(start));

        start = benchtiming::Clock::now();
        // repaint() paints before it returns, whereas update() would only queue the painting and
        // leave it out of the figure.
        ports->viewport()->repaint();
        repaint.push_back(benchtiming::msSince(start));

        // A single call is too short to time well, so 100 are timed together and the sum is
        // divided back to milliseconds per call.
        constexpr int kUpdates = 100;
        start = benchtiming::Clock::now();
        for (int i = 0; i < kUpdates; ++i)
            window.updateActionStates();
        actions.push_back(benchtiming::msSince(start) / kUpdates);

        window.operationStack()->clear();
        start = benchtiming::Clock::now();
        window.showStartPage();
        // Events are processed inside the timer so that layout and painting queued by the page
        // change are counted too.
        QCoreApplication::processEvents();
        toStart.push_back(benchtiming::msSince(start));
        start = benchtiming::Clock::now();
        window.showMainPage();
        QCoreApplication::processEvents();
        toEditing.push_back(benchtiming::msSince(start));

        // The Upgrade Properties dock shows version 20 with version 19's mappings.
        ZqxUpgradePropertiesWidget* upgrade = window.upgradePropertiesWidget();
        // Raised before the clock starts, so the figure covers filling the dock and not bringing
        // it forward.
        window.raiseUpgradePropertiesDockWidget();
        // These are the generated versions, not the ones edited in the window, so the rename,
        // paste and move above do not affect the mappings shown.
        const QList<TransformerVersion> versions = definition.versions;
        start = benchtiming::Clock::now();
        upgrade->initializeUpgradeProperties(20, versions);
        QCoreApplication::processEvents();
        showMappings.push_back(benchtiming::msSince(start));
        if (upgrade->parameterMappingTable()->sourceModel()->rowCount() != 300) {
            std::fprintf(stderr, "the parameter mappings are not shown\n");
            return 1;
        }
        start = benchtiming::Clock::now();
        const QString warnings = upgrade->getWarningMessage();
        mappingWarnings.push_back(benchtiming::msSince(start));
        // The mappings are built to be valid, so any warning means that the definition and the
        // checks no longer agree. Only the first 200 characters are printed.
        if (!warnings.isEmpty()) {
            std::fprintf(stderr, "the mappings draw warnings: %s\n", qPrintable(warnings.left(200)));
            return 1;
        }

        // One keystroke into the value-mapping cell of the last parameter mapping.
        QZYVSortableTableView* view = upgrade->parameterMappingTable()->tableWidget()->view();
        // Rows count from 0, so 299 is the last of the 300. The index comes from the view's own
        // model, not from the source model used for the row count, because the view only accepts
        // indexes of its own model.
        const QModelIndex cell = view->model()->index(299, 2);
        view->scrollTo(cell);
        view->setCurrentIndex(cell); // a cell edits when it becomes current
        // Opens the editor only if making the cell current has not already done so.
        if (!view->indexWidget(cell))
            view->edit(cell);
        QCoreApplication::processEvents();
        // The cast gives null both when there is no widget and when it is not a line edit, so one
        // test covers both.
        auto* cellEditor = qobject_cast<QLineEdit*>(view->indexWidget(cell));
        if (!cellEditor) {
            std::fprintf(stderr, "the mapping cell did not open its editor\n");
            return 1;
        }
        // The events can live on the stack because sendEvent delivers them at once and does not
        // take ownership, unlike postEvent.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        start = benchtiming::Clock::now();
        QCoreApplication::sendEvent(cellEditor, &press);
        QCoreApplication::sendEvent(cellEditor, &release);
        // Forces the painting into the timed span, so the figure runs until the typed letter is
        // drawn.
        cellEditor->repaint();
        keystroke.push_back(benchtiming::msSince(start));

        // A classification that follows a parameter of 1,000 choices.
        ZqxTransformerProperties* properties = ports->propertiesView();
        ui::param::def::Form form;
        Parameter many(QStringLiteral("MANY"), TextSettings(), QStringLiteral("Many:"));
        ChoiceSettings choices;
        QList<ChoiceElement> elements;
        for (int i = 0; i < 1000; ++i)
            elements.append(makeChoiceElement(QStringLiteral("c%1").arg(i)));
        choices.choices = elements;
        many.setChoiceSettings(choices);
        form.append(many);
        // The form with MANY and its choices c0 to c999 is handed over, and the conditional type
        // set, before the clock starts. What is timed is only choosing MANY and filling the table
        // from it.
        properties->setVersionParameters(form);
        properties->setParameterValue(QStringLiteral("transformerDataProcessingType"),
                                      QStringLiteral("transformerDataProcessingTypeConditional"));
        start = benchtiming::Clock::now();
        properties->setParameterValue(QStringLiteral("transformerDataProcessingTypeConditionalParameter"),
                                      QStringLiteral("MANY"));
        properties->updateClassificationColumnChoices(QStringLiteral("MANY"));
        properties->syncClassificationTableWithAvailableChoices(QStringLiteral("MANY"));
        QCoreApplication::processEvents();
        chooseClassification.push_back(benchtiming::msSince(start));
        if (properties->classificationTable()->tableModel()->rowCount() != 1000) {
            std::fprintf(stderr, "the classification table has no row per choice\n");
            return 1;
        }
    }
    report("command line to editing page", open, 400);
    report("  of which the window's construction", built_, 0);
    report("  of which reading the JSON (library)", read_, 0);
    report("  save: of which writing the JSON (library)", write_, 0);
    report("  save: building the definition from editors", gather_, 0);
    report("  save: writing the file (JSON and sync)", file_, 0);
    report("save", save, 150);
    report("select output port with 200 attribute rows", select, 50);
    report("undo of a port edit", undo, 20);
    report("redo of a port edit", redo, 20);
    report("paste of 60 ports", paste, 80);
    report("Move Down of 30 selected ports", moveDown, 30);
    report("one repaint of the port list", repaint, 16);
    report("updateActionStates", actions, 1);
    report("editing page to start page", toStart, 100);
    report("start page to editing page", toEditing, 100);
    report("showing 300 parameter and 60 port mappings", showMappings, 200);
    report("warnings over those mappings", mappingWarnings, 50);
    report("choosing a classification of 1,000 choices", chooseClassification, 50);
    report("a keystroke in a mapping cell", keystroke, 16);
    // Reached whenever all steps worked, even if some medians are over their targets.
    return 0;
}
