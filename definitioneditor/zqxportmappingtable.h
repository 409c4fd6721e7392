// The port mappings of one upgrade step, input and output ports in a group each. In a Regular table the
// first column is the shown version's port and the second the previous version's; in a ReplacedBy table
// the first is the shown version's port and the second a port of the replacing transformer, typed
// freely. Loading sorts each mapping into its group (by its direction, else by where its names are
// found); reading back writes a direction only where a name alone would be ambiguous.
#pragma once

#include "zqxmappingtablecommon.h"

#include <xformdef/upgradeproperties.h>

#include <QWidget>

#include <memory>

class QZYVDisclosureGroupBox;

class ZqxPortMappingTable : public QWidget
{
    Q_OBJECT

public:
    using PortMapping = ui::xform::def::UpgradeProperties::PortMapping;

    ZqxPortMappingTable(ZqxMappingTableCommon::TableType type, const QString& name, QWidget* parent);
    ~ZqxPortMappingTable() override;

    void setPortChoices(const QList<QString>& firstInputs, const QList<QString>& firstOutputs,
                        const QList<QString>& secondInputs, const QList<QString>& secondOutputs);
    void setColumnHeaders(const QString& first, const QString& second);
    void setPortMapping(const QList<PortMapping>& mappings);
    QList<PortMapping> getPortMapping() const;
    void clearPortMapping();
    void validateTable();
    QList<QString> getWarningMessages() const;
    void fixInvalidMappings();

    // The inner table of a direction (false: inputs), for tests and the test-input player.
    QZYVTableWidget* tableWidget(bool output) const;

    class PortMappingTable;

private:
    ZqxMappingTableCommon::TableType type_;
    QZYVDisclosureGroupBox* inputGroup_ = nullptr;
    QZYVDisclosureGroupBox* outputGroup_ = nullptr;
    std::unique_ptr<PortMappingTable> inputs_;
    std::unique_ptr<PortMappingTable> outputs_;
    QList<QString> firstInputs_;
    QList<QString> firstOutputs_;
    QList<QString> secondInputs_;
    QList<QString> secondOutputs_;
    // The mappings last loaded, and how the rows read right after loading them.
    QList<PortMapping> loaded_;
    QList<PortMapping> loadedRead_;
};
