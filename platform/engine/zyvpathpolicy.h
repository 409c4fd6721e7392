// Where the paths of readers, writers and file readers inside the flow may lead: a path the user wrote
// may be absolute; a relative one resolves in the workspace's folder and must stay inside it; a path
// built from feature attributes must stay inside that folder whatever it says (no ".." out of it, no
// absolute path elsewhere, no symbolic link out of it).
#pragma once

#include <QtCore/QString>

#include <optional>

class ZYVPathPolicy
{
public:
    explicit ZYVPathPolicy(QString workspaceFolder);

    // The absolute path for a value; nothing, with the reason, when the value may not lead there.
    // `fromAttributes`: the value was built from feature attributes.
    std::optional<QString> resolve(const QString& value, bool fromAttributes, QString* reason) const;

private:
    bool inside(const QString& cleanPath) const;

    QString folder_;
};
