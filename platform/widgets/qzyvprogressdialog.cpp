#include "widgets/qzyvprogressdialog.h"

#include "widgets/qzyvobjectname.h"

QZYVProgressDialog::QZYVProgressDialog(QWidget* parent, Qt::WindowFlags flags) : QProgressDialog(parent, flags)
{
    QZYVSetObjectName(this, QStringLiteral("ProgressDialog"));
    setMinimumDuration(0);
    setAutoClose(false);
    setAutoReset(false);
}

QZYVProgressDialog::QZYVProgressDialog(const QString& title, const QString& label, int minimum, int maximum,
                                       QWidget* parent, Qt::WindowFlags flags)
    : QZYVProgressDialog(parent, flags)
{
    setWindowTitle(title);
    setLabelText(label);
    setRange(minimum, maximum);
}

QZYVProgressDialog::~QZYVProgressDialog() = default;

bool QZYVProgressDialog::isBusyIndicator() const
{
    return minimum() == 0 && maximum() == 0;
}

#include "moc_qzyvprogressdialog.cpp"
