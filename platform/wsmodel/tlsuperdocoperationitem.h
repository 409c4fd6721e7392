// One row of the edit history: when the step was done, its description, the user's own
// description and the canvas screenshot taken for it.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QMetaType>
#include <QtCore/QString>

class TLSuperDocOperation;

class TLSuperDocOperationItem
{
public:
    TLSuperDocOperationItem(const TLSuperDocOperation* op, const QString& description, const QDateTime& time);

    // A number of this item alone, never given to another item in the process: something that must
    // find the item again later (an entry of the Undo drop-down) keeps it instead of the pointer, which
    // may dangle once the history has moved on. Items made later have larger numbers.
    quint64 serial() const { return serial_; }

    const TLSuperDocOperation* operation() const { return op_; }
    QString description() const { return description_; }
    QDateTime time() const { return time_; }
    QString userDescription() const { return userDescription_; }
    void setUserDescription(const QString& text) { userDescription_ = text; }
    // The description to show: the user's own when there is one.
    QString displayDescription() const { return userDescription_.isEmpty() ? description_ : userDescription_; }
    // The screenshot as a pixmap written with a data stream.
    QByteArray screenshot() const { return screenshot_; }
    void setScreenshot(const QByteArray& data) { screenshot_ = data; }

private:
    quint64 serial_;
    const TLSuperDocOperation* op_;
    QString description_;
    QDateTime time_;
    QString userDescription_;
    QByteArray screenshot_;
};

// Declared with the class, so that no unit can use the pointer in a QVariant before the declaration.
Q_DECLARE_METATYPE(TLSuperDocOperationItem*)
