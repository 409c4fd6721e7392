/*
 * Edits the port mappings of an upgrade step in two tables, one for input ports and one for output
 * ports, and turns their rows back into mappings. setPortMapping sorts each mapping into a table
 * by its direction or, without one, by looking its names up in the lists given to setPortChoices,
 * so the choices must be set before the mappings. getPortMapping joins the rows of both tables and
 * compares them with the state kept at loading. Reading, checking, warning and fixing all go
 * through forFilledRows, which passes over rows with an empty cell.
 */
#include "zqxportmappingtable.h"

#include <params/singlestringvalidator.h>
#include <widgets/qzyvchoicedelegate.h>
#include <widgets/qzyvdisclosuregroupbox.h>
#include <widgets/qzyvtablewidget.h>

#include <QStandardItemModel>
#include <QVBoxLayout>

using ZqxMappingTableCommon::TableType;
using PortMapping = ui::xform::def::UpgradeProperties::PortMapping;

namespace {

const QString& getInDirectionText()
{
    // Translated on the first call and then kept, so warnings() can hold a reference to it; a
    // language switched later does not reach it.
    static const QString text = ZqxPortMappingTable::tr("Input");
    return text;
}

const QString& getOutDirectionText()
{
    static const QString text = ZqxPortMappingTable::tr("Output");
    return text;
}

} // namespace

// One direction's two-column table.
class ZqxPortMappingTable::PortMappingTable
{
public:
    PortMappingTable(TableType type, PortMapping::Direction direction, const QString& name, QWidget* parent)
        : type_(type), direction_(direction)
    {
        table_ = ZqxMappingTableCommon::assembleTable(name, QStringLiteral("PortMappingTable"), 2, parent);
        first_ = ZqxMappingTableCommon::addChoiceDelegate(table_, 0);
        second_ = ZqxMappingTableCommon::addChoiceDelegate(table_, 1);
        auto* firstCheck = new ui::param::model::SingleStringValidator;
        firstCheck->setOptions(0);
        firstCheck->setFunction(std::make_unique<ZqxMappingTableCommon::ChoiceValidateFunc>(*first_));
        first_->setEditable(false, firstCheck);
        auto* secondCheck = new ui::param::model::SingleStringValidator;
        secondCheck->setOptions(0);
        // The second column of a ReplacedBy table takes free text, so it gets no choice check and
        // stays editable. setChoices, warnings and fix draw the same line by type_ and have to
        // agree with this.
        if (type == TableType::Regular)
            secondCheck->setFunction(std::make_unique<ZqxMappingTableCommon::ChoiceValidateFunc>(*second_));
        second_->setEditable(type == TableType::ReplacedBy, secondCheck);
    }

    QZYVTableWidget* widget() const { return table_.widget; }
    QStandardItemModel& model() const { return *table_.source; }

    void setChoices(const QList<QString>& first, const QList<QString>& second)
    {
        // The lists are kept with their empty entry, because warnings() and fix() test names
        // against them, not against the delegates.
        firstChoices_ = ZqxMappingTableCommon::withEmptyChoice(first);
        secondChoices_ = ZqxMappingTableCommon::withEmptyChoice(second);
        first_->setChoices(firstChoices_);
        if (type_ == TableType::Regular)
            second_->setChoices(secondChoices_);
    }

    void setHeaders(const QString& first, const QString& second) { model().setHorizontalHeaderLabels({first, second}); }

    // Removing the rows, rather than clearing the model, keeps the column headers.
    void clear() { model().removeRows(0, model().rowCount()); }

    void append(const QString& first, const QString& second)
    {
        const int row = model().rowCount();
        model().insertRow(row);
        first_->setModelData(first, &model(), model().index(row, 0));
        second_->setModelData(second, &model(), model().index(row, 1));
    }

    // Rows with both cells filled, as (row, first, second).
    template<typename Visit>
    void forFilledRows(Visit visit) const
    {
        for (int row = 0; row < model().rowCount(); ++row) {
            if (!ZqxMappingTableCommon::hasItem(model(), row, 0) || !ZqxMappingTableCommon::hasItem(model(), row, 1))
                continue;
            // Both names are copied before the visitor runs, so fix() can blank the first cell and
            // still test the second name. A visitor may change cells but must not insert or remove
            // rows, as the loop counts by row index.
            const QString first = ZqxMappingTableCommon::cellText(model(), row, 0);
            const QString second = ZqxMappingTableCommon::cellText(model(), row, 1);
            if (!first.isEmpty() && !second.isEmpty())
                visit(row, first, second);
        }
    }

