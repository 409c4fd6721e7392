// The Parameter Editor's item for one selected transformer: its parameter form in place, applied as one
// undoable step "Update Parameters for 'T'" (with a rename, created user parameters, the switch of every
// transformer to floating-point division and a pending upgrade in the same step). Transformers whose
// form cannot be shown in the dock get a read-only summary with an "Edit..." button that opens the modal
// dialog. The form follows changes made elsewhere (undo, other dialogs) without losing unapplied edits.
#pragma once

#include "editors/tlqueryviewdetailsitem.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QToolButton>

class QLabel;
class QPushButton;
class QZYVBannerLabel;
class QZYVHelpButtonController;
class QZYVScrollArea;
class TLDoc;
class TLTransformerNode;

class TLTransformerDetailsItem : public TLQueryViewDetailsItem
{
    Q_OBJECT

public:
    TLTransformerDetailsItem(TLTransformerNode* node, QWidget* parent);
    ~TLTransformerDetailsItem() override;

    QWidget* getViewWidget(bool readOnly) override;
    ui::param::model::Validator* validator() const override;
    QList<QAction*> actions(bool readOnly) override;
    void applyChanges() override;
    bool showApply() const override { return !readOnlyPanel_; }
    void processModifications(bool hasUnappliedEdits, const Modifications& modifications, bool& rebuild) override;

    // Rebuilds the read-only panel's text and banner.
    void updateReadOnlyText();

    TLTransformerNode* node() const { return node_; }
    QWidget* readOnlyPanel() const { return readOnlyPanel_; }
    QLabel* textLabel() const { return text_; }
    QZYVBannerLabel* banner() const { return banner_; }
    QPushButton* editButton() const { return edit_; }

    // Drops what Apply need not write: a parameter whose value did not change, and a parameter the
    // view did not return (writing an empty value for it would wipe it). A parameter only the view
    // returned is kept with an empty old value.
    static void pruneUnchangedValues(QHash<QString, QString>& oldValues, QHash<QString, QString>& newValues);

    // The build below which a transformer divides integers as integers.
    static constexpr int kFloatDivisionBuild = 15179;

public Q_SLOTS:
    void onEdit();

private:
    // The node while it is still in its document; null once it was deleted (the dock lets go of the
    // item only at the next selection change).
    TLTransformerNode* liveNode() const;
    // Opens a link of the summary: only web and mail addresses.
    void openSummaryLink(const QString& link);

    TLTransformerNode* node_ = nullptr;
    TLDoc* doc_ = nullptr;
    QPointer<QWidget> readOnlyPanel_;
    QZYVScrollArea* scroll_ = nullptr;
    QLabel* text_ = nullptr;
    QZYVBannerLabel* banner_ = nullptr;
    QString warning_;
    bool floatPromptAtBuild_ = false;
    QPointer<QToolButton> helpButton_;
    QZYVHelpButtonController* helpController_ = nullptr;
    QPushButton* edit_ = nullptr;
};
