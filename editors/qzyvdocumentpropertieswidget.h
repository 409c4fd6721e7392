// The panel that edits a document's descriptive properties: its name, the version of a linked custom
// transformer, its categories, whether its texts are markdown, and through the tabs its description,
// usage help and history. Values go in and out as a property table (the document's metadata values). A
// component type chosen at construction decides the name caption, the name check, the Rename button and
// the version row. The panel is also a defaults receiver: its texts and categories can be kept as presets.
#pragma once

#include "widgets/qzyvidefaultsreceiver.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

class QAbstractItemModel;
class QCheckBox;
class QColor;
class QLabel;
class QLineEdit;
class QPushButton;
class QZYVDisclosureGroupBox;
class QZYVDocumentPropertiesTabWidget;
class QZYVParameter;
class QZYVTransformerNameValidator;

class QZYVDocumentPropertiesWidget : public QWidget, public QZYVIDefaultsReceiver
{
    Q_OBJECT

public:
    enum ComponentType : int { Workspace = 0, LinkedTransformer = 1, EmbeddedTransformer = 2, Template = 3 };

    static constexpr const char* kCategoriesParamName = "categories";

    QZYVDocumentPropertiesWidget(const QString& initialFocus, bool editable, ComponentType type,
                                 QWidget* parent = nullptr);
    QZYVDocumentPropertiesWidget(const QString& initialFocus, ComponentType type, const QList<QString>& categories,
                                 bool renameAllowed, QWidget* parent = nullptr);
    ~QZYVDocumentPropertiesWidget() override;

    // A list box offering the categories in the order given; its value joins the chosen ones with ",".
    static QZYVParameter* createCategoriesListbox(const QList<QString>& categories, QWidget* parent);

    void setData(const QHash<QString, QString>& values);
    // The preset form leaves the name, version, validator and history alone.
    void setValues(const QHash<QString, QString>& values, bool presetForm);
    virtual QHash<QString, QString> values(bool presetForm) const;
    QHash<QString, QString> systemDefaults(bool blankTexts) const;

    QHash<QString, QString> getCurrentValuesForPresets() override;
    void setCurrentValuesFromPresets(const QHash<QString, QString>& values) override;
    QString getContext() override;

    void styleProperty(const QString& key, const QColor& colour);
    void setReadOnly(bool readOnly);
    void showVersion(bool show);
    void closeDescription();
    // Null: the panel has no related-keywords table.
    QAbstractItemModel* keywordsModel() const { return nullptr; }
    // The model of the history table (date, user, comment per row), or null.
    QAbstractItemModel* historyModel() const;
    void clear();

    ComponentType componentType() const { return type_; }
    QZYVTransformerNameValidator* nameValidator() const { return validator_; }
    QLineEdit* nameField() const { return name_; }
    QLineEdit* versionField() const { return version_; }
    QPushButton* renameButton() const { return rename_; }
    QZYVParameter* categoryListbox() const { return categoryBox_; }
    QCheckBox* markdownBox() const { return markdown_; }
    QZYVDocumentPropertiesTabWidget* tabs() const { return tabs_; }
    QZYVDisclosureGroupBox* descriptionGroup() const { return descriptionGroup_; }

public Q_SLOTS:
    void promptRename();
    void onDescriptionChanged(const QString& text);
    void markdownModeChanged(bool useMarkdown);

Q_SIGNALS:
    void dataChanged();

protected:
    virtual void setupUi(bool editable, bool renameAllowed);

private:
    void applyInitialFocus(const QString& key);

    QLineEdit* name_ = nullptr;
    QZYVTransformerNameValidator* validator_ = nullptr;
    QLineEdit* version_ = nullptr;
    QLabel* versionLabel_ = nullptr;
    QZYVParameter* categoryBox_ = nullptr;
    QList<QString> categories_;
    QZYVDocumentPropertiesTabWidget* tabs_ = nullptr;
    QZYVDisclosureGroupBox* descriptionGroup_ = nullptr;
    ComponentType type_ = Workspace;
    QCheckBox* markdown_ = nullptr;
    QPushButton* rename_ = nullptr;
    // The markdown setting as loaded.
    QString loadedUseMarkdown_;
};
