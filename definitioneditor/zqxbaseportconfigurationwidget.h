// What the input-port and output-port editors of the Configuration dock share: the port's name
// (execution instance identifier), display name, description and conditional visibility. The port
// manager loads a port into an editor, asks it for warnings when the edit ends and, on the user's
// request, reverts invalid fields; the port configuration operation reads the port back from it.
#pragma once

#include <params/choicesettings.h>
#include <params/dynamicproperty.h>

#include <QScrollArea>

#include <optional>
#include <vector>

class QLineEdit;
class QVBoxLayout;
class QZYVParameterCondExprEditorFacade;

namespace ui::param::def {
class IUIContext;
}
namespace ui::xform::def {
class BasePort;
}

class ZqxBasePortConfigurationWidget : public QScrollArea
{
    Q_OBJECT

public:
    static const QString kVisibilityShow; // "SHOW"
    static const QString kVisibilityHide; // "HIDE"
    static constexpr bool kVisibilityDefault = true;
    // The title and the two choices of the condition dialog of a visibility.
    static const QString kVisibilityTitle; // "Visibility"
    static const std::vector<ui::param::def::ChoiceElement> kVisibilityChoices; // "SHOW" Show, "HIDE" Hide
    // "SHOW" (exactly) is shown; every other text, "HIDE" included, is hidden.
    static bool stringToVisibility(const QString& text) { return text == kVisibilityShow; }
    static QString visibilityToString(bool shown) { return shown ? kVisibilityShow : kVisibilityHide; }

    ~ZqxBasePortConfigurationWidget() override = 0;

    virtual QString getName() const;
    virtual QString getDisplayName() const;
    virtual QString getWarningMessage() const;
    virtual void getPortConfig(ui::xform::def::BasePort& port) const;
    virtual void setPortConfig(const ui::xform::def::BasePort& port, bool flag);
    virtual void revertInvalid(const ui::xform::def::BasePort& previous);

    // Trims the name and display-name fields (the description is kept as typed).
    void trimTextFields() const;
    bool hasIncompleteVisibility() const;

    QLineEdit* nameEdit() const { return nameEdit_; }
    QLineEdit* displayNameEdit() const { return displayNameEdit_; }
    QLineEdit* descriptionEdit() const { return descriptionEdit_; }
    QZYVParameterCondExprEditorFacade* visibilityEditor() const { return visibilityEditor_; }

signals:
    void portChanged();

protected:
    ZqxBasePortConfigurationWidget(const ui::param::def::IUIContext& context, const QString& visibilityEditorName,
                                   QWidget* parent);
    void setupUi();
    QVBoxLayout* contentLayout() const { return layout_; }
    const ui::param::def::IUIContext& context() const { return context_; }
    static QString visibilityWarning();

private:
    const ui::param::def::IUIContext& context_;
    QString visibilityEditorName_;
    QLineEdit* nameEdit_ = nullptr;
    QLineEdit* displayNameEdit_ = nullptr;
    QLineEdit* descriptionEdit_ = nullptr;
    QZYVParameterCondExprEditorFacade* visibilityEditor_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
};
