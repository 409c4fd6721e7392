#include "zqwtext.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QLocale>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QFont>

#include <charconv>
#include <cmath>

QString ZQWText::number(double value)
{
    if (value == 0)
        return QStringLiteral("0"); // also for -0
    // Places and sizes are mostly whole numbers: below 100,000 the shortest form of one is its
    // digits (from 100,000 on it may be "1e+05"), written without the general conversion.
    if (value > -100000 && value < 100000) {
        // The range test has already turned away NaN and values too big for an int, so the cast is
        // defined. 12.0 survives the trip through int and gives "12"; 12.5 becomes 12, differs,
        // and goes on to the general form.
        const int whole = int(value);
        if (double(whole) == value)
            return QString::number(whole);
    }
    // For a finite value these are the fewest digits that read back as the same double, so
    // repeated saving and loading does not drift.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

namespace {
// The text as ASCII in `buffer`; false when it is longer or holds anything else.
bool zqwtextAscii(const QString& text, char (&buffer)[64], qsizetype& length)
{
    // Set even when the answer is false, so it means something only after true. No terminator is
    // written here: the text ends at `length`.
    length = text.size();
    if (length == 0 || length >= qsizetype(sizeof buffer))
        return false;
    const QChar* c = text.constData();
    for (qsizetype i = 0; i < length; ++i) {
        if (c[i].unicode() >= 128)
            return false;
        buffer[i] = char(c[i].unicode());
    }
    return true;
}

// Most numbers of a body are short whole numbers (places, sizes, versions): read here when the text
// is one, with at most 15 digits, so exactly what the general reading below gives. False leaves the
// text to it, which also decides what is refused.
bool zqwtextPlainInteger(const QString& text, qint64& value)
{
    const qsizetype length = text.size();
    const QChar* c = text.constData();
    // A plus is skipped only when something follows it, so a lone "+" stays in place and fails as
    // a non-digit. Empty text leaves `digits` at 0 and is turned away below without touching c[0].
    qsizetype i = length > 1 && c[0] == QLatin1Char('+') ? 1 : 0;
    const bool negative = i < length && c[i] == QLatin1Char('-');
    if (negative)
        ++i;
    const qsizetype digits = length - i;
    if (digits < 1 || digits > 15)
        return false;
    qint64 v = 0;
    for (; i < length; ++i) {
        const char16_t d = c[i].unicode();
        if (d < '0' || d > '9')
            return false;
        v = v * 10 + (d - '0');
    }
    value = negative ? -v : v;
    return true;
}
} // namespace

bool ZQWText::toDouble(const QString& text, double& value)
{
    // The integer 0 has lost its sign, so the text itself is searched for a minus to tell "-0"
    // from "0".
    if (qint64 whole = 0; zqwtextPlainInteger(text, whole)) {
        // "-0" reads as negative zero, as below.
        value = whole == 0 && text.contains(QLatin1Char('-')) ? -0.0 : double(whole);
        return true;
    }
    // The 63 usable characters are ample for what number() writes: the shortest form of a double
    // needs about 24 at most.
    char buffer[64] = {};
    qsizetype length = 0;
    if (!zqwtextAscii(text, buffer, length))
        return false;
    // std::from_chars accepts a leading minus but not a plus, so the plus is stepped over here.
    const char* begin = buffer + (buffer[0] == '+' && length > 1 ? 1 : 0);
    double v = 0;
    const auto [end, error] = std::from_chars(begin, buffer + length, v);
    // The end test refuses trailing characters, as in "1.5x", where parsing stops early without an
    // error. from_chars also reads "inf" and "nan", which the finite test keeps out of the result.
    if (error != std::errc() || end != buffer + length || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

// Both bounds are inclusive and are tested on the short path as well as on the general one.
// `value` keeps its old content when the answer is false.
bool ZQWText::toInt(const QString& text, qint64 minimum, qint64 maximum, qint64& value)
{
    if (qint64 whole = 0; zqwtextPlainInteger(text, whole)) {
        if (whole < minimum || whole > maximum)
            return false;
        value = whole;
        return true;
    }
    // Reached by text of 16 digits or more and by text that is no plain whole number. Overflow
    // comes back as an error, so "9223372036854775808" is refused rather than wrapped, and "12.5"
    // stops at the point and fails the end test.
    char buffer[64] = {};
    qsizetype length = 0;
    if (!zqwtextAscii(text, buffer, length))
        return false;
    const char* begin = buffer + (buffer[0] == '+' && length > 1 ? 1 : 0);
    qint64 v = 0;
    const auto [end, error] = std::from_chars(begin, buffer + length, v);
    if (error != std::errc() || end != buffer + length || v < minimum || v > maximum)
        return false;
    value = v;
    return true;
}

// The match is exact: "True" and " 1" are refused, and `value` is then left as it was.
bool ZQWText::toBool(const QString& text, bool& value)
{
    if (text == QLatin1String("1") || text == QLatin1String("true")) {
        value = true;
        return true;
    }
    if (text == QLatin1String("0") || text == QLatin1String("false")) {
        value = false;
        return true;
    }
    return false;
}

// The points (1, 2) and (3.5, 4) give "1,2 3.5,4". QString::number ignores the locale and writes a
// decimal point, which leaves the comma free as a separator. An empty list gives empty text, which
// toPoints() reads as an empty list again.
QString ZQWText::points(const QList<QPointF>& points)
{
    QStringList parts;
    parts.reserve(points.size());
    for (const QPointF& p : points)
        parts.append(number(p.x()) + QLatin1Char(',') + number(p.y()));
    return parts.join(QLatin1Char(' '));
}

bool ZQWText::toPoints(const QString& text, QList<QPointF>& points, int maximum)
{
    // Cleared before anything is checked, so a failure can leave a partial list: "1,2 3" answers
    // false with (1, 2) already stored.
    points.clear();
    const QStringView view(text);
    if (view.trimmed().isEmpty())
        return true;
    const auto items = view.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Tested before the reserve and the parsing, so the limit also bounds the memory and work
    // spent on an overlong text.
    if (items.size() > maximum)
        return false;
    points.reserve(items.size());
    for (QStringView item : items) {
        const qsizetype comma = item.indexOf(QLatin1Char(','));
        if (comma < 0)
            return false;
        double x = 0, y = 0;
        // The split is at the first comma, so "1,2,3" hands "2,3" to the second read, which
        // refuses it. An empty half, as in "1,", is refused too.
        if (!toDouble(item.left(comma).toString(), x) || !toDouble(item.mid(comma + 1).toString(), y))
            return false;
        points.append(QPointF(x, y));
    }
    return true;
}

namespace {
QStringList zqwtextNumbers(std::initializer_list<double> values)
{
    QStringList parts;
    for (double v : values)
        parts.append(ZQWText::number(v));
    return parts;
}

bool zqwtextReadNumbers(const QString& text, int count, QList<double>& out)
{
    // Empty parts are kept, so "1,2," counts as three and fails when two are wanted. After a wrong
    // count `out` is untouched; after a bad number it may be partly filled.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != count)
        return false;
    out.clear();
    for (const QString& p : parts) {
        double v = 0;
        if (!ZQWText::toDouble(p, v))
            return false;
        out.append(v);
    }
    return true;
}

// The values a "variant" property may hold: plain values, byte arrays and strings, and lists and
// maps of them, nested at most kZqwVariantDepth deep. The saver writes nothing else, and the
// reader checks the stream against the same rule before Qt decodes it, so a crafted property can
// neither recurse without bound nor name a type with a constructor of its own.
constexpr int kZqwVariantDepth = 16;

// The outermost value is depth 1, here and in the stream check, and the two must count alike or
// saved values could be refused on reading. A list at depth 16 passes only when empty, since its
// items would be at 17. An invalid variant has no case, so a list holding one is refused.
bool zqwtextWritableVariant(const QVariant& value, int depth)
{
    if (depth > kZqwVariantDepth)
        return false;
    switch (value.userType()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QStringList: return true;
    case QMetaType::QVariantList:
        for (const QVariant& v : value.toList())
            if (!zqwtextWritableVariant(v, depth + 1))
                return false;
        return true;
    case QMetaType::QVariantMap:
        for (const QVariant& v : value.toMap())
            if (!zqwtextWritableVariant(v, depth + 1))
                return false;
        return true;
    default: return false;
    }
}

// Walks a QDataStream'd QVariant without building it. Sets `reason` and answers false at the first
// byte that breaks the rule above.
class ZqwVariantStreamCheck
{
public:
    // Keeps pointers into `bytes` rather than a copy, so the array must outlive the check and stay
    // unchanged during it.
    explicit ZqwVariantStreamCheck(const QByteArray& bytes)
        : p_(reinterpret_cast<const uchar*>(bytes.constData())), end_(p_ + bytes.size())
    { }

    bool check(QString& reason)
    {
        if (!variant(1))
            return fail(reason);
        // A well-formed value followed by more data is refused, so the stream must be one value
        // exactly.
        if (p_ != end_) {
            reason_ = QStringLiteral("bytes after the value");
            return fail(reason);
        }
        return true;
    }

private:
    bool fail(QString& reason)
    {
        reason = reason_;
        return false;
    }
    bool take(qsizetype n)
    {
        // Compares against what is left instead of moving the pointer first, so `p_` never passes
        // `end_`.
        if (end_ - p_ < n) {
            reason_ = QStringLiteral("the value is cut short");
            return false;
        }
        p_ += n;
        return true;
    }
    bool u32(quint32& v)
    {
        if (end_ - p_ < 4) {
            reason_ = QStringLiteral("the value is cut short");
            return false;
        }
        // Big-endian, the QDataStream default: the bytes 0, 0, 1, 2 give 258.
        v = (quint32(p_[0]) << 24) | (quint32(p_[1]) << 16) | (quint32(p_[2]) << 8) | quint32(p_[3]);
        p_ += 4;
        return true;
    }
    // A QString or QByteArray: a 32-bit byte length (all ones for null), then the bytes.
    bool bytes(bool utf16)
    {
        quint32 n = 0;
        if (!u32(n))
            return false;
        if (n == 0xffffffffu)
            return true;
        // The length counts bytes, not characters, and a UTF-16 unit takes two: "abc" is stored as
        // length 6 and then six bytes.
        if (utf16 && n % 2) {
            reason_ = QStringLiteral("a string of odd length");
            return false;
        }
        return take(qsizetype(n));
    }
    // A count of items, bounded by what is left (each item takes at least `least` bytes).
    bool count(quint32& n, qsizetype least)
    {
        if (!u32(n))
            return false;
        // With 20 bytes left and `least` 5, a count of 4 passes and 5 is refused. This keeps a
        // huge count from driving the loops, or a later allocation by Qt, beyond what the data
        // could hold.
        if (qsizetype(n) > (end_ - p_) / least) {
            reason_ = QStringLiteral("a count larger than the value");
            return false;
        }
        return true;
    }
    bool variant(int depth)
    {
        if (depth > kZqwVariantDepth) {
            reason_ = QStringLiteral("values nested deeper than %1 levels").arg(kZqwVariantDepth);
            return false;
        }
        quint32 type = 0;
        // The flag is stepped over without being looked at, because the stream carries the value's
        // data even when the variant is null.
        if (!u32(type) || !take(1)) // type id, then the null flag
            return false;
        quint32 n = 0;
        switch (type) {
        case QMetaType::Bool: return take(1);
        case QMetaType::Int:
        case QMetaType::UInt: return take(4);
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double: return take(8);
        case QMetaType::QString: return bytes(true);
        case QMetaType::QByteArray: return bytes(false);
        case QMetaType::QStringList:
            // The smallest string is its 4-byte length alone.
            if (!count(n, 4))
                return false;
            for (quint32 i = 0; i < n; ++i)
                if (!bytes(true))
                    return false;
            return true;
        case QMetaType::QVariantList:
            // The smallest item is a 4-byte type id and the 1-byte null flag.
            if (!count(n, 5))
                return false;
            for (quint32 i = 0; i < n; ++i)
                if (!variant(depth + 1))
                    return false;
            return true;
        case QMetaType::QVariantMap:
            // The smallest entry is an empty key, 4 bytes, and a 5-byte variant. Keys come before
            // their values in the stream.
            if (!count(n, 9))
                return false;
            for (quint32 i = 0; i < n; ++i)
                if (!bytes(true) || !variant(depth + 1))
                    return false;
            return true;
        default:
            reason_ = QStringLiteral("a value of type %1, which a workspace does not hold").arg(type);
            return false;
        }
    }

    const uchar* p_;
    const uchar* end_;
    // Must be non-empty whenever a step returns false: decodeVariant() judges the outcome by this
    // text and not by the result of check().
    QString reason_;
};
} // namespace

// Returns false, leaving `type` and `text` alone, for a value that no form can hold, an invalid
// variant included. Some types widen on the way: a short comes back as int, a float as double, and
// QPoint, QSize and QRect as their floating-point kinds.
bool ZQWText::encodeVariant(const QVariant& value, QString& type, QString& text)
{
    switch (value.userType()) {
    case QMetaType::Bool:
        type = QStringLiteral("bool");
        text = boolean(value.toBool());
        return true;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
        type = QStringLiteral("int");
        text = QString::number(value.toLongLong());
        return true;
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        type = QStringLiteral("uint");
        text = QString::number(value.toULongLong());
        return true;
    case QMetaType::Double:
    case QMetaType::Float:
        type = QStringLiteral("double");
        text = number(value.toDouble());
        return true;
    case QMetaType::QString:
        type = QStringLiteral("string");
        text = value.toString();
        return true;
    case QMetaType::QColor: {
        const QColor c = value.value<QColor>();
        type = QStringLiteral("color");
        // An invalid colour is stored as empty text, which decodeVariant() turns back into an
        // invalid QColor. Opaque red gives "#ffff0000", alpha first.
        text = c.isValid() ? c.name(QColor::HexArgb) : QString();
        return true;
    }
    case QMetaType::QPointF:
    case QMetaType::QPoint: {
        const QPointF p = value.toPointF();
        type = QStringLiteral("point");
        text = zqwtextNumbers({p.x(), p.y()}).join(QLatin1Char(','));
        return true;
    }
    case QMetaType::QSizeF:
    case QMetaType::QSize: {
        const QSizeF s = value.toSizeF();
        type = QStringLiteral("size");
        text = zqwtextNumbers({s.width(), s.height()}).join(QLatin1Char(','));
        return true;
    }
    case QMetaType::QRectF:
    case QMetaType::QRect: {
        const QRectF r = value.toRectF();
        type = QStringLiteral("rect");
        text = zqwtextNumbers({r.x(), r.y(), r.width(), r.height()}).join(QLatin1Char(','));
        return true;
    }
    case QMetaType::QFont:
        type = QStringLiteral("font");
        text = value.value<QFont>().toString();
        return true;
    case QMetaType::QStringList: {
        type = QStringLiteral("strings");
        // Base64 has no spaces, so items that contain them can still be joined with one: the list
        // "a", "" becomes "YQ== -".
        QStringList parts = value.toStringList();
        // Base64 of an empty item is empty too, so it is written as "-", which base64 never uses.
        for (QString& p : parts)
            p = p.isEmpty() ? QStringLiteral("-") : QString::fromLatin1(p.toUtf8().toBase64());
        text = parts.join(QLatin1Char(' '));
        return true;
    }
    default: break;
    }
    // This list type gets its id at run time, so it cannot be a case label in the switch above.
    if (value.userType() == qMetaTypeId<QList<unsigned long long>>()) {
        QStringList parts;
        for (unsigned long long v : value.value<QList<unsigned long long>>())
            parts.append(QString::number(v));
        type = QStringLiteral("ulongs");
        text = parts.join(QLatin1Char(' '));
        return true;
    }
    // At the top level only byte arrays, variant lists and variant maps can pass here, as the
    // other permitted types were handled above. A list holding a colour or a point is refused,
    // because nested values have no tagged form.
    if (!zqwtextWritableVariant(value, 1))
        return false;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Fixes the stream layout whatever Qt the program runs with. decodeVariant() must set the same
    // version, and ZqwVariantStreamCheck assumes this layout.
    out.setVersion(QDataStream::Qt_6_4);
    out << value;
    type = QStringLiteral("variant");
    text = QString::fromLatin1(bytes.toBase64());
    return true;
}

// `reason` may be null and is filled only when a "variant" text fails its base64 or stream check;
// other failures leave it untouched, so the caller needs a message of its own for them.
bool ZQWText::decodeVariant(const QString& type, const QString& text, QVariant& value, QString* reason)
{
    QList<double> n;
    if (type == QLatin1String("bool")) {
        bool b = false;
        if (!toBool(text, b))
            return false;
        value = b;
    } else if (type == QLatin1String("int")) {
        qint64 v = 0;
        if (!toInt(text, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), v))
            return false;
        // The tag does not record the original width, so the value decides: 5 comes back as an
        // int, 3000000000 as a 64-bit integer, even if it was saved from an unsigned int.
        value = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max() ? QVariant(int(v))
                                                                                             : QVariant(v);
    } else if (type == QLatin1String("uint")) {
        bool ok = false;
        const qulonglong v = text.toULongLong(&ok);
        if (!ok)
            return false;
        value = v;
    } else if (type == QLatin1String("double")) {
        double v = 0;
        if (!toDouble(text, v))
            return false;
        value = v;
    } else if (type == QLatin1String("string")) {
        value = text;
    } else if (type == QLatin1String("color")) {
        if (text.isEmpty()) {
            value = QColor();
        } else {
            const QColor c = QColor::fromString(text);
            if (!c.isValid())
                return false;
            value = c;
        }
    } else if (type == QLatin1String("point")) {
        if (!zqwtextReadNumbers(text, 2, n))
            return false;
        value = QPointF(n[0], n[1]);
    } else if (type == QLatin1String("size")) {
        if (!zqwtextReadNumbers(text, 2, n))
            return false;
        value = QSizeF(n[0], n[1]);
    } else if (type == QLatin1String("rect")) {
        if (!zqwtextReadNumbers(text, 4, n))
            return false;
        value = QRectF(n[0], n[1], n[2], n[3]);
    } else if (type == QLatin1String("font")) {
        QFont f;
        if (!f.fromString(text))
            return false;
        value = f;
    } else if (type == QLatin1String("strings")) {
        QStringList items;
        for (const QString& p : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // Must come before the base64 decoding, which would abort on "-" and fail the whole
            // list.
            if (p == QLatin1String("-")) {
                items.append(QString());
                continue;
            }
            const auto item = QByteArray::fromBase64Encoding(
                p.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
            if (!item)
                return false;
            items.append(QString::fromUtf8(item.decoded));
        }
        value = items;
    } else if (type == QLatin1String("ulongs")) {
        QList<unsigned long long> ids;
        for (const QString& p : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            bool ok = false;
            ids.append(p.toULongLong(&ok));
            if (!ok)
                return false;
        }
        value = QVariant::fromValue(ids);
    } else if (type == QLatin1String("variant")) {
        const auto decoded = QByteArray::fromBase64Encoding(
            text.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
        QByteArray bytes = decoded.decoded;
        QString why;
        if (!decoded)
            why = QStringLiteral("the value is not base64");
        else
            ZqwVariantStreamCheck(bytes).check(why);
        // The checker has to pass before `in >> v` runs, since QDataStream would otherwise build
        // whatever types and depths the bytes name.
        if (!why.isEmpty()) {
            if (reason)
                *reason = why;
            return false;
        }
        QDataStream in(&bytes, QIODevice::ReadOnly);
        in.setVersion(QDataStream::Qt_6_4);
        QVariant v;
        in >> v;
        if (in.status() != QDataStream::Ok || !v.isValid())
            return false;
        value = v;
    } else {
        return false;
    }
    return true;
}
