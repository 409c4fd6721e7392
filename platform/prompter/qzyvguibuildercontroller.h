// The parameter editor of a transformer definition: a preview pane that shows the version's parameter
// form as a user of the transformer will see it, and a configuration pane listing its parameters.
// This builder previews and lists; the parameters are edited elsewhere and handed in with setForm.
#pragma once

#include <params/defform.h>

#include <QObject>
#include <QString>

#include <QListWidget>
class QVBoxLayout;
class QWidget;
class QZYVGuiBuilderCallback;
class QZYVQueryView;

namespace ui::param::def {
class IUIContext;
}

class QZYVGuiBuilderController : public QObject
{
    Q_OBJECT

public:
    QZYVGuiBuilderController(const ui::param::def::IUIContext& context, QZYVGuiBuilderCallback& callback,
                             QWidget& parent);
    ~QZYVGuiBuilderController() override;

    const ui::param::def::Form& form() const { return form_; }
    // Shows another form; text is a note shown above the preview (empty: none).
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

signals:
    void parametersChanged();
    void selectionChanged();

private:
    const ui::param::def::IUIContext& context_;
    QZYVGuiBuilderCallback& callback_;
    ui::param::def::Form form_;
    QString transformerName_;
    QWidget* preview_ = nullptr;
    QVBoxLayout* previewLayout_ = nullptr;
    QZYVQueryView* view_ = nullptr;
    QListWidget* configuration_ = nullptr;
    bool previewActive_ = false;
};
