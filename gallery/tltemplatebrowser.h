// The examples browser "Examples Gallery": the example workspaces of the Pellox catalogue in a tree
// grouped by their publishers' trust, a filter field above it, and a pane that shows the chosen
// example's properties (or a message page while there is nothing to show). The caller receives the
// chosen example's record and fetches and opens it. What the user does goes to telemetry on the span
// "examples". The filter text and catalogue texts reach the pane escaped, without product links; only
// http, https and mailto links open.
//
// In test mode a scripted answer's "values" may type a filter ("filter") and choose an example by name
// ("example").
#pragma once

#include "server/templateinfo.h"
#include "params/validator.h"
#include "telemetry/attributevalue.h"
#include "telemetry/telemetryvocabulary.h"
#include "widgets/qzyvdialog.h"

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVariantMap>

#include <memory>
#include <optional>

class QSplitter;
class QStackedWidget;
class QTextBrowser;
class QZYVCompleter;
class QZYVDocumentPropertiesTabWidget;
class QZYVLineEdit;
class QZYVPushButton;
class TLTemplateBrowser;
class TLTemplateBrowserFilterProxyModel;
class TLTemplateBrowserTreeModel;

namespace ui::ext {
class SearchBar;
}
namespace zyv::internal::_v0::telemetry {
class Span;
}

// The browser's tree: group rows get a full-width band of the quick-add header colour.
class CustomTreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit CustomTreeView(QWidget* parent);
    ~CustomTreeView() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor headerColor_;
};

// Draws example rows from the left edge of the view, without the tree's indentation.
class CustomItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// Valid while the browser remembers an example the view still shows (what Choose acts on).
class QZYVValidateItemSelection : public ui::param::model::Validator
{
    Q_OBJECT

public:
    QZYVValidateItemSelection(QAbstractItemView* view, const TLTemplateBrowser* browser, QObject* parent);
    ~QZYVValidateItemSelection() override;

public Q_SLOTS:
    void validate() override;

private:
    QAbstractItemView* view_;
    const TLTemplateBrowser* browser_;
};

class TLTemplateBrowser : public QZYVDialog
{
    Q_OBJECT
    Q_PROPERTY(bool highlightingInProgress READ highlightingInProgress)

public:
    using ActionContextComponent = zyv::internal::_v0::telemetry::ActionContextComponent;

    static const QString kSettingsGroup; // "Window States/Templates"

    TLTemplateBrowser(ActionContextComponent component, QWidget* parent = nullptr);
    ~TLTemplateBrowser() override;

    // Shows the browser modally; the chosen example when it is accepted, otherwise nothing.
    static std::optional<zyv::pellox_rest_api::TemplateInfo> getTemplate(ActionContextComponent component,
                                                                         QWidget* parent);

    // The example the user saw last (a default record when there is none).
    zyv::pellox_rest_api::TemplateInfo selection() const;
    // The example the browser remembers, an index of the filter proxy; invalid when none or when its row
    // left the view.
    QModelIndex lastSelectedIndex() const { return lastSelected_; }
    bool highlightingInProgress() const { return highlightingInProgress_; }

    QSize sizeHint() const override;

    // "%1,%2,%3": row, column, 1 expanded or 0 collapsed.
    static QString makeUniqueId(const QModelIndex& index, bool expanded);
    QMap<QModelIndex, bool> getGroupExpansionStateFromRegValue(const QList<QVariant>& values) const;

    CustomTreeView* tree() const { return tree_; }
    QTextBrowser* messagePage() const { return noResults_; }
    QStackedWidget* pane() const { return pane_; }
    QZYVDocumentPropertiesTabWidget* propertiesTabs() const { return tabs_; }
    QZYVLineEdit* filterField() const { return filter_; }
    QZYVPushButton* chooseButton() const { return choose_; }
    TLTemplateBrowserTreeModel* treeModel() const { return model_; }
    TLTemplateBrowserFilterProxyModel* filterProxy() const { return proxy_; }

    Q_INVOKABLE void applyScriptedValues(const QVariantMap& values);
    // Chooses the example of that name as a click on it does; false when the view shows none.
    bool selectExample(const QString& name);

public Q_SLOTS:
    void applyFilter();
    void onSelectionChanged(const QModelIndex& current);
    void onItemClicked(const QModelIndex& index);
    void onExpanded(const QModelIndex& index);
    void sendSearchedEvent();
    void sendItemViewedEvent();

protected:
    void showEvent(QShowEvent* event) override;
    void loadSettings() override;
    void saveSettings() override;

private:
    void setupFilter();
    void updateMetadataView(const QModelIndex& index);
    void resetExpansionState();
    void onModelReset();
    void onDoubleClicked(const QModelIndex& index);
    void onChoose();
    // The first example the view shows, invalid when it shows none.
    QModelIndex firstShownExample() const;
    void showMessage(const QString& html);
    void addEvent(const QString& event, const zyv::internal::_v0::telemetry::Attributes& attributes);

    CustomTreeView* tree_ = nullptr;
    QTextBrowser* noResults_ = nullptr;
    QSplitter* splitter_ = nullptr;
    ui::ext::SearchBar* searchBar_ = nullptr;
    QZYVLineEdit* filter_ = nullptr;
    QStackedWidget* pane_ = nullptr;
    QZYVDocumentPropertiesTabWidget* tabs_ = nullptr;
    QZYVCompleter* completer_ = nullptr;
    TLTemplateBrowserTreeModel* model_ = nullptr;
    TLTemplateBrowserFilterProxyModel* proxy_ = nullptr;
    QZYVPushButton* choose_ = nullptr;
    bool highlightingInProgress_ = false;
    std::shared_ptr<zyv::internal::_v0::telemetry::Span> span_;
    ActionContextComponent component_;
    QPersistentModelIndex lastSelected_;
    QSize rememberedSize_;
};
