// The transformer-properties form: package and name (new-transformer mode only), categories, related
// keywords, classification and blocking behaviour of the shown version, decoration icon, developer
// comments (edit mode) and the compatibility switch (new-transformer mode). In edit mode it is the
// header pane of the port list and keeps one pending undoable edit of its six values.
//
// A value the user has not touched is given back exactly as it was loaded, also where the form can
// only show part of it (a conditional classification, an explicit "does not block").
#pragma once

#include "izqxoperationwidget.h"
#include "zqxtransformerpropertiesoperation.h"

#include <prompter/qzyvqueryview.h>
#include <xformdef/transformerinfo.h>
#include <xformdef/transformerversion.h>

#include <QHash>

#include <memory>

class QPushButton;
class QZYVParameterGuiLineTable;

namespace ui::param::def {
class Form;
}
namespace ui::param::model {
class Form;
}

class ZqxTransformerProperties : public QZYVQueryView, public IZqxOperationWidget
{
    Q_OBJECT

public:
    using Values = ZqxTransformerPropertiesOperation::Values;

    ZqxTransformerProperties(bool newTransformerMode, QWidget* parent = nullptr);
    ~ZqxTransformerProperties() override;

    static ui::param::model::Form* createForm(bool newTransformerMode);

    // Loads a definition and one of its versions and starts a fresh pending operation.
    void setProperties(const ui::xform::def::TransformerInfo& info, const ui::xform::def::TransformerVersion& version);
    // Writes the six values (undo and redo); the pending operation takes them as its previous values.
    void setProperties(const Values& values);
    void updateProperties(ui::xform::def::TransformerInfo& info, ui::xform::def::TransformerVersion& version) const;

    QList<QString> getKeywords() const;
    QList<QString> getCategories() const;
    ZqxTransformerPropertiesOperation::DataProcessing getDataProcessingType() const { return currentValues().dataProcessingType; }
    std::optional<ui::xform::def::TransformerVersion::HoldOption> getFeatureHolding() const;
    QList<QString> getComments() const;
    std::optional<QString> getDecorationName() const;
    bool getBackwardsCompatibility() const;
    Values currentValues() const;

    // The version's parameters (their static choices feed the conditional classification).
    void setVersionParameters(const ui::param::def::Form& form);
    // The static choices of a parameter of the version (the separator left out), null for an unknown one.
    const QStringList* findClassificationOperationChoices(const QString& name) const;
    void updateClassificationColumnChoices(const QString& name);
    // Keeps one row per choice of the parameter, in choice order, rows for other values dropped.
    void syncClassificationTableWithAvailableChoices(const QString& name);
    void disableClassificationTableColumns();
    // The conditional classification's table (edit mode), null in new-transformer mode.
    QZYVParameterGuiLineTable* classificationTable() const { return classificationTable_; }

    std::unique_ptr<ZqxTransformerPropertiesOperation> takePendingOperation();
    ZqxTransformerPropertiesOperation* pendingOperation() const { return pending_.get(); }

    int endOperation(bool& warned) override;
    QString getWarningMessage() const override { return QString(); }

    QString parameterValue(const QString& name) const;
    bool hasParameter(const QString& name) const;
    void setParameterValue(const QString& name, const QString& value);

    // The rename button of edit mode (in the Advanced group); null in new-transformer mode.
    QPushButton* renameButton() const { return renameButton_; }

signals:
    void transformerRenamed(const QString& name, const QList<QString>& names, bool overwrite);

private slots:
    void onClassificationTableChanged();
    void onRenameTransformerClicked();

private:
    bool unchanged(const QString& name) const;
    // The classification the chooser and the table say (one clause per row with a known option).
    ui::xform::def::TransformerVersion::DataProcessing conditionalClassification() const;
    void writeConditionalClassification(const ui::xform::def::TransformerVersion::DynamicDataProcessingType& dynamic);

    std::unique_ptr<ZqxTransformerPropertiesOperation> pending_;
    // The values last written into the form and the texts they were shown as.
    Values shown_;
    QHash<QString, QString> shownTexts_;
    QHash<QString, QStringList> choicesByParameter_;
    QPushButton* renameButton_ = nullptr;
    QZYVParameterGuiLineTable* classificationTable_ = nullptr;
};
