// An item of the transformer gallery's tree: a folder, a transformer (catalogue, embedded or Pellox) or an
// information line. Plain classes, not Qt objects; every item but the root lives in one container, which
// owns it. The gallery item model turns the virtual queries into display data.
#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QAction;

class QZYVTgItem
{
public:
    enum ItemType : int {
        NoType = 0,
        NativeTransformer = 1,
        EmbeddedTransformer = 2,
        LinkedTransformer = 3,
        PelloxOfficialTransformer = 4,
        PelloxVerifiedTransformer = 5,
        PelloxCommunityTransformer = 6,
        Folder = 7,
        PelloxFolder = 8,
        OfficialFolder = 9,
        VerifiedFolder = 10,
        CommunityFolder = 11,
        EmbeddedFolder = 12,
        SearchFolder = 13,
        Information = 14,
    };
    enum IconType : int { NoIcon = 0, NativeIcon = 1, EmbeddedIcon = 2, LinkedIcon = 3, RemoteIcon = 4, PackagedIcon = 5 };
    enum Action : int { Insert = 0, DeleteDefinition = 1 };
    using OptCatAddFunc = std::optional<std::function<void(const QString&, QZYVTgItem*)>>;

    QZYVTgItem() = default;
    virtual ~QZYVTgItem();
    QZYVTgItem(const QZYVTgItem&) = delete;
    QZYVTgItem& operator=(const QZYVTgItem&) = delete;

    virtual int numChildren() const { return 0; }
    virtual QZYVTgItem* childAt(int) const { return nullptr; }
    virtual int indexOf(const QZYVTgItem*) const { return -1; }
    virtual QString text() const { return QString(); }
    virtual QString filterText() const { return text(); }
    virtual QString name() const { return QString(); }
    virtual int type() const { return NoType; }
    virtual int icon() const { return NoIcon; }
    virtual bool enabled() const { return true; }
    virtual QString tooltip() const { return text(); }
    virtual QString mdText() const { return QString(); }
    virtual void onSelected() const { }
    virtual void onActionTriggered(Action) { }
    virtual int numActions() const { return 0; }
    // New actions, owned by the caller.
    virtual QList<QAction*> actions() const { return {}; }
    virtual int textStyle() const { return 0; }

    // Whether the type is one of the transformer kinds (1 to 6).
    static bool isTransformerType(int type) { return type >= NativeTransformer && type <= PelloxCommunityTransformer; }

    // The container that holds the item; set by the container.
    QZYVTgItem* parent = nullptr;
};

