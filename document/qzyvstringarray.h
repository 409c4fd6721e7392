// The engine's string-array interface over a list of QZYVString values.
#pragma once

#include "document/qzyvstring.h"
#include "engine/istringarray.h"

#include <QtCore/QList>

class QTextCodec;

// An ordered list of engine strings (duplicates allowed). Elements the array makes itself from bytes
// get the array's codec; elements made by the two split operations carry no codec.
class QZYVStringArray : public QList<QZYVString>, public zyv::v1_1::IStringArray
{
public:
    // One element per text, in order, each QZYVString(text, codec).
    explicit QZYVStringArray(const QList<QString>& texts = QList<QString>(), const QTextCodec* codec = nullptr);
    ~QZYVStringArray() override;

    void append(const char* s) override;
    // A QZYVString is copied with its own codec; any other string is copied byte for byte.
    void append(const zyv::v1_1::IString& s) override;
    // Answers 0, or -1 (leaving out untouched) when there is no element i.
    int getElement(unsigned i, zyv::v1_1::IString& out) override;
    // Answers 0, or -1 (changing nothing) when there is no element i.
    int setElement(unsigned i, const zyv::v1_1::IString& s) override;
    unsigned entries() const override;
    void clear() override;
    bool contains(const char* s) const override;
    bool contains(const zyv::v1_1::IString& s) const override;
    void appendCSVString(const char* text, const char* separator) override;
    void appendTokenizeString(const char* text, const char* delimiters) override;
    int removeAll(const char* s) override;
    int removeAll(const zyv::v1_1::IString& s) override;
    // Removes every element with exactly the bytes of s; answers how many were removed.
    int removeAll(const QZYVString& s);
    // Throws vxk::InvalidArgument when there is no element i.
    const zyv::v1_1::IString& elementAt(unsigned i) const override;

    const QTextCodec* codec() const { return codec_; }

private:
    QZYVString makeElement(const QByteArray& bytes) const;
    QString toText(const char* s) const;

    const QTextCodec* codec_;
};
