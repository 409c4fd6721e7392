// The parameter editor of a transformer definition or of a document's user parameters: a preview pane
// that shows the parameter form as a user will see it, and a configuration pane listing its parameters
// (group members indented under their group). The form can be edited here: parameters and groups are
// inserted, moved, cut, copied, pasted, deleted and redefined, each edit one step on the embedding
// program's operation stack (its callback's), so that undo and redo work inside the editor. Renames of
// the parameters the form started with are tracked (renameMap) for the caller that applies the result.
#pragma once

#include <params/defform.h>

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <QListWidget>

#include <memory>
#include <variant>

class QMenu;
class QVBoxLayout;
class QWidget;
class QZYVGuiBuilderCallback;
class QZYVGuiBuilderValidator;
class QZYVQueryView;

namespace ui::param::def {
class IUIContext;
}
namespace ui::param::model {
class Form;
class Validator;
}

namespace guibuilderutil {
// Where a selection lies inside a table parameter: the table's name and the column's (both empty when
// the selection is an ordinary parameter).
struct TableInfo
{
    QString table;
    QString column;
};
} // namespace guibuilderutil

class QZYVGuiBuilderController : public QObject
{
    Q_OBJECT

public:
    using Selection = std::variant<std::monostate, guibuilderutil::TableInfo>;

    QZYVGuiBuilderController(const ui::param::def::IUIContext& context, QZYVGuiBuilderCallback& callback,
                             QWidget& parent);
    ~QZYVGuiBuilderController() override;

    const ui::param::def::Form& form() const { return form_; }
    // Shows another form; text is a note shown above the preview (empty: none). Starts a new edit: the
    // rename map and the added deployment parameters are cleared.
    void setForm(const ui::param::def::Form& form, const QString& text);
    void setTransformerName(const QString& name);
    const QString& transformerName() const { return transformerName_; }

    QWidget* previewPane() const { return preview_; }
    QWidget* configurationPane() const { return configuration_; }
    QZYVQueryView* previewView() const { return view_; }
    void setPreviewPaneActive(bool active) { previewActive_ = active; }
    bool isPreviewPaneActive() const { return previewActive_; }
    void deselectAll();
    QString selectedParameter() const;

    QZYVGuiBuilderCallback& callback() const { return callback_; }

    // --- editing ----------------------------------------------------------------------------------
    // Selects exactly the named parameter (nothing when it is not in the form).
    void selectParameter(const QString& name);
    // The selected parameters, in list order.
    QStringList selectedParameters() const;
    // The parameter the selection started from (the current item), empty without a selection.
    QString primarySelection() const;
    // The moves of the selection that would change something (QZYVApplicationOperation::MoveType bits);
    // 0 unless every selected parameter shares one group.
    int allowedSelectionMoves() const;
    // Fills the Insert menu: one entry per parameter type and one for a group, and, while the server
    // lets the signed-in user create deployment parameters, one for a deployment parameter.
    void populateAddMenu(QMenu* menu);
    // Creates a deployment parameter through the context's creator dialog; the name joins
    // addedDeploymentParams as one edit of the builder (undone with it). Answers the name, empty when
    // the dialog was cancelled.
    QString createDeploymentParameter();
    // Inserts a parameter after the primary selection (into a selected group, at its end); the name is
    // made unique within the form. Answers the name given.
    QString insertParameter(const ui::param::def::Parameter& parameter);
    // Replaces the definition of `name` (a new name renames it). False when the name is unknown, or the
    // new name is invalid or taken by another parameter.
    bool editParameter(const QString& name, const ui::param::def::Parameter& definition);
    // Opens the definition dialog on the named parameter and applies what was accepted.
    bool editParameterDefinition(const QString& name);
    // Checks the form: every name valid and used once. With showErrors the first problem is shown.
    bool commitChanges(bool showErrors);
    ui::param::model::Validator* validator() const;
    // Why the form cannot be committed (empty when it can).
    QString formProblem() const;

    const QHash<QString, QString>& renameMap() const { return renameMap_; }
    const QSet<QString>& addedDeploymentParams() const { return addedDeploymentParams_; }
    // The local values typed for the deployment parameters created (by name; none when left empty).
    const QHash<QString, QString>& addedDeploymentValues() const { return addedDeploymentValues_; }

    // Open or collapse the selected group: 0 open, 1 collapsed, 2 the primary selection is no group.
    int getGroupToggleState() const;
    void toggleGroupOpenState();

    // Shows the form's JSON, read only.
    void showJsonPreview();
    // Shows the form as a user will be prompted with it, with the given context; the values accepted
    // there become the parameters' defaults (through the callback's applyDefaultsFromPreview).
    void showPreview(const ui::param::def::IUIContext& context, const QString& workspacePath);
    // Sets a parameter's default value (an empty text: none) without recording a step, for an operation
    // of the embedding program that records the change itself. False when nothing changed.
    bool setParameterDefault(const QString& name, const QString& value);

public Q_SLOTS:
    void onMoveSelectedParameters(int moveType);
    void onCutSelectedParameters();
    void onCopySelectedParameters();
    void onPasteParameters();
    void onDeleteSelectedParameters();

signals:
    void parametersChanged();
    void selectionChanged();
    void primarySelectionChanged(const QString& name, const QZYVGuiBuilderController::Selection& table);

private:
    friend class QZYVGuiBuilderFormChange;
    struct State
    {
        ui::param::def::Form form;
        QHash<QString, QString> renameMap;
        QHash<QString, QString> origins; // current name -> the name it had when the form was set
        QSet<QString> addedDeploymentParams;
        QHash<QString, QString> addedDeploymentValues;
        QStringList selection;
    };
    State state() const;
    void restore(const State& state);
    // Records the change from `before` to the current state as one step on the callback's stack.
    void pushChange(const State& before, const QStringList& selection);
    void refreshList(const QStringList& selection);
    // Puts a copy of the parameter after `after` (into it when it is a group; at the end when empty),
    // its names made unique; answers the name given. Records nothing.
    QString placeParameter(const ui::param::def::Parameter& parameter, const QString& after);
    void refreshPreview();
    QSet<QString> formNames() const;
    QString uniqueName(const QString& base, const QSet<QString>& taken) const;

    const ui::param::def::IUIContext& context_;
    QZYVGuiBuilderCallback& callback_;
    ui::param::def::Form form_;
    QString transformerName_;
    QString note_;
    QWidget* preview_ = nullptr;
    QVBoxLayout* previewLayout_ = nullptr;
    QZYVQueryView* view_ = nullptr;
    QListWidget* configuration_ = nullptr;
    QZYVGuiBuilderValidator* validator_ = nullptr;
    QHash<QString, QString> renameMap_;
    QHash<QString, QString> origins_;
    QSet<QString> addedDeploymentParams_;
    QHash<QString, QString> addedDeploymentValues_;
    QSet<QString> collapsed_;
    bool previewActive_ = false;
    bool refreshing_ = false;
    // The form that the last preview's values were applied to (the callback's operation keeps it).
    std::unique_ptr<ui::param::model::Form> defaultsForm_;
};
