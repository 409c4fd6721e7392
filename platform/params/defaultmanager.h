// Named sets of remembered parameter values, kept in the settings under a context (a workspace
// title, a dialog's name). One set of a context is its primary set.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace ui::param::model {

class DefaultManager
{
public:
    // The set the values saved as a workspace's defaults go to, and the set of values remembered
    // for the next run of an object.
    static const QString kZyvDefaultSetId;
    static const QString kZyvObjDefaultSetId;

    explicit DefaultManager(const QString& context = QString());

    const QString& context() const { return context_; }
    void setContext(const QString& context) { context_ = context; }

    QStringList defaultSetIds() const;
    QHash<QString, QString> getValuesForDefaultSet(const QString& setId) const;
    // Replaces the values of a set (an empty hash leaves the set empty but present).
    void updateDefaultSetValues(const QString& setId, const QHash<QString, QString>& values);
    void removeDefaultSet(const QString& setId);

    // The primary set: kZyvDefaultSetId unless another was chosen.
    QString primaryDefaultSetId() const;
    void setPrimaryDefaultSet(const QString& setId);
    QHash<QString, QString> getValuesForPrimaryDefaultSet() const;

    // Copies every set of the first of the given contexts that has any into this context; true
    // when something was copied.
    bool copyContext(const QStringList& earlierContexts);

private:
    QString groupKey() const;
    static QString groupKey(const QString& context);

    QString context_;
};

} // namespace ui::param::model
