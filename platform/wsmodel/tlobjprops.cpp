/*
 * Turns persistent ids from and to text, and answers questions about a display record from its
 * type and properties. Parsing and creating ids use no shared state of the class. The record
 * questions go through the virtual objectType(), hasProperty() and property(), so they work for
 * any implementation and read the current values on each call. Type values are matched whole in
 * the name lookups, not bit by bit.
 */
#include "tlobjprops.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRandomGenerator>
#include <QtCore/QUuid>

#include <array>
#include <cstring>

// Reverses toString(), which leaves out the '#' part when the number is 0. "abc#7" gives uuid
// "abc" and number 7. Text without a valid number after its last '#', such as "abc#x" or "abc#",
// is kept whole as the uuid with number 0, so parsing never fails.
TLObjProps::PersistentID TLObjProps::PersistentID::fromString(const QString& text)
{
    PersistentID id;
    // The last '#' splits the text, so a uuid part may itself contain one: "a#b#3" gives "a#b" and
    // 3.
    const int hash = text.lastIndexOf(QLatin1Char('#'));
    if (hash < 0) {
        id.uuid = text;
        return id;
    }
    bool ok = false;
    const int number = text.mid(hash + 1).toInt(&ok);
    if (!ok) {
        id.uuid = text;
        return id;
    }
    id.uuid = text.left(hash);
    id.number = number;
    return id;
}

TLObjProps::PersistentID TLObjProps::PersistentID::create()
{
    // A random (version 4) UUID from the fast generator: persistent ids must be unique, not
    // secret, and the system generator costs microseconds per call on some machines. Written out
    // here as QUuid writes it without braces (every object gets one, and a large workspace has
    // hundreds of thousands).
    quint32 words[4];
    QRandomGenerator::global()->fillRange(words);
    unsigned char bytes[16];
    std::memcpy(bytes, words, sizeof bytes);
    // The high half of byte 6 becomes 4, the version digit: 0xab turns into 0x4b.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    // The top two bits of byte 8 become binary 10, the variant: 0xff turns into 0xbf, so the
    // fourth group starts with 8, 9, a or b.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    // Each byte's two hexadecimal digits at once.
    static constexpr auto kPairs = [] {
        constexpr char16_t digits[] = u"0123456789abcdef";
        std::array<std::array<char16_t, 2>, 256> pairs{};
        for (int b = 0; b < 256; ++b)
            pairs[std::size_t(b)] = {digits[b >> 4], digits[b & 0x0f]};
        return pairs;
    }();
    PersistentID id;
    // 32 digits and 4 hyphens. The characters start out uninitialized, so the writes below must
    // fill exactly 36.
    id.uuid = QString(36, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(id.uuid.data());
    // Writes bytes from up to but not including to, moving out on by two characters a byte; 0xa7
    // becomes "a7".
    const auto put = [&out, &bytes](int from, int to) {
        for (int i = from; i < to; ++i) {
            std::memcpy(out, kPairs[bytes[i]].data(), 2 * sizeof(char16_t));
            out += 2;
        }
    };
    put(0, 4);
    *out++ = u'-';
    put(4, 6);
    *out++ = u'-';
    put(6, 8);
    *out++ = u'-';
    put(8, 10);
    *out++ = u'-';
    put(10, 16);
    return id;
}

QString TLObjProps::ObjectTypeString(ObjectType type)
{
    // Only exact values match: a mask such as Links (0x300) falls through to "Object".
    switch (static_cast<unsigned int>(type)) {
    case 0x1: return QStringLiteral("Bookmark");
    case 0x2: return QStringLiteral("Loop");
    case 0x3: return QStringLiteral("Container");
    case 0x4: return QStringLiteral("SummaryAnnotation");
    case 0x8: return QStringLiteral("Annotation");
    case 0x10: return QStringLiteral("SubDocumentIONode");
    case 0x20: return QStringLiteral("RecordNode");
    case 0x40: return QStringLiteral("Transformer");
    case 0x7f: return QStringLiteral("Node");
    case 0x100: return QStringLiteral("FeatureLink");
    case 0x200: return QStringLiteral("AttributeLink");
    case 0x400:
    case 0x800: return QStringLiteral("Port");
    case 0x1000:
    case 0x2000:
    case 0x4000:
    case 0xf000: return QStringLiteral("Attribute");
    case 0x8000: return QStringLiteral("Geometry");
    case 0x10000: return QStringLiteral("Breakpoint");
    case 0x40000:
    case 0xc0000: return QStringLiteral("FeatureType");
    default: return QStringLiteral("Object");
    }
}

bool TLObjProps::isAutoResizable() const
{
    // Either resize bit is enough: a policy of 0x2 passes, while 0x1 or 0x8 alone does not.
    if (!hasProperty(SizePolicyProperty) || !(property(SizePolicyProperty).toInt() & Resizable))
        return false;
    // An open bookmark, loop or container follows its contents: with none it keeps its size.
    const unsigned type = unsigned(objectType());
    // The range covers the values 1 to 3. A collapsed one skips the contents test and counts as
    // resizable.
    if (type >= Bookmark && type <= Container && !property(CollapsedProperty).toBool()) {
        const auto contents = property(BookmarkContentsProperty).value<QList<unsigned long long>>();
        return !contents.isEmpty()
            || !property(LoopContentsProperty).value<QList<unsigned long long>>().isEmpty();
    }
    return true;
}

QString TLObjProps::objectTypeDescription(Preposition preposition) const
{
    const bool to = preposition == PrepositionTo;
    // Both forms of each kind are listed whole, so that translators see complete texts.
    const auto text = [to](const char* plain, const char* toForm) {
        // The source text is itself the lookup key in the "QObject" context, so rewording one
        // loses its existing translations.
        return QCoreApplication::translate("QObject", to ? toForm : plain);
    };
    switch (unsigned(objectType())) {
    case Bookmark: return text("Bookmark", "to Bookmark");
    case Loop: return text("Loop", "to Loop");
    case SummaryAnnotation: return text("Summary Annotation", "to Summary Annotation");
    case Annotation: return text("Annotation", "to Annotation");
    case SubDocumentIONode: {
        // Every branch returns, so control never runs on into the record node case. An invalid
        // variant converts to 0 and reads as an input.
        switch (property(SubDocumentIOTypeProperty).toInt()) {
        case 0: return text("Transformer Input", "to Transformer Input");
        case 1: return text("Transformer Output", "to Transformer Output");
        case 2: return text("Transformer Loop", "to Transformer Loop");
        default: return text("Transformer IO Node", "to Transformer IO Node");
        }
    }
    case RecordNode:
    case FeatureTypeObject: return text("Feature Type", "to Feature Type");
    case Transformer: return text("Transformer", "to Transformer");
    case FeatureLink: return text("Connection", "to Connection");
    case AttributeLink: return text("Attribute Connection", "to Attribute Connection");
    case FeaturePort:
    case AttributePort: return text("Port", "to Port");
    case InputAttribute:
    case OutputAttribute:
    case ExposedAttribute:
    case Attribute: return text("Attribute", "to Attribute");
    case Geometry: return text("Geometry", "to Geometry");
    case BreakpointObject: return text("Breakpoint", "to Breakpoint");
    default: return text("Object", "to Object");
    }
}

#include "moc_tlobjprops.cpp"
