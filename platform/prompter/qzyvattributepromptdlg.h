// Asks for one attribute: its name (typed, or chosen from the attributes the context offers) and its
// type (typed, or one of the types of the seed's format). The caller reads the answer back with
// attributeDef() after exec() accepted it.
#pragma once

#include "prompter/qzyvquerydialog.h"
#include "wsmodel/zqwattributedef.h"

#include <QList>

namespace ui::param::def {
class IUIContext;
}

class QZYVAttributePromptDlg : public QZYVQueryDialog
{
    Q_OBJECT

public:
    static const QString kNameMacro;
    static const QString kTypeMacro;

    // `seed` gives the name and type shown first and, as its format name, the format whose types are
    // offered. `valueKinds` and `mode` say what the caller asks for; they are kept for it. The context
    // offers the attribute names to choose from; it must outlive the dialog.
    QZYVAttributePromptDlg(const zqw::AttributeDef& seed, const QList<int>& valueKinds,
                           const ui::param::def::IUIContext* context, int mode, QWidget* parent);
    ~QZYVAttributePromptDlg() override;

    // The attribute as answered: the name and type given, the seed's format name.
    zqw::AttributeDef attributeDef() const;
    const QList<int>& valueKinds() const { return valueKinds_; }
    int mode() const { return mode_; }

private:
    zqw::AttributeDef seed_;
    QList<int> valueKinds_;
    int mode_ = 0;
};
