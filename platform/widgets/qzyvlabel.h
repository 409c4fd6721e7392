// The suite's label: a QLabel made with its object name (and text), which reports a click.
#pragma once

#include <QLabel>

class QZYVLabel : public QLabel
{
    Q_OBJECT

public:
    explicit QZYVLabel(QWidget* parent = nullptr);
    QZYVLabel(const QString& objectName, QWidget* parent);
    QZYVLabel(const QString& objectName, const QString& text, QWidget* parent);
    ~QZYVLabel() override;

Q_SIGNALS:
    // A left-button press and release on the label.
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};
