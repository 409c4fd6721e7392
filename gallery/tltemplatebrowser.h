// The examples browser "Examples Gallery": lists the examples of the example catalogue and lets the user
// choose one; the caller then fetches and opens it.
#pragma once

#include "gallery/templateinfo.h"
#include "telemetry/telemetryvocabulary.h"
#include "widgets/qzyvdialog.h"

#include <QList>

#include <optional>

class QListWidget;

class TLTemplateBrowser : public QZYVDialog
{
    Q_OBJECT

public:
    TLTemplateBrowser(zyv::internal::_v0::telemetry::ActionContextComponent component,
                      const QList<zyv::pellox_rest_api::TemplateInfo>& examples, QWidget* parent = nullptr);
    ~TLTemplateBrowser() override;

    // Shows the browser modally; the chosen example when the dialog is accepted, otherwise nothing.
    static std::optional<zyv::pellox_rest_api::TemplateInfo>
    getTemplate(zyv::internal::_v0::telemetry::ActionContextComponent component, QWidget* parent);

    // The example chosen in the list, if any.
    std::optional<zyv::pellox_rest_api::TemplateInfo> selection() const;
    // Chooses the example of that name (false when there is none).
    bool selectExample(const QString& name);

private:
    QList<zyv::pellox_rest_api::TemplateInfo> examples_;
    QListWidget* list_ = nullptr;
};
