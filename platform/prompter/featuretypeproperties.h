// The editor of one feature type's properties, over its schema: the general properties by side (a
// reader's name, qualifier and merge filter; a writer's name, qualifier, feature-type name, geometry
// type, dynamic schema, its schema sources chosen among the readers and its dynamic-schema
// definition), the user attributes (add, remove, rename, reorder, type,
// value, expose), the format attributes kept or added, and the definition-line parameters the
// format defines. Nothing changes on the schema: changes() describes what the user changed.
#pragma once

#include "wsmodel/dynamicschemainfo.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <utility>

class FeatureTypeGeneralSourceInfo;
class FeatureTypePropsInfo;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QZYVQueryView;
class ZYVFormat;
class ZYVSchema;

namespace ui::param::def {
class IUIContext;
}
namespace ui::param::model {
class Form;
}

class FeatureTypeProperties : public QWidget
{
    Q_OBJECT
public:
    // Columns of the user-attribute table.
    enum Column { NameColumn = 0, TypeColumn = 1, ValueColumn = 2, ExposedColumn = 3 };

    // keywordFormats: the datasets of the feature type's side it may move to; deflineLines: the
    // definition lines of the format's feature-type parameters (may be empty). The schema, formats
    // and context must outlive the editor.
    FeatureTypeProperties(ZYVSchema* schema, const QList<ZYVFormat*>& keywordFormats, bool source,
                          const QStringList& deflineLines, const ui::param::def::IUIContext* context,
                          QWidget* parent = nullptr);
    ~FeatureTypeProperties() override;

    ZYVSchema* schema() const { return schema_; }
    bool isSource() const { return source_; }

    // --- what the user sees, for the dialog and for tests --------------------------------------
    QLineEdit* nameEdit() const { return name_; }
    QLineEdit* qualifierEdit() const { return qualifier_; }
    QComboBox* keywordCombo() const { return keyword_; }
    QCheckBox* mergeCheck() const { return merge_; }
    QLineEdit* mergeFilterEdit() const { return mergeFilter_; }
    QComboBox* mergeFilterTypeCombo() const { return mergeFilterType_; }
    QCheckBox* mergeCaseCheck() const { return mergeCase_; }
    QLineEdit* featureTypeNameEdit() const { return featureTypeName_; }
    QLineEdit* geometryTypeEdit() const { return geometryType_; }
    QCheckBox* dynamicSchemaCheck() const { return dynamicSchema_; }
    // The schema sources offered (readers, the first feature), ticked when chosen.
    QListWidget* schemaSourcesList() const { return schemaSources_; }
    QGroupBox* dynamicDefinitionBox() const { return dynamicDefinition_; }
    QComboBox* dynamicFeatureTypeCombo() const { return dsFeatureType_; }
    QLineEdit* dynamicFeatureTypeNameEdit() const { return dsFeatureTypeName_; }
    QComboBox* dynamicSchemaCombo() const { return dsSchema_; }
    QLineEdit* dynamicSchemaNameEdit() const { return dsSchemaName_; }
    QComboBox* dynamicGeometryCombo() const { return dsGeometry_; }
    QLineEdit* dynamicGeometryNameEdit() const { return dsGeometryName_; }
    QLineEdit* attributesToRemoveEdit() const { return dsAttributesToRemove_; }

    // A writer's schema sources are chosen among the workspace's readers (TLZYVFormat keywords) and
    // the first feature; sources set before that the readers lack stay offered.
    void setReaderFormats(const QList<ZYVFormat*>& readerFormats);
    QList<QString> schemaSourcesChosen() const;
    // Ticks or unticks an offered source by value; false when it is not offered.
    bool setSchemaSourceChosen(const QString& source, bool chosen);
    QTableWidget* attributeTable() const { return attributes_; }
    QListWidget* formatAttributeList() const { return formatAttributes_; }
    QZYVQueryView* deflineView() const { return deflineView_; }
    QTabWidget* tabs() const { return tabs_; }

    // Shown only, as a comparison shows a feature type: no field takes edits, tables and lists included.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }
    // Captions take no more room than their text needs.
    void conserveHorizontalSpace();
    // Marks a tab (0 parameters, 1 user attributes, 2 format attributes, 3 feature-type parameters) as
    // holding differences; the marked tabs, in order.
    void styleFeatureTypePropertiesTab(const QColor& colour, int index);
    QList<int> markedTabs() const { return markedTabs_; }

    // --- user attributes -----------------------------------------------------------------------
    // Appends a row (name, type, value, exposed) and answers its index.
    int addAttribute(const QString& name, const QString& type, const QString& value = QString(),
                     bool exposed = false);
    void removeAttribute(int row);
    // Moves a row one place up (down); false at the end of the table.
    bool moveAttribute(int row, bool up);
    void setAttribute(int row, Column column, const QString& text);
    void setAttributeExposed(int row, bool exposed);
    int attributeRow(const QString& name) const;
    QStringList attributeNames() const;
    // Ticks (keeps or adds) or unticks (removes) a format attribute; false when the list lacks it.
    bool setFormatAttributeKept(const QString& name, bool kept);

