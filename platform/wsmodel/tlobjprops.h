// The shared numbering of the workspace model: object types, property ids, modification bits,
// component roles, size policies and the other small enumerations that the model and every view
// of it agree on, together with the read interface of an object's display record.
#pragma once

#include <QtCore/QFlags>
#include <QtCore/QHash>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtCore/QVariant>

// Identifier of a workspace-model object.
using TLObjectID = unsigned long long;

class TLObjProps
{
    Q_GADGET
public:
    // Kinds of object; flag values, combinations name groups of kinds.
    enum ObjectType : unsigned int {
        NoType = 0x0,
        Bookmark = 0x1,
        Loop = 0x2,
        Container = 0x3,
        SummaryAnnotation = 0x4,
        Annotation = 0x8,
        SubDocumentIONode = 0x10,
        RecordNode = 0x20,
        Transformer = 0x40,
        NetworkNodes = 0x73,
        Node = 0x7f,
        FeatureLink = 0x100,
        AttributeLink = 0x200,
        Links = 0x300,
        FeaturePort = 0x400,
        AttributePort = 0x800,
        Ports = 0xc00,
        InputAttribute = 0x1000,
        OutputAttribute = 0x2000,
        ExposedAttribute = 0x4000,
        Attribute = 0xf000,
        Geometry = 0x8000,
        BreakpointObject = 0x10000,
        FeatureTypeObject = 0x40000,
        OutputFeatureType = 0x80000,
        FeatureTypes = 0xc0000,
        AttributeFamily = 0xcfc00,
        AllTypes = 0xfff7f,
    };
    Q_DECLARE_FLAGS(ObjectTypes, ObjectType)

    // What changed about an object, reported to the change notifiers.
    enum Modification : unsigned int {
        NoModification = 0x0,
        PropertiesModified = 0x1,
        PositionModified = 0x2,
        SizeModified = 0x4,
        ZOrderModified = 0x8,
        ComponentsModified = 0x10,
        ObjectLevelModifications = 0x1e,
        ComponentAdded = 0x20,
        LinkVertexModified = 0x40,
        LinkPointsModified = 0x80,
        ParameterModified = 0x100,
        ConnectionModified = 0x200,
        ImageModified = 0x400,
        KeepObjectInfo = 0x1000,
        CacheStateModified = 0x2000,
        DecorationModified = 0x4000,
        ToolbarModified = 0x8000,
        AllModifications = 0xffff,
    };
    Q_DECLARE_FLAGS(Modifications, Modification)

    // Keys of the typed properties of a display record.
    enum Property : int {
        SizePolicyProperty = 0,
        CanBeEnabledProperty = 1,
        EnabledProperty = 2,
        BannerLayoutProperty = 3,
        ImageStateProperty = 4,
        AnchorIDProperty = 5,
        FollowsOwnerProperty = 6,
        WordWrapWidthProperty = 7,
        DecorationImageProperty = 8,
        StatusProperty = 9,
        DecorationOnLeftProperty = 10,
        HasOutputsProperty = 11,
        HasInputsProperty = 12,
        AttachedObjectsProperty = 13,
        CollapsedProperty = 14,
        DisclosureStateProperty = 15,
        ParameterStateProperty = 16,
        ComponentRoleProperty = 17,
        ColourProperty = 18,
        SubDocumentIOTypeProperty = 19,
        StickyProperty = 20,
        BookmarkContentsProperty = 21,
        LinkIndexProperty = 22,
        LoopbackPortProperty = 23,
        ContainerPortProperty = 24,
        LoopDecorationImageProperty = 25,
        LoopContentsProperty = 26,
        IterationProperty = 27,
        CacheStateProperty = 28,
        PortTypeProperty = 29,
        KeywordProperty = 30,
        FormatProperty = 31,
        FromPortProperty = 32,
        ToPortProperty = 33,
        ItalicProperty = 34,
        LinkPointsProperty = 35,
        HasBreakpointProperty = 36,
        BreakpointEnabledProperty = 37,
        BreakpointHitProperty = 38,
        LinkStyleNameProperty = 39,
        HiddenProperty = 40,
        ObjectImageProperty = 41,
        HiddenActionsProperty = 42,
        FontProperty = 43,
        ToolbarActiveProperty = 44,
        FeatureCountLabelProperty = 45,
        FeatureCountModeProperty = 46,
        TextProperty = 47,
        TextColourProperty = 48,
        ColumnProperty = 49,
        PenWidthProperty = 50,
        PenStyleProperty = 51,
        TransformerTypeProperty = 52,
        JunctionProperty = 53,
        DataSourceProperty = 54,
        CustomColourProperty = 55,
        InputFeatureTypeOrderProperty = 56,
        OutputFeatureTypeOrderProperty = 57,
        // Whether the data viewer shows the object's cache (the "_view" pictures of its cache button).
        CacheViewingProperty = 58,
        // The number of features the object's cache holds, as text (its cache button's tool tip).
        CacheRecordCountProperty = 59,
        // The name of the palette entry a bookmark's colour was chosen from (absent: a custom colour).
        PaletteColourNameProperty = 60,
        // Whether a bookmark is listed in the bookmark navigator: absent or 0 by default, 1 listed, 2 left out.
        BookmarkNavigatorProperty = 61,
    };
    Q_ENUM(Property)

    // Which dimensions of an object may change (flag bits).
    enum SizePolicyFlag : int {
        FixedSize = 0x0,
        PreferredSize = 0x1,
        WidthResizable = 0x2,
        HeightResizable = 0x4,
        Resizable = 0x6,
        SizeToText = 0x8,
    };
    using SizePolicy = int;

