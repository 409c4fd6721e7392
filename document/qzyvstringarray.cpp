/*
 * Keeps QZYVString values in the inherited QList and offers them through the engine's interface of
 * C strings, IString references and unsigned indexes. Foreign bytes pass through makeElement(),
 * while the two splitting methods decode the text, split it and store the parts as local 8-bit
 * strings. Searching and removing compare bytes alone, so two elements with different codecs can
 * match.
 */
#include "qzyvstringarray.h"

#include "toolkit/throwable.h"

#include <QtCore/QRegularExpression>
#include <QtCore5Compat/QTextCodec>

#include <cstring>

QZYVStringArray::QZYVStringArray(const QList<QString>& texts, const QTextCodec* codec) : codec_(codec)
{
    for (const QString& text : texts)
        append(static_cast<const zyv::v1_1::IString&>(QZYVString(text, codec)));
}

QZYVStringArray::~QZYVStringArray() = default;

QZYVString QZYVStringArray::makeElement(const QByteArray& bytes) const
{
    QZYVString element(QString(), codec_);
    // set() replaces only the bytes, so the element keeps the codec it was constructed with.
    element.set(bytes.constData(), unsigned(bytes.size()));
    return element;
}

QString QZYVStringArray::toText(const char* s) const
{
    const QByteArray bytes = s ? QByteArray(s) : QByteArray();
    if (!codec_)
        return QString::fromLocal8Bit(bytes);
    return codec_->toUnicode(bytes);
}

void QZYVStringArray::append(const char* s)
{
    // The base is named because this class's own append overloads hide it. A null s still adds an
    // element, an empty one.
    QList<QZYVString>::append(makeElement(s ? QByteArray(s) : QByteArray()));
}

void QZYVStringArray::append(const zyv::v1_1::IString& s)
{
    if (const auto* own = dynamic_cast<const QZYVString*>(&s)) {
        QList<QZYVString>::append(*own);
        return;
    }
    // Built from pointer and length, so zero bytes inside the string survive.
    QList<QZYVString>::append(makeElement(QByteArray(s.data(), qsizetype(s.length()))));
}

int QZYVStringArray::getElement(unsigned i, zyv::v1_1::IString& out)
{
    if (i >= entries())
        return -1;
    const QZYVString& element = at(qsizetype(i));
    // Only the bytes are handed over; the element's codec is not passed on.
    out.set(element.data(), element.length());
    return 0;
}

int QZYVStringArray::setElement(unsigned i, const zyv::v1_1::IString& s)
{
    if (i >= entries())
        return -1;
    replace(qsizetype(i), makeElement(QByteArray(s.data())));
    return 0;
}

unsigned QZYVStringArray::entries() const
{
    return unsigned(size());
}

void QZYVStringArray::clear()
{
    QList<QZYVString>::clear();
}

bool QZYVStringArray::contains(const char* s) const
{
    // A null s searches for an empty element.
    const QByteArray wanted = s ? QByteArray(s) : QByteArray();
    for (const QZYVString& element : *this) {
        if (element.bytes() == wanted)
            return true;
    }
    return false;
}

bool QZYVStringArray::contains(const zyv::v1_1::IString& s) const
{
    return contains(s.data());
}

void QZYVStringArray::appendCSVString(const char* text, const char* separator)
{
    // Both texts are decoded before the split, so it works on whole characters and cannot cut a
    // multi-byte one in half.
    const QString whole = toText(text);
    const QString sep = toText(separator);
    // An empty separator would split between every character; the whole text is one part instead.
    const QStringList parts =
        sep.isEmpty() ? QStringList{whole} : whole.split(sep, Qt::KeepEmptyParts, Qt::CaseSensitive);
    // Empty parts are kept and quotes have no special meaning: a,,b split at a comma adds a, an
    // empty string and b.
    for (const QString& part : parts)
        QList<QZYVString>::append(QZYVString(part, nullptr));
}

// Each delimiter character splits by itself: a;b,c with the delimiters ;, gives a, b and c, and
// two delimiters in a row give an empty part. Escaping keeps characters such as ] and ^ literal
// inside the character class.
void QZYVStringArray::appendTokenizeString(const char* text, const char* delimiters)
{
    const QString whole = toText(text);
    const QString delims = toText(delimiters);
    // "[]" matches nothing useful: without delimiters the whole text is one part.
    const QStringList parts = delims.isEmpty()
        ? QStringList{whole}
        : whole.split(QRegularExpression(QStringLiteral("[%1]").arg(QRegularExpression::escape(delims))),
                      Qt::KeepEmptyParts);
    for (const QString& part : parts)
        QList<QZYVString>::append(QZYVString(part, nullptr));
}

int QZYVStringArray::removeAll(const char* s)
{
    QZYVString wanted;
    wanted = s;
    // The QZYVString argument selects the overload that does the removing. Passed as an IString,
    // it would come back here through s.data() and never end.
    return removeAll(wanted);
}

int QZYVStringArray::removeAll(const zyv::v1_1::IString& s)
{
    return removeAll(s.data());
}

int QZYVStringArray::removeAll(const QZYVString& s)
{
    // Held separately because s may itself be an element of this list, which the removal moves or
    // destroys.
    const QByteArray wanted = s.bytes();
    return int(QList<QZYVString>::removeIf([&wanted](const QZYVString& element) {
        return element.length() == unsigned(wanted.size()) && element.bytes() == wanted;
    }));
}

const zyv::v1_1::IString& QZYVStringArray::elementAt(unsigned i) const
{
    if (i >= entries())
        throw vxk::InvalidArgument(QStringLiteral("No element %1 in a list of %2 strings").arg(i).arg(entries()));
    // The reference points into the list, so it must not be used after the list has changed.
    return at(qsizetype(i));
}