    // Selects the named attribute's row (focusing its value with editValue) / the named parameter.
    void selectAttribute(const QString& name, bool editValue);
    void selectParameter(const QString& name);

    // The first problem that keeps the edit from being accepted (an empty or repeated attribute name,
    // an empty feature-type name, an invalid parameter); empty when there is none.
    QString problem() const;
    bool isValid() const { return problem().isEmpty(); }

    // What the user changed; null when nothing changed. The caller owns the record.
    FeatureTypePropsInfo* changes() const;

    // --- applying the edits to other feature types ------------------------------------------------
    // The other feature types of the same side that the edits may be copied onto (they must outlive
    // the editor).
    void setOtherSchemas(const QList<ZYVSchema*>& others) { otherSchemas_ = others; }
    const QList<ZYVSchema*>& otherSchemas() const { return otherSchemas_; }
    // Asks which of the other feature types take this feature type's edits (all ticked at first);
    // true when at least one was chosen. The choice holds until the changes are taken.
    bool applyToAll();
    const QList<ZYVSchema*>& applyTargets() const { return applyTargets_; }
    // The record of what the copy changes on one other feature type: the edited general properties
    // (never the names or the dataset), the added, removed, renamed and retyped user attributes it
    // has or lacks, the format attributes ticked or unticked, and the feature-type parameters its
    // format shares. Null when the copy changes nothing there. The caller owns the record.
    FeatureTypePropsInfo* changesFor(ZYVSchema* other) const;
    // This feature type's record (when changed), then one per chosen other feature type that the copy
    // changes; the choice of other feature types is cleared. The caller owns the records.
    QList<FeatureTypePropsInfo*> takeChanges();

    // --- help ------------------------------------------------------------------------------------
    using HelpEntries = QList<std::pair<QString, QString>>;
    // (help context, caption) pairs for the current tab, then the format's own help.
    HelpEntries helpContexts() const;

signals:
    void changed();
    void helpContextChanged(const FeatureTypeProperties::HelpEntries& entries);

private:
    void buildGeneral(QWidget* page, const QList<ZYVFormat*>& keywordFormats);
    void buildAttributes(QWidget* page);
    void buildFormatAttributes(QWidget* page);
    void buildDefline(QWidget* page, const QStringList& lines);
    void buildDynamicSchemaDefinition(QWidget* page);
    // The merge settings shown become the record's new ones (its old ones set), flagged when they differ.
    void takeMergeSettings(FeatureTypeGeneralSourceInfo* info) const;
    // `base` with what the dynamic-schema definition editor shows.
    DynamicSchemaInfo editedDynamicSchemaDefinition(const DynamicSchemaInfo& base) const;
    QString validatedAttributeName(const QString& name, QSet<QString>& used) const;
    QString cellText(int row, Column column) const;
    bool cellExposed(int row) const;

    ZYVSchema* schema_ = nullptr;
    bool source_ = false;
    const ui::param::def::IUIContext* context_ = nullptr;
    ZYVFormat* format_ = nullptr; // the writer format that names attributes, when known
    QList<ZYVFormat*> keywordFormats_;
    QList<ZYVSchema*> otherSchemas_;
    QList<ZYVSchema*> applyTargets_;
    QTabWidget* tabs_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* qualifier_ = nullptr;
    QComboBox* keyword_ = nullptr;
    QCheckBox* merge_ = nullptr;
    QLineEdit* mergeFilter_ = nullptr;
    QComboBox* mergeFilterType_ = nullptr;
    QCheckBox* mergeCase_ = nullptr;
    QLineEdit* featureTypeName_ = nullptr;
    QLineEdit* geometryType_ = nullptr;
    QCheckBox* dynamicSchema_ = nullptr;
    QListWidget* schemaSources_ = nullptr;
    QGroupBox* dynamicDefinition_ = nullptr;
    QComboBox* dsFeatureType_ = nullptr;
    QLineEdit* dsFeatureTypeName_ = nullptr;
    QComboBox* dsSchema_ = nullptr;
    QLineEdit* dsSchemaName_ = nullptr;
    QComboBox* dsGeometry_ = nullptr;
    QLineEdit* dsGeometryName_ = nullptr;
    QLineEdit* dsAttributesToRemove_ = nullptr;
    QTableWidget* attributes_ = nullptr;
    QList<int> markedTabs_;
    bool readOnly_ = false;
    QListWidget* formatAttributes_ = nullptr;
    QZYVQueryView* deflineView_ = nullptr;
    ui::param::model::Form* deflineForm_ = nullptr;
    // The original name of each table row (empty for rows the user added), in row order.
    QStringList rowOrigins_;
    QStringList originalFormatAttributes_;
    QHash<QString, QString> originalDefline_;
};
