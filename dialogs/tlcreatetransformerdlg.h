// "Create Custom Transformer": the new custom transformer's properties (name, categories, markdown
// choice, description and usage help) and how references to attributes that enter the chosen objects
// from outside are handled: published as the transformer's user parameters, or left to fix by hand.
// Its answers can be kept as presets (context "CreateTransformer"). The proposed name is checked like a
// typed one; a taken one is replaced by a free variant of it.
#pragma once

#include "widgets/qzyvdialog.h"
#include "widgets/qzyvidefaultsreceiver.h"

#include <QHash>
#include <QString>
#include <QVariantMap>

class QPushButton;
class QZYVComboBox;
class QZYVDefaultsButton;
class QZYVDocumentPropertiesWidget;

class TLCreateTransformerDlg : public QZYVDialog, public QZYVIDefaultsReceiver
{
    Q_OBJECT

public:
    static const QString kHelpCreateCustomTransformer; // "tl_custom_zqx_create"
    static const QString kAttrResolutionKey; // "AttrResolution"

    // categories: the values are the category names offered (the keys are not used).
    TLCreateTransformerDlg(const QHash<QString, QString>& categories, const QString& proposedName, QWidget* parent);
    ~TLCreateTransformerDlg() override;

    // A name the transformer can take: the proposal itself when it is free, else the first free one of
    // "<proposal>_2", "<proposal>_3", ... (empty stays empty).
    static QString freeName(const QString& proposal);

    // "Handle With User Parameters" is chosen.
    bool autoPublishAttributeReferences() const;

    QHash<QString, QString> getCurrentValuesForPresets() override;
    void setCurrentValuesFromPresets(const QHash<QString, QString>& values) override;
    QString getContext() override;

    // Test mode: a script sets the name ("TITLE") and the attribute-reference choice ("AttrResolution",
    // its index); the record shows both with the categories chosen ("CATEGORY").
    Q_INVOKABLE void applyScriptedValues(const QVariantMap& values);
    Q_INVOKABLE QVariantMap recordedValues() const;

    // The properties panel; the caller reads its values(false).
    QZYVDocumentPropertiesWidget* properties() const { return properties_; }
    QZYVComboBox* resolveBox() const { return resolve_; }
    QPushButton* okButton() const { return ok_; }
    QZYVDefaultsButton* defaultsButton() const { return defaults_; }

private:
    QZYVDocumentPropertiesWidget* properties_ = nullptr;
    QZYVComboBox* resolve_ = nullptr;
    QPushButton* ok_ = nullptr;
    QZYVDefaultsButton* defaults_ = nullptr;
};