    // Takes the lists of both directions, because one table alone cannot tell whether a name also
    // exists on the other side.
    QList<PortMapping> mappings(const QList<QString>& firstIn, const QList<QString>& firstOut,
                                const QList<QString>& secondIn, const QList<QString>& secondOut) const
    {
        QList<PortMapping> result;
        forFilledRows([&](int, const QString& first, const QString& second) {
            PortMapping mapping;
            if (type_ == TableType::Regular) {
                mapping.newName = first;
                mapping.portName = second;
            } else {
                mapping.portName = first;
                mapping.newName = second;
            }
            // The direction is written only where a name does not settle it. If "A" is both an
            // input and an output, its row in the output table reads back with Out; if "A" is only
            // an input, the direction stays unset. Typed replacement names are not looked up here.
            const bool ambiguous = (firstIn.contains(first) && firstOut.contains(first))
                                   || (type_ == TableType::Regular && secondIn.contains(second)
                                       && secondOut.contains(second));
            if (ambiguous)
                mapping.direction = direction_;
            result.append(mapping);
        });
        return result;
    }

    void validate() const
    {
        // Half-filled rows are not rechecked.
        forFilledRows([&](int row, const QString&, const QString&) {
            first_->refreshCellValidity(&model(), model().index(row, 0));
            second_->refreshCellValidity(&model(), model().index(row, 1));
        });
    }

    QList<QString> warnings() const
    {
        const QString title = type_ == TableType::Regular ? ZqxPortMappingTable::tr("Port Mapping")
                                                          : ZqxPortMappingTable::tr("Replaced-By Port Mapping");
        const QString& direction =
            direction_ == PortMapping::Direction::In ? getInDirectionText() : getOutDirectionText();
        QList<QString> messages;
        forFilledRows([&](int row, const QString& first, const QString& second) {
            // Rows are counted from 1 in the text, so model row 0 is reported as row 1. The single
            // arg() call fills its places in one pass, so a port name that contains "%5" is shown
            // unchanged.
            if (!firstChoices_.contains(first))
                messages.append(ZqxPortMappingTable::tr("%1 %2 row %3: Current port '%4' is not a valid %5 port")
                                    .arg(title, direction, QString::number(row + 1), first, direction));
            if (type_ == TableType::Regular && !secondChoices_.contains(second))
                messages.append(ZqxPortMappingTable::tr("%1 %2 row %3: Previous port '%4' is not a valid %5 port")
                                    .arg(title, direction, QString::number(row + 1), second, direction));
        });
        return messages;
    }

    // Blanks the names that are not among the choices but leaves the row in place. With one cell
    // empty the row is no longer a filled one, so it drops out of mappings() and warnings() until
    // a name is chosen again.
    void fix()
    {
        forFilledRows([&](int row, const QString& first, const QString& second) {
            if (!firstChoices_.contains(first))
                first_->setModelData(QString(), &model(), model().index(row, 0));
            if (type_ == TableType::Regular && !secondChoices_.contains(second))
                second_->setModelData(QString(), &model(), model().index(row, 1));
        });
    }

private:
    ZqxMappingTableCommon::Table table_;
    QZYVChoiceDelegate* first_ = nullptr;
    QZYVChoiceDelegate* second_ = nullptr;
    // Until setChoices runs, the empty name is the sole choice, so warnings() would report the
    // first cell of each filled row and fix() would blank it.
    QStringList firstChoices_{QString()};
    QStringList secondChoices_{QString()};
    TableType type_;
    PortMapping::Direction direction_;
};