    // Parts of a node's banner, by the names the theme uses.
    enum BannerComponent : int {
        Image = 0,
        ExpandButton = 1,
        Text = 2,
        ParamButton = 3,
        DataCacheButton = 4,
        InputPorts = 5,
    };
    Q_ENUM(BannerComponent)

    // The edit gestures a component offers (values of ComponentRoleProperty).
    enum ComponentRole : int {
        NoRole = 0,
        NameRole = 1,
        PropertiesRole = 2,
        PortRole = 3,
        AttributeRole = 4,
        RenameFirstRole = 5,
        TitleRole = 6,
        CollapseRole = 7,
    };

    enum HighlightType : int {
        NormalHover = 0,
        NormalSelect = 1,
        DragConnect = 2,
        PortConnect = 3,
        SmartDelete = 4,
        IncludeInRun = 5,
        Disconnect = 6,
        DiffAddition = 7,
        DiffDeletion = 8,
        DiffModification = 9,
        DiffAdditionFiltered = 10,
        DiffDeletionFiltered = 11,
        DiffModificationFiltered = 12,
        AIContextHover = 13,
    };
    Q_ENUM(HighlightType)

    enum PortType : int { NoPort = 0, InputPort = 1, OutputPort = 2 };
    enum CacheState : int {
        CacheMissing = 0,
        CacheUpdating = 1,
        CacheStaleUpdating = 2,
        CacheUpToDate = 3,
        CacheStale = 4,
        CacheIncomplete = 5
    };
    enum ImageFlag : int { Disabled = 1, Selected = 2, Hovered = 4, Pressed = 8 };
    Q_DECLARE_FLAGS(ImageFlags, ImageFlag)
    enum ParameterState : int { ParametersNormal = 0, ParametersUnedited = 1, ParametersError = 2 };
    enum FeatureCountMode : int { CountNormal = 0, CountRejected = 1, CountUnavailable = 2, CountOld = 3 };
    enum DisclosureState : int { NoDisclosure = 0, Disclosed = 1, Undisclosed = 2, PartlyDisclosed = 3 };
    enum Preposition : int { NoPreposition = 0, PrepositionTo = 1 };

    // Comparison state of an object, dataset or parameter, set by the comparison views.
    enum DiffType : int { DiffNone = 0, DiffAdded = 1, DiffDeleted = 2, DiffModified = 3, DiffIdentical = 4 };

    // An identifier that names one object in every copy of a document: a UUID text and a number.
    struct PersistentID
    {
        QString uuid;
        int number = 0;
        bool isNull() const { return uuid.isEmpty() && number == 0; }
        bool operator==(const PersistentID& o) const { return uuid == o.uuid && number == o.number; }
        bool operator!=(const PersistentID& o) const { return !(*this == o); }
        bool operator<(const PersistentID& o) const { return uuid == o.uuid ? number < o.number : uuid < o.uuid; }
        QString toString() const { return number ? uuid + QLatin1Char('#') + QString::number(number) : uuid; }
        static PersistentID fromString(const QString& text);
        static PersistentID create();
    };

    // Group name of an exact type value, as theme keys use it.
    static QString ObjectTypeString(ObjectType type);

    virtual ~TLObjProps() = default;
    virtual TLObjProps& operator=(const TLObjProps& other) = 0;
    virtual TLObjectID objectID() const = 0;
    virtual TLObjectID parentID() const = 0;
    virtual ObjectType objectType() const = 0;
    virtual QPointF location() const = 0;
    virtual QSizeF size() const = 0;
    virtual double zValue() const = 0;
    virtual QString name() const = 0;
    virtual QString title() const = 0;
    virtual QString description() const = 0;
    virtual QString toolTip() const = 0;
    virtual QString statusTip() const = 0;
    virtual QString objectName() const = 0;
    virtual PersistentID persistentID() const = 0;
    virtual bool isVisible() const = 0;
    virtual bool isMissing() const = 0;
    virtual QString image() const = 0;
    virtual QVariant property(Property id) const = 0;
    virtual bool hasProperty(Property id) const = 0;

    // Reads a property converted to T; a missing or unconvertible value gives T's default.
    template <typename T>
    void getProperty(Property id, T& value) const
    {
        const QVariant v = property(id);
        value = (v.isValid() && v.canConvert<T>()) ? v.value<T>() : T();
    }

    // The translated name of the record's kind; defined by the editor's object actions.
    QString objectTypeDescription(Preposition preposition) const;

    // Whether the canvas may fit the object to its contents: its size policy lets the width or the
    // height change, and an open bookmark, loop or container holds something.
    bool isAutoResizable() const;

protected:
    TLObjProps() = default;
    TLObjProps(const TLObjProps&) = default;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TLObjProps::ObjectTypes)
Q_DECLARE_OPERATORS_FOR_FLAGS(TLObjProps::Modifications)
Q_DECLARE_OPERATORS_FOR_FLAGS(TLObjProps::ImageFlags)

inline size_t qHash(TLObjProps::Property key, size_t seed = 0) noexcept
{
    return qHash(int(key), seed);
}
inline size_t qHash(TLObjProps::Modification key, size_t seed = 0) noexcept
{
    return qHash(uint(key), seed);
}
inline size_t qHash(const TLObjProps::PersistentID& id, size_t seed = 0) noexcept
{
    return qHash(id.uuid, seed) ^ qHash(id.number, seed);
}

// True when the type is non-zero and has no bit outside the mask.
inline bool tlTypeWithin(unsigned int type, unsigned int mask)
{
    return type != 0 && (type & ~mask) == 0;
}

Q_DECLARE_METATYPE(TLObjProps::PersistentID)
