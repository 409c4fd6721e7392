// A transformer definition read from the old text form (.zqx): the definition the editor works on,
// plus, per version, what that form holds and the definition has no place for (the inner workspace
// body and header tags without a field). The editor ignores the unmigrated data; it is kept so that a
// caller can show or log what a conversion to .zqxj leaves behind.
#pragma once

#include "transformer.h"

#include <params/iuicontext.h>

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace ui::xform::def {

struct UnmigratedVersionData
{
    QStringList body; // lines between BODY_BEGIN and BODY_END, as read
    QList<QPair<QString, QString>> headerTags; // file header tags without a definition field, decoded
    bool operator==(const UnmigratedVersionData&) const = default;
};

struct ZQXTransformer
{
    Transformer transformer;
    std::map<int, UnmigratedVersionData> unmigrated; // by version number
};

// The UI context of a definition read from a .zqx file: it knows the file and offers no user
// parameters, deployment parameters or value types of its own.
class OldZqxContext : public ui::param::def::IUIContext
{
public:
    explicit OldZqxContext(const QString& path);

    QString filename() const override { return path_; }
    // A definition read from a file creates no parameters.
    bool promptParameterCreation(QWidget*, ui::param::def::Parameter&, const QList<QString>&) const override
    {
        return false;
    }
    const ui::param::def::Form* getUserParameters() const override { return &userParameters_; }
    QStringList getDeploymentParameters() const override { return {}; }
    unsigned getSupportedValueTypes() const override;
    unsigned getSupportedValueTypes(const QString& parameter) const override;

private:
    QString path_;
    ui::param::def::Form userParameters_;
};

// Reads the definitions of a .zqx file (the format holds one). Every problem is appended to errors as
// "line N: reason" (the reason alone when the whole file is concerned); a version without a
// CHANGE_LOG line is reported with the word CHANGE_LOG and still read. Parameter lines that cannot be
// read are reported with their line and left out of the version's form. keepGeneratedGroupNames is
// handed to the form builder. A file that cannot be read, or is not a .zqx file, gives no definition.
std::vector<ZQXTransformer> readZQXTransformersFromFile(const QString& path, const OldZqxContext& context,
                                                        QList<QString>& errors, bool keepGeneratedGroupNames);
// The same over file contents already read (path is only used by the context's callers).
std::vector<ZQXTransformer> readZQXTransformers(const QByteArray& contents, QList<QString>& errors,
                                                bool keepGeneratedGroupNames);

} // namespace ui::xform::def
