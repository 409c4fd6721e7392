// The header above one side of a comparison: the side's title ("Editable", "Read-Only", or the
// titles of a merge) and the path of the compared file, which the user can change to compare
// another file of the same kind. The path is a file field of the parameter library, made from the
// file-selection dialog's definition (browsing, recent files of the same kind, existence check).
#pragma once

#include "widgets/qzyvlabel.h"

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;
class QZYVFileParameter;
class QZYVParameter;

namespace ui::param::model {
class Form;
}

class TLDiffHeader : public QWidget
{
    Q_OBJECT

public:
    TLDiffHeader(const QString& title, const QString& docPath, bool readOnly, bool threeWay, QWidget* parent);
    ~TLDiffHeader() override;

    QString docPath() const;
    void setDocPath(const QString& path);
    void setHeaderTitle(const QString& title);
    // Writes the title as rich text into the label: bold, and on a read-only side followed by a
    // smaller "read-only" unless the title already says so.
    void styleLabel(QLabel* label, const QString& title) const;

    QLabel* titleLabel() const { return label_; }
    // The path field ("DOC_PATH").
    QZYVParameter* pathParameter() const { return parameter_; }
    QLineEdit* pathEdit() const;
    QToolButton* browseButton() const;
    bool isReadOnly() const { return readOnly_; }

Q_SIGNALS:
    // The path changed (chosen, picked from the recent files, set, or typed and the typing finished);
    // delivered after control returns to the event loop.
    void docPathChanged();
    void pathValueChanged(const QString& path);

private:
    void onValueChanged(const QString& value);

    ui::param::model::Form* form_ = nullptr;
    QZYVParameter* parameter_ = nullptr;
    QZYVLabel* label_ = nullptr;
    bool readOnly_ = false;
};
