#include "naturalsort.h"

#include <algorithm>

namespace ui::core {

namespace {

// Order of a non-digit character: its case-folded code point. Digit runs rank as the character '0'
// against a non-digit character (no non-digit character folds to a decimal digit).
char32_t foldedCharacter(QChar c)
{
    // Names are mostly ASCII: folded here without the look-up in the Unicode tables.
    const char16_t u = c.unicode();
    if (u < 0x80)
        return u >= 'A' && u <= 'Z' ? char32_t(u + ('a' - 'A')) : char32_t(u);
    return c.toCaseFolded().unicode();
}

struct DigitRun
{
    qsizetype begin = 0; // first digit
    qsizetype significant = 0; // first digit after the leading zeros
    qsizetype end = 0; // one past the last digit
};

DigitRun readDigitRun(const QString& text, qsizetype pos)
{
    DigitRun run{pos, pos, pos};
    while (run.end < text.size() && text[run.end].isDigit())
        ++run.end;
    run.significant = run.begin;
    while (run.significant < run.end - 1 && text[run.significant].digitValue() == 0)
        ++run.significant;
    return run;
}

// Compares two digit runs by value without converting them to a number.
int compareDigitRuns(const QString& a, const DigitRun& ra, const QString& b, const DigitRun& rb)
{
    const qsizetype lengthA = ra.end - ra.significant;
    const qsizetype lengthB = rb.end - rb.significant;
    if (lengthA != lengthB)
        return lengthA < lengthB ? -1 : 1;
    for (qsizetype i = 0; i < lengthA; ++i) {
        const int da = a[ra.significant + i].digitValue();
        const int db = b[rb.significant + i].digitValue();
        if (da != db)
            return da < db ? -1 : 1;
    }
    return 0;
}

// The number-aware, case-blind comparison; records the first difference in leading zeros on the way.
int comparePrimary(const QString& a, const QString& b, int& zerosTieBreak)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const bool digitA = a[i].isDigit();
        const bool digitB = b[j].isDigit();
        if (digitA && digitB) {
            const DigitRun ra = readDigitRun(a, i);
            const DigitRun rb = readDigitRun(b, j);
            if (const int c = compareDigitRuns(a, ra, b, rb))
                return c;
            if (zerosTieBreak == 0) {
                const qsizetype zerosA = ra.significant - ra.begin;
                const qsizetype zerosB = rb.significant - rb.begin;
                if (zerosA != zerosB)
                    zerosTieBreak = zerosA < zerosB ? -1 : 1;
            }
            i = ra.end;
            j = rb.end;
            continue;
        }
        const char32_t ca = digitA ? U'0' : foldedCharacter(a[i]);
        const char32_t cb = digitB ? U'0' : foldedCharacter(b[j]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    const bool aDone = i >= a.size();
    const bool bDone = j >= b.size();
    if (aDone && bDone)
        return 0;
    return aDone ? -1 : 1;
}

} // namespace

int naturalCompare(const QString& a, const QString& b)
{
    int zerosTieBreak = 0;
    if (const int c = comparePrimary(a, b, zerosTieBreak))
        return c;
    if (zerosTieBreak)
        return zerosTieBreak;
    // Upper case sorts before lower case here, then plain code points decide.
    const int c = QString::compare(a, b, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool naturalStringCompare(const QString& a, const QString& b)
{
    return naturalCompare(a, b) < 0;
}

void naturalSortStringList(QStringList& list)
{
    std::sort(list.begin(), list.end(), naturalStringCompare);
}

} // namespace ui::core
