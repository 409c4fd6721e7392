// One workspace parameter as a resource parameter of a publish: the owner's parameter, read afresh on
// every question and written directly (no undo step; the resource manager writes the stored values
// back when it is reset).
#pragma once

#include "server/qzyvserverresource.h"
#include "wsmodel/tlparameterownerentry.h"

#include <memory>

namespace QZYVServerResource {

class TLParameter : public IParameter
{
public:
    explicit TLParameter(const TLParameterOwnerEntry& entry);
    ~TLParameter() override;
    TLParameter(const TLParameter&) = delete;
    TLParameter& operator=(const TLParameter&) = delete;

    QString uid() const override;
    QString description() const override;
    QString value() const override;
    QString rawValue() const override;
    bool isEncoded() const override;
    bool isParameterReference() const override;
    // Hidden now by the parameter's conditions (a parameter hidden for good is not "conditionally").
    bool isConditionallyHidden() const override;
    bool isEnabled() const override;
    QString updateValue(const QString& value) override;
    // Each path of the value (paths separated by blanks, quoted when they hold one) whose absolute form,
    // resolved against the workspace's folder, is a key of `paths` becomes the key's value; the rest of
    // the text stays as it was, and an encoded value is written encoded again. In a table only the parts
    // of the columns that name files to read are rewritten; in a conditional value only the values it
    // may take, never its conditions. A relative key matches no path.
    QString replaceResourcePaths(const QHash<QString, QString>& paths) override;
    QString removeSystemMacros() override;
    void setZipPaths(const QHash<QString, QList<QString>>& paths) override;
    QHash<QString, QList<QString>> zipPaths() const override;
    bool isPublished() const override;
    bool isTable() const override;
    QStringList getTableInputParameterValues() const override;

private:
    struct Private;
    QString rewritePaths(const QString& text, const QHash<QString, QString>& paths, bool encoded) const;

    std::unique_ptr<Private> d_;
};

} // namespace QZYVServerResource
