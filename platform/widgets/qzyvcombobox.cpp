/*
 * Folds two QComboBox signals into textOrIndexChanged and sizes the popup from the entries' text
 * widths.
 */
#include "qzyvcombobox.h"

#include <QAbstractItemView>
#include <QFontMetrics>

QZYVComboBox::QZYVComboBox(QWidget* parent) : QZYVComboBox(QString(), parent) { }

QZYVComboBox::QZYVComboBox(const QString& objectName, QWidget* parent) : QComboBox(parent)
{
    setObjectName(objectName);
    // In an editable box, picking an entry can raise both signals, so receivers may be called
    // twice for one change.
    connect(this, &QComboBox::editTextChanged, this, &QZYVComboBox::textOrIndexChanged);
    connect(this, &QComboBox::currentIndexChanged, this, &QZYVComboBox::textOrIndexChanged);
}

QZYVComboBox::~QZYVComboBox() = default;

void QZYVComboBox::recomputeMinimumPopupWidth()
{
    const QFontMetrics metrics(font());
    // With a longest text of 100 and 16-pixel icons the popup gets 100 + 16 + 40 = 156.
    int width = 0;
    for (int i = 0; i < count(); ++i)
        width = std::max(width, metrics.horizontalAdvance(itemText(i)));
    // Room for an icon, the frame and a scroll bar.
    width += iconSize().width() + 40;
    if (view())
        view()->setMinimumWidth(width);
}

#include "moc_qzyvcombobox.cpp"
