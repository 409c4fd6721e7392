// A folder named by its path, with paths kept inside it.
#pragma once

#include <QtCore/QString>

namespace vxk {

class ZYVDirectory
{
public:
    explicit ZYVDirectory(const QString& path);

    const QString& path() const noexcept { return path_; }
    bool exists() const;
    // Creates the folder and its missing parents; answers whether it exists afterwards.
    bool create() const;
    bool removeRecursively() const;

    // The path of relative inside the folder, or an empty text when relative is absolute or climbs
    // out of the folder ("../x", "a/../../x").
    QString filePathInside(const QString& relative) const;

private:
    QString path_;
};

} // namespace vxk
