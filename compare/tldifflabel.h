// An icon beside a text, for the progress dialog the compare-mode manager shows while it compares.
#pragma once

#include <QLabel>

class TLDiffLabel : public QLabel
{
    Q_OBJECT

public:
    TLDiffLabel(const QString& iconPath, bool showIcon, const QString& text, QWidget* parent);
    ~TLDiffLabel() override;

    void showIcon(bool show);
    void setLabelText(const QString& text);

    QLabel* iconLabel() const { return icon_; }
    QLabel* textLabel() const { return text_; }

private:
    QLabel* icon_ = nullptr;
    QLabel* text_ = nullptr;
};
