// The placeholder tab a side shows for a custom transformer that has no counterpart there.
#pragma once

#include "widgets/qzyvlabel.h"

#include <QWidget>

class QLabel;

class TLDiffBlankCanvas : public QWidget
{
    Q_OBJECT

public:
    // The title is not kept: the placeholder's tab always reads "blank".
    TLDiffBlankCanvas(const QString& title, QWidget* parent);
    ~TLDiffBlankCanvas() override;

    const QString& title() const { return title_; }
    QLabel* textLabel() const { return label_; }

private:
    QString title_;
    QZYVLabel* label_ = nullptr;
};
