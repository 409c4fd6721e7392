#include "naturalsortkey.h"

#include <algorithm>

namespace ui::core {

namespace {

// As the comparison folds a letter (see naturalsort.cpp).
quint64 foldedKeyCharacter(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return u >= 'A' && u <= 'Z' ? quint64(u + ('a' - 'A')) : quint64(u);
    return c.toCaseFolded().unicode();
}

constexpr quint64 kKeyDigitRank = quint64(U'0') << 32;

} // namespace

NaturalSortKey::NaturalSortKey(const QString& text) : text_(text)
{
    primary_.reserve(size_t(text.size()));
    qsizetype i = 0;
    while (i < text.size()) {
        if (!text[i].isDigit()) {
            primary_.push_back(foldedKeyCharacter(text[i]) << 32);
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && text[end].isDigit())
            ++end;
        qsizetype significant = i;
        while (significant < end - 1 && text[significant].digitValue() == 0)
            ++significant;
        primary_.push_back(kKeyDigitRank | quint64(end - significant));
        for (qsizetype d = significant; d < end; ++d)
            primary_.push_back(kKeyDigitRank | quint64(text[d].digitValue()));
        zeros_.push_back(quint32(significant - i));
        i = end;
    }
}

int NaturalSortKey::compare(const NaturalSortKey& other) const
{
    const auto ordered = [](const auto& a, const auto& b) {
        const auto [at, bt] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
        if (at == a.end())
            return bt == b.end() ? 0 : -1;
        if (bt == b.end())
            return 1;
        return *at < *bt ? -1 : 1;
    };
    if (const int c = ordered(primary_, other.primary_))
        return c;
    if (const int c = ordered(zeros_, other.zeros_))
        return c;
    const int c = QString::compare(text_, other.text_, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace ui::core
