// One row of the edit history: when the step was done, its description, the user's own
// description and the canvas screenshot taken for it.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>

class TLSuperDocOperation;

class TLSuperDocOperationItem
{
public:
    TLSuperDocOperationItem(const TLSuperDocOperation* op, const QString& description, const QDateTime& time);

    const TLSuperDocOperation* operation() const { return m_op; }
    QString description() const { return m_description; }
    QDateTime time() const { return m_time; }
    QString userDescription() const { return m_userDescription; }
    void setUserDescription(const QString& text) { m_userDescription = text; }
    // The description to show: the user's own when there is one.
    QString displayDescription() const { return m_userDescription.isEmpty() ? m_description : m_userDescription; }
    // The screenshot as a pixmap written with a data stream.
    QByteArray screenshot() const { return m_screenshot; }
    void setScreenshot(const QByteArray& data) { m_screenshot = data; }

private:
    const TLSuperDocOperation* m_op;
    QString m_description;
    QDateTime m_time;
    QString m_userDescription;
    QByteArray m_screenshot;
};
