// The fixed words of telemetry events: where in the user interface an action came from, how it was
// started, and the attribute keys and values that events carry.
#pragma once

namespace zyv::internal::_v0::telemetry {

// The user-interface element that started an action. Stored as its number.
enum class ActionContextComponent : int {
    MainMenuBar = 0,
    FileExamples = 2,
    StartView = 3,
    TabBar = 5,
    NotificationBanner = 7,
    QuickAdd = 11,
    CanvasDrop = 12,
    Gallery = 12,
    StartPageShortcut = 13,
};

// How the user started an action. Stored as its number.
enum class ActionContextInput : int {
    None = 0,
    MouseClick = 1,
    NextPreviousCommand = 2,
    KeyboardShortcut = 3,
};

namespace event::attributes {

inline constexpr char kActionContextComponent[] = "action_context_component";
inline constexpr char kActionContextInput[] = "action_context_input";
inline constexpr char kDocumentType[] = "document.type";
inline constexpr char kDocumentScope[] = "document.scope";
inline constexpr char kDocumentUuid[] = "document.uuid";
inline constexpr char kTransformerType[] = "transformer.type";
inline constexpr char kTransformerVersion[] = "transformer.version";
inline constexpr char kQuery[] = "query";
inline constexpr char kItemName[] = "item.name";
inline constexpr char kItemPublisher[] = "item.publisher";
inline constexpr char kItemGroup[] = "item.group";
inline constexpr char kTab[] = "tab";

// Values of document.scope.
inline constexpr char kRoot[] = "root";
inline constexpr char kTransformer[] = "transformer";

// Values of document.type.
inline constexpr char kDocumentTypeTemplate[] = "template";
inline constexpr char kDocumentTypeWorkspace[] = "workspace";
inline constexpr char kDocumentTypeDatasource[] = "datasource";
inline constexpr char kDocumentTypeTransformer[] = "transformer";
inline constexpr char kDocumentTypeUnknown[] = "unknown";

} // namespace event::attributes

} // namespace zyv::internal::_v0::telemetry
