// The header above one side of a comparison: the side's title ("Editable", "Read-Only", or the
// titles of a merge) and the path of the compared file, which the user can change to compare
// another file of the same kind.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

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
    QLineEdit* pathEdit() const { return path_; }
    QToolButton* browseButton() const { return browse_; }
    bool isReadOnly() const { return readOnly_; }

Q_SIGNALS:
    // The path changed (typed, chosen or set); delivered after control returns to the event loop.
    void docPathChanged();
    void pathValueChanged(const QString& path);

private:
    void browse();

    QLineEdit* path_ = nullptr;
    QToolButton* browse_ = nullptr;
    QLabel* label_ = nullptr;
    bool readOnly_ = false;
    QString filter_;
};
