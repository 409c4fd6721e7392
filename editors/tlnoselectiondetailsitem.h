// The details item shown when nothing is selected: the properties of the canvas's document itself (name,
// categories, markdown switch, description, usage and history) in the document properties panel, applied
// as one undoable step. The panel reloads whenever the document controller reports changed properties.
#pragma once

#include "editors/tlnodedetailsitem.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QToolButton>

class QZYVDocumentPropertiesWidget;
class QZYVHelpButtonController;
class TLDoc;

namespace ui::param::model {
class ValidateFields;
}

class TLNoSelectionDetailsItem : public TLNodeDetailsItem
{
    Q_OBJECT

public:
    TLNoSelectionDetailsItem(TLDoc* document, QWidget* parent);
    ~TLNoSelectionDetailsItem() override;

    QWidget* getViewWidget(bool readOnly) override;
    ui::param::model::Validator* validator() const override;
    QList<QAction*> actions(bool readOnly) override;
    void applyChanges() override;
    void processModifications(bool hasUnappliedEdits, const Modifications& modifications, bool& reset) override;

    QZYVDocumentPropertiesWidget* panel() const { return panel_; }
    QToolButton* helpButton() const { return helpButton_; }
    // The undo text's name of a document's own parameters.
    static QString documentParametersTitle(const TLDoc* document);

public Q_SLOTS:
    void propertiesUpdated();

private:
    QPointer<QZYVDocumentPropertiesWidget> panel_;
    TLDoc* document_ = nullptr;
    QPointer<QToolButton> helpButton_;
    QZYVHelpButtonController* helpController_ = nullptr;
    ui::param::model::ValidateFields* validator_ = nullptr;
    // What the panel read back right after the last load.
    QHash<QString, QString> loaded_;
};
