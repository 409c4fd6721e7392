// The user parameter manager: the modal dialog in which the whole set of a document's user parameters
// is edited (added, renamed, regrouped, reordered, redefined, cut, copied, pasted, deleted) with undo
// and redo of its own, and previewed as the form a user of the workspace will be prompted with. It
// works on a copy of the parameters: the caller turns the accepted result (getForm, renameMap,
// addedDeploymentParams) into one step on the workspace.
#pragma once

#include "params/defform.h"
#include "prompter/qzyvguibuildercontroller.h"
#include "widgets/qzyvdialog.h"

#include <QHash>
#include <QSet>

#include <memory>

class GlobalParameterMgr;
class QPushButton;
class QSplitter;
class QZYVApplicationOperationStack;
class QZYVUserParameterMgrContext;
class QZYVUserParameterToolBar;
class QZYVUserParameterTrellanCallback;

class QZYVUserParameterMgr : public QZYVDialog
{
    Q_OBJECT

public:
    static constexpr char kSettingsContext[] = "UserParameterMgr";
    static constexpr char kSplitterLocationKey[] = "UserParameterMgrSplitterState";

    QZYVUserParameterMgr(const GlobalParameterMgr& manager, QWidget* parent);
    ~QZYVUserParameterMgr() override;

    // Starts editing `form` with an empty undo stack, `name` selected (empty: none).
    void setForm(const ui::param::def::Form& form, const QString& name);
    const ui::param::def::Form& getForm() const;
    const QHash<QString, QString>& renameMap() const;
    const QSet<QString>& addedDeploymentParams() const;
    // The local values typed for those deployment parameters, by name.
    const QHash<QString, QString>& addedDeploymentValues() const;

    const GlobalParameterMgr& manager() const { return manager_; }
    QZYVGuiBuilderController* controller() const { return controller_; }
    QZYVApplicationOperationStack* operationStack() const { return stack_; }
    QZYVUserParameterToolBar* toolBar() const { return toolbar_; }
    QSplitter* splitter() const { return splitter_; }

    QSize sizeHint() const override;

public Q_SLOTS:
    void accept() override;
    void onPreview();
    void onPrimarySelectionChanged(const QString& name, const QZYVGuiBuilderController::Selection& table);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void loadSettings() override;
    void saveSettings() override;

private:
    void layOut();

    const GlobalParameterMgr& manager_;
    QSplitter* splitter_ = nullptr;
    std::unique_ptr<QZYVUserParameterMgrContext> context_;
    std::unique_ptr<QZYVUserParameterTrellanCallback> callback_;
    QZYVGuiBuilderController* controller_ = nullptr;
    QPushButton* preview_ = nullptr;
    QPushButton* editJson_ = nullptr;
    QZYVUserParameterToolBar* toolbar_ = nullptr;
    QZYVApplicationOperationStack* stack_ = nullptr;
};
