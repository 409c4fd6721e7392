// An edit of the version-information editor (change log, upgrade warning, comments).
#pragma once

#include <uicore/qzyvapplicationoperation.h>

#include <QList>
#include <QString>

#include <optional>

class ZqxVersionInfoWidget;

class ZqxVersionInfoOperation : public QZYVApplicationOperation
{
public:
    struct Values
    {
        QList<QString> changeLog;
        std::optional<QString> upgradeWarning;
        QList<QString> comments;
        bool operator==(const Values&) const = default;
    };

    ZqxVersionInfoOperation(ZqxVersionInfoWidget& editor, const Values& previous);
    ~ZqxVersionInfoOperation() override;

    void setPrev(const Values& values) { previous_ = values; }
    void setChanged(const Values& values) { changed_ = values; }
    const Values& previous() const { return previous_; }
    // The change log, then the comments, then the warning (an empty field equals an absent or empty
    // previous warning).
    bool isChanged() const;

    void doOperation() override;
    void undoOperation() override;

private:
    ZqxVersionInfoWidget& editor_;
    Values previous_;
    Values changed_;
};
