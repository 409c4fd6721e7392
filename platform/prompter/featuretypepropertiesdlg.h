// The feature-type properties dialog: the properties editor of one feature type of a reader or
// writer, with OK only while the edit is valid; its edits may also be applied to other feature types
// of the same side. Once accepted, getChanges() lists one record per changed feature type for the workspace to apply as one undoable step. In test mode the script
// may give "values": "NAME" (the feature type's name), "QUALIFIER" and the feature-type parameters by
// name; the record lists the same.
#pragma once

#include "widgets/qzyvdialog.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class FeatureTypeProperties;
class FeatureTypePropsInfo;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class ZYVFormat;
class ZYVSchema;

namespace ui::param::def {
class IUIContext;
}
namespace zyv::v1_1 {
class ISession;
}

class FeatureTypePropertiesDlg : public QZYVDialog
{
    Q_OBJECT
public:
    // otherSchemas: the other feature types of the same side (names a rename may not take);
    // keywordFormats: the datasets of that side; readerFormats: the readers (schema sources of a
    // writer). The dialog takes the context over; the rest must outlive it.
    FeatureTypePropertiesDlg(zyv::v1_1::ISession* session, ZYVSchema* schema, const QList<ZYVSchema*>& otherSchemas,
                             const QList<ZYVFormat*>& keywordFormats, const QList<ZYVFormat*>& readerFormats,
                             bool source, ui::param::def::IUIContext* context, QWidget* parent = nullptr);
    ~FeatureTypePropertiesDlg() override;

    FeatureTypeProperties* properties() const { return properties_; }
    // The definition lines of the feature-type parameters of a writer's format (none for a reader).
    static QStringList featureTypeParameterLines(const ZYVSchema* schema, const QList<ZYVFormat*>& formats, bool source);
    // Opens on the named attribute (its value with the flag).
    void editAttribute(const QString& name, bool flag);
    // Opens on the named feature-type parameter.
    void editParameter(const QString& name);
    // The records of the changed feature types, filled when the dialog is accepted; owned by the dialog.
    const QList<FeatureTypePropsInfo*>& getChanges() const { return changes_; }

    // Test-mode seams of the interaction layer.
    Q_INVOKABLE void applyScriptedValues(const QVariantMap& values);
    Q_INVOKABLE QVariantMap recordedValues() const;

public slots:
    void accept() override;

private:
    void updateValidity();
    // "Apply to Other Feature Types...": the other feature types that take the edits with OK.
    void chooseOtherFeatureTypes();

    zyv::v1_1::ISession* session_ = nullptr;
    ZYVSchema* schema_ = nullptr;
    QList<ZYVSchema*> otherSchemas_;
    std::unique_ptr<ui::param::def::IUIContext> context_;
    FeatureTypeProperties* properties_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    QLabel* problem_ = nullptr;
    QPushButton* applyToOthers_ = nullptr;
    QLabel* applyTargets_ = nullptr;
    QList<FeatureTypePropsInfo*> changes_;
};
