// Shows what a user parameter's definition says, read-only, as the comparison of two documents'
// user parameters presents it: name, prompt, type, default value, whether a value is required and
// whether attribute values may be assigned, and under "Configuration" the kind's configuration (one
// row per setting or choice of the definition line) and whether the parameter is shown on
// conditions. Each part can be highlighted where two definitions differ.
#pragma once

#include "params/defparameter.h"

#include <QColor>
#include <QList>
#include <QWidget>

class QAbstractItemModel;
class QGroupBox;
class QLabel;
class QStandardItemModel;
class QTableView;
class QZYVParameter;
class QZYVQueryView;

namespace ui::param::def {
class IUIContext;
}

class QZYVParameterDefinitionEditor : public QWidget
{
    Q_OBJECT
public:
    explicit QZYVParameterDefinitionEditor(const ui::param::def::IUIContext* context, QWidget* parent = nullptr);
    ~QZYVParameterDefinitionEditor() override;

    // Shows the definition. `hasOwners`: the parameter is used by objects of the document; `modified`:
    // some instance changes it; `takenNames`: names other parameters hold (shown for reference only).
    void setDefinition(const ui::param::def::Parameter& definition, bool hasOwners, bool modified,
                       const QSet<QString>& takenNames);
    const ui::param::def::Parameter& definition() const { return definition_; }

    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }
    void setConfigurationOpen(bool open);
    bool isConfigurationOpen() const;
    // The "Configuration" group, which a dialog resizes to follow.
    QGroupBox* getDisclosureGroup() const { return configuration_; }
    QZYVQueryView* view() const { return view_; }
    // The configuration rows, one per setting or choice; null before setDefinition.
    QAbstractItemModel* tableModel() const;

    // Highlights, each with the colour given.
    void styleDefaultValue(const QColor& colour);
    void styleLabel(const QColor& colour);
    void styleRequired(const QColor& colour);
    void styleEnableAttrAssignment(const QColor& colour);
    void styleConfigurationGroup(const QColor& colour);
    // Configuration rows: `selector` 0 the settings rows, 1 the choice rows.
    void styleConfiguration(const QList<int>& indices, const QColor& colour, int selector);
    static void styleConditionalVisibilityDifference(QZYVParameterDefinitionEditor& before,
                                                     QZYVParameterDefinitionEditor& after, const QColor& colour);

    // What is highlighted, by field name ("PARAMETER_DEFAULT", …, "Configuration", "Visibility") and
    // "row <n>" for configuration rows; for tests and records.
    QStringList highlighted() const;

private:
    void styleField(const char* name, const QColor& colour);
    void styleRow(int row, const QColor& colour);

    const ui::param::def::IUIContext* context_ = nullptr;
    ui::param::def::Parameter definition_;
    QZYVQueryView* view_ = nullptr;
    QGroupBox* configuration_ = nullptr;
    QLabel* kind_ = nullptr;
    QLabel* visibility_ = nullptr;
    QTableView* table_ = nullptr;
    QStandardItemModel* rows_ = nullptr;
    QStringList highlighted_;
    bool readOnly_ = false;
};
