// The Parameter Editor's item for one selected feature type of a reader or writer: the feature-type
// properties editor in place, applied as one undoable step "Edit Feature Type 'F'" (or "Edit N Feature
// Types" when the edits were also applied to other feature types of the same side) together with the
// user parameters created from within the editor. The tab last used is where the next feature type opens.
#pragma once

#include "editors/tlnodedetailsitem.h"

#include <QList>
#include <QPointer>
#include <QToolButton>

class FeatureTypeContext;
class FeatureTypeProperties;
class QZYVHelpButtonController;
class QZYVScrollArea;
class TLDoc;
class TLFunctionValidator;
class TLRecordNode;
class ZYVFormat;
class ZYVSchema;

class TLFeatureTypeDetailsItem : public TLNodeDetailsItem
{
    Q_OBJECT

public:
    TLFeatureTypeDetailsItem(TLRecordNode* node, QWidget* parent);
    ~TLFeatureTypeDetailsItem() override;

    QWidget* getViewWidget(bool readOnly) override;
    ui::param::model::Validator* validator() const override;
    QList<QAction*> actions(bool readOnly) override;
    void applyChanges() override;
    void processModifications(bool hasUnappliedEdits, const Modifications& modifications, bool& rebuild) override;

    FeatureTypeProperties* editor() const { return editor_; }
    TLRecordNode* node() const { return node_; }
    QToolButton* applyToOthersButton() const { return applyToOthersButton_; }
    QToolButton* helpButton() const { return helpButton_; }
    QZYVHelpButtonController* helpController() const { return helpController_; }

    // The editor tab current when the last feature-type item went; the next one opens there.
    static int tabIndex_;

public slots:
    // Asks which other feature types of the side take this feature type's edits and applies them at
    // once, together with this feature type's own, without the dock's Apply.
    void applyToOthers();

private:
    TLRecordNode* liveNode() const;

    QPointer<QZYVScrollArea> scroll_;
    FeatureTypeProperties* editor_ = nullptr;
    QList<ZYVFormat*> formats_;
    QList<ZYVFormat*> readerFormats_;
    QList<ZYVSchema*> otherSchemas_;
    ZYVSchema* schema_ = nullptr;
    FeatureTypeContext* context_ = nullptr;
    TLRecordNode* node_ = nullptr;
    TLDoc* doc_ = nullptr;
    QPointer<QToolButton> helpButton_;
    QPointer<QToolButton> applyToOthersButton_;
    QZYVHelpButtonController* helpController_ = nullptr;
    TLFunctionValidator* validator_ = nullptr;
};