ZqxPortMappingTable::ZqxPortMappingTable(TableType type, const QString& name, QWidget* parent)
    : QWidget(parent), type_(type)
{
    setObjectName(name + QStringLiteral("Groups"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto group = [this, layout](const QString& title) {
        auto* box = new QZYVDisclosureGroupBox(title, this);
        box->setCheckable(false);
        box->setCollapsible(false);
        // The layout installs itself on the box; setPortChoices later reaches it through layout()
        // to place the table.
        new QVBoxLayout(box);
        layout->addWidget(box);
        return box;
    };
    inputGroup_ = group(getInDirectionText());
    outputGroup_ = group(getOutDirectionText());
    inputs_ = std::make_unique<PortMappingTable>(type, PortMapping::Direction::In, QStringLiteral("Input") + name, this);
    outputs_ =
        std::make_unique<PortMappingTable>(type, PortMapping::Direction::Out, QStringLiteral("Output") + name, this);
    // The tables start as hidden children of this widget and appear once setPortChoices has put
    // them into their groups.
    inputs_->widget()->hide();
    outputs_->widget()->hide();
}

// Defined here, where PortMappingTable is a complete type, as the deletion by the owning pointers
// needs it.
ZqxPortMappingTable::~ZqxPortMappingTable() = default;

QZYVTableWidget* ZqxPortMappingTable::tableWidget(bool output) const
{
    return output ? outputs_->widget() : inputs_->widget();
}

void ZqxPortMappingTable::setPortChoices(const QList<QString>& firstInputs, const QList<QString>& firstOutputs,
                                         const QList<QString>& secondInputs, const QList<QString>& secondOutputs)
{
    // Kept as given, without the empty choice, to decide directions in setPortMapping and
    // getPortMapping.
    firstInputs_ = firstInputs;
    firstOutputs_ = firstOutputs;
    secondInputs_ = secondInputs;
    secondOutputs_ = secondOutputs;
    inputs_->setChoices(firstInputs, secondInputs);
    outputs_->setChoices(firstOutputs, secondOutputs);
    // Runs on the first call alone: adding a table to the group's layout makes the group its
    // parent, so later calls just replace the choices. Both tables move together, so testing the
    // input one is enough.
    if (inputs_->widget()->parentWidget() != inputGroup_) {
        inputGroup_->layout()->addWidget(inputs_->widget());
        outputGroup_->layout()->addWidget(outputs_->widget());
        inputs_->widget()->show();
        outputs_->widget()->show();
    }
}

void ZqxPortMappingTable::setColumnHeaders(const QString& first, const QString& second)
{
    inputs_->setHeaders(first, second);
    outputs_->setHeaders(first, second);
}

void ZqxPortMappingTable::setPortMapping(const QList<PortMapping>& mappings)
{
    clearPortMapping();
    const bool firstIsNew = type_ == TableType::Regular;
    for (const PortMapping& mapping : mappings) {
        // The first column holds the shown version's port: the new name in a Regular table (the mapping
        // belongs to the previous version), the port name in a ReplacedBy one.
        const QString& first = firstIsNew ? mapping.newName : mapping.portName;
        const QString& second = firstIsNew ? mapping.portName : mapping.newName;
        bool toInputs = false;
        bool toOutputs = false;
        // A stored direction wins, even if the port lists disagree with it.
        if (mapping.direction) {
            (*mapping.direction == PortMapping::Direction::Out ? toOutputs : toInputs) = true;
        } else {
            // Without a direction the first name decides if it exists on exactly one side. A name
            // on neither side goes to the inputs, so the mapping stays visible and can be reported
            // there.
            const bool firstIn = firstInputs_.contains(first);
            const bool firstOut = firstOutputs_.contains(first);
            if (firstIn != firstOut) {
                (firstIn ? toInputs : toOutputs) = true;
            } else if (!firstIn) {
                toInputs = true;
            } else {
                // The first name is on both sides, so the second one decides: if it is only an
                // output, the row goes to the outputs. If it is on both sides or on neither, the
                // mapping applies to both and gets a row in each table.
                const bool secondIn = secondInputs_.contains(second);
                const bool secondOut = secondOutputs_.contains(second);
                if (secondIn != secondOut)
                    (secondIn ? toInputs : toOutputs) = true;
                else
                    toInputs = toOutputs = true;
            }
        }
        if (toInputs)
            inputs_->append(first, second);
        if (toOutputs)
            outputs_->append(first, second);
    }
    // Must follow the filling of the rows. clearPortMapping has emptied loadedRead_, so rows that
    // yield any mapping are returned here as read and become the reference for later calls.
    loaded_ = mappings;
    loadedRead_ = getPortMapping();
}

// The comparison covers both tables as a whole, so one edited row makes every mapping come from
// the rows, inputs first. A loaded mapping without direction that was put into both tables then
// comes back as two, one In and one Out.
QList<PortMapping> ZqxPortMappingTable::getPortMapping() const
{
    const QList<PortMapping> read = inputs_->mappings(firstInputs_, firstOutputs_, secondInputs_, secondOutputs_)
                                    + outputs_->mappings(firstInputs_, firstOutputs_, secondInputs_, secondOutputs_);
    // Rows that still read as they did when loaded give back the mappings as loaded (a direction the
    // names do not need, the order of the file).
    return read == loadedRead_ ? loaded_ : read;
}

void ZqxPortMappingTable::clearPortMapping()
{
    inputs_->clear();
    outputs_->clear();
    // The loaded state goes with the rows; otherwise an emptied table could not be told from one
    // that still matches an earlier load.
    loaded_.clear();
    loadedRead_.clear();
}

void ZqxPortMappingTable::validateTable()
{
    inputs_->validate();
    outputs_->validate();
}

QList<QString> ZqxPortMappingTable::getWarningMessages() const
{
    return inputs_->warnings() + outputs_->warnings();
}

// Changes cells in the models at once, so getPortMapping no longer returns the loaded list after a
// name was blanked.
void ZqxPortMappingTable::fixInvalidMappings()
{
    inputs_->fix();
    outputs_->fix();
}
